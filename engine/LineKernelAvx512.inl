// The AVX-512 form of the block primitives (see LineBlocks.inl).

template <bool KeepLetters>
[[gnu::always_inline]] inline Classes Classify(const char* block, char lead) {
    const __m512i v = _mm512_loadu_si512(block);
    Classes c;
    // Signed: bytes from 0x80 up are below the blank.
    c.printable = _mm512_cmpgt_epi8_mask(v, _mm512_set1_epi8(' ')) & ~_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(0x7F));
    c.space = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(' '));
    c.cr = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r'));
    // Without a lead character (0) this finds the NULs, which are no text,
    // so that trimming them changes nothing: no test for it.
    c.lead = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(lead));
    if constexpr (KeepLetters) c.high = _mm512_movepi8_mask(v);
    c.tab = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\t'));
    return c;
}

// The bytes from 0x80 to 0xBF, which continue a character (signed: below -64).
[[gnu::always_inline]] inline Mask Continuations(const char* block) {
    return _mm512_cmplt_epi8_mask(_mm512_loadu_si512(block), _mm512_set1_epi8(-64));
}

// The first bytes from 0xC0 to 0xDF have their columns (or Varied, or
// below 0 for a class Letters rejects) in the table at the index of their
// low five bits, which are their low six: one permute looks them all up.
// A character the block's end cuts is left to Letters.
[[gnu::always_inline]] inline Mask TwoByteLetters(const char* block, Mask leads, const std::int8_t* twoByteColumns,
                                                  Mask& columns, Mask& wide) {
    const __m512i v = _mm512_loadu_si512(block);
    const __m512i table = _mm512_maskz_loadu_epi8(0xFFFFFFFF, twoByteColumns);
    const Mask two = leads & _mm512_cmplt_epu8_mask(v, _mm512_set1_epi8(static_cast<char>(0xE0))) & ~(Mask{1} << 63);
    const __m512i w = _mm512_maskz_permutexvar_epi8(two, v, table);
    const Mask known = two & _mm512_cmpge_epi8_mask(w, _mm512_setzero_si512());
    columns |= known & _mm512_cmpgt_epi8_mask(w, _mm512_setzero_si512());
    wide |= known & _mm512_cmpgt_epi8_mask(w, _mm512_set1_epi8(1));
    return known;
}

// The bytes of a block that stand for letters: from 0x80 up but for the
// five control characters, each byte from 0x80 to 0xBF picking the bit of
// its low six bits out of a word that has their bits.
[[gnu::always_inline]] inline Mask DroppedIn(const char* block) {
    static constexpr std::uint64_t bits = [] {
        std::uint64_t word = 0;
        for (unsigned b = 0x80; b < 0xC0; ++b)
            if (IsControlByte(static_cast<unsigned char>(b))) word |= std::uint64_t{1} << (b - 0x80);
        return word;
    }();
    const __m512i v = _mm512_loadu_si512(block);
    const Mask control = _mm512_bitshuffle_epi64_mask(_mm512_set1_epi64(static_cast<long long>(bits)), v) &
                         _mm512_testn_epi8_mask(v, _mm512_set1_epi8(0x40));
    return _kandn_mask64(control, _mm512_movepi8_mask(v));
}

[[gnu::always_inline]] inline int DroppedInBlock(const char* block) { return std::popcount(DroppedIn(block)); }

// The letters counted in a byte for each position of a block, so that a
// block adds them with one masked subtraction and no general register; a
// byte holds the count of 255 blocks.
struct DroppedCount {
    static constexpr std::size_t MostBlocks = 255;
    // Written out, so that it is compiled for this form's instructions.
    [[gnu::always_inline]] DroppedCount() : counts(_mm512_setzero_si512()) {}
    [[gnu::always_inline]] void Add(const char* block) {
        counts = _mm512_mask_sub_epi8(counts, DroppedIn(block), counts, _mm512_set1_epi8(-1));
    }
    [[gnu::always_inline]] std::int64_t Take() {
        // Each eight counters summed in a lane; the lanes summed once stored.
        std::array<std::int64_t, 8> sums;
        _mm512_storeu_si512(sums.data(), _mm512_sad_epu8(counts, _mm512_setzero_si512()));
        counts = _mm512_setzero_si512();
        return std::accumulate(sums.begin(), sums.end(), std::int64_t{0});
    }
    __m512i counts;
};

inline std::int64_t DroppedLetters(std::string_view bytes) {
    std::int64_t count = 0;
    std::size_t i = 0;
    for (; i + BlockSize <= bytes.size(); i += BlockSize) count += DroppedInBlock(bytes.data() + i);
    for (; i < bytes.size(); ++i) count += IsLetterByte(static_cast<unsigned char>(bytes[i]));
    return count;
}

constexpr bool WritesWithoutBranches = true;

// The bits up to the last of m are the low 64 less its leading zeros, none
// for an m without bits: bzhi takes them without a shift or a test.
[[gnu::always_inline]] inline Mask AfterLast(Mask m) {
    return ~_bzhi_u64(~Mask{0}, static_cast<unsigned>(64 - _lzcnt_u64(m)));
}

[[gnu::always_inline]] inline char* Emit(char* out, const char* block, Mask keep, Mask pad, Mask ends,
                                         std::size_t lineEndLength) {
    const __m512i v = _mm512_mask_blend_epi8(pad, _mm512_loadu_si512(block), _mm512_set1_epi8(' '));
    Mask rest = keep;
    // The characters before a line end, and it; without one (e is 0), all
    // of rest and nothing. Compressed in a register and stored whole, as
    // a compress to memory is slow on some processors.
    const auto upToEnd = [&](Mask e) {
        const Mask before = rest & (Lowest(e) - 1);
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(before, v));
        out += std::popcount(before);
        rest &= ~before;
        std::memcpy(out, "\r\n\r\n", 4);
        out += lineEndLength & (Mask{0} - Bit0(e != 0));
    };
    // A block has a line end or not as the text goes: the first is taken
    // without a branch.
    upToEnd(ends);
    for (Mask e = ends & (ends - 1); e != 0; e &= e - 1) upToEnd(e);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(rest, v));
    return out + std::popcount(rest);
}
