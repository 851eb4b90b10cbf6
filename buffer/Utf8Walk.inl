// The walk over the bytes that both vector checks of UTF-8 share, included
// by Utf8Avx2.cpp and Utf8Avx512.cpp inside their own anonymous namespace.
// Each defines first: LINFUSE_UTF8_TARGET, its target attribute; Checker,
// with Wrong(); Lones, what the lone LFs gather in, with NoLones() and
// AnyLone(lones); CheckerAfter(afterCr), a checker as after bytes that
// end with a CR or not; and Block<FindLf>(checker, continuing, lones,
// data), which checks 64 bytes.

template <bool FindLf>
[[gnu::target(LINFUSE_UTF8_TARGET)]] std::optional<std::int64_t> Characters(std::string_view bytes, bool afterCr,
                                                                            bool& loneLf) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    Checker checker = CheckerAfter(afterCr);
    std::int64_t continuing = 0;
    Lones lones = NoLones();
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        Block<FindLf>(checker, continuing, lones, data + i);
        if ((i & 0xFFFF) == 0 && checker.Wrong()) return std::nullopt;
    }
    // The rest padded with ASCII, which also finds a character the text
    // leaves open at its end.
    char last[64] = {};
    std::memcpy(last, data + i, size - i);
    Block<FindLf>(checker, continuing, lones, last);
    if (checker.Wrong()) return std::nullopt;
    loneLf = AnyLone(lones);
    return static_cast<std::int64_t>(size) - continuing;
}
