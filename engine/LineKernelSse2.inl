// The SSE2 form of the block primitives (see LineBlocks.inl), with a
// portable one for processors without SSE2.

#if defined(__SSE2__)
[[gnu::always_inline]] inline Mask Bits(__m128i m) { return static_cast<std::uint16_t>(_mm_movemask_epi8(m)); }

template <bool KeepLetters>
[[gnu::always_inline]] inline Classes Classify(const char* block, char lead) {
    const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'),
                  del = _mm_set1_epi8(0x7F), leadByte = _mm_set1_epi8(lead);
    Classes c;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const int at = 16 * i;
        // Signed: bytes from 0x80 up are below the blank.
        c.printable |= Bits(_mm_andnot_si128(_mm_cmpeq_epi8(v, del), _mm_cmpgt_epi8(v, blank))) << at;
        c.space |= Bits(_mm_cmpeq_epi8(v, blank)) << at;
        c.cr |= Bits(_mm_cmpeq_epi8(v, cr)) << at;
        if (lead != 0) c.lead |= Bits(_mm_cmpeq_epi8(v, leadByte)) << at;
        if constexpr (KeepLetters) c.high |= Bits(v) << at;
        c.tab |= Bits(_mm_cmpeq_epi8(v, tab)) << at;
    }
    return c;
}
#else
template <bool KeepLetters>
[[gnu::always_inline]] inline Classes Classify(const char* block, char lead) {
    Classes c;
    for (std::size_t i = 0; i < BlockSize; ++i) {
        const auto b = static_cast<unsigned char>(block[i]);
        const Mask bit = Mask{1} << i;
        if (IsPrintable(b)) c.printable |= bit;
        if (b == ' ') c.space |= bit;
        if (b == '\r') c.cr |= bit;
        if (lead != 0 && b == static_cast<unsigned char>(lead)) c.lead |= bit;
        if (KeepLetters && b >= 0x80) c.high |= bit;
        if (b == '\t') c.tab |= bit;
    }
    return c;
}
#endif

#if defined(__SSE2__)
// The bytes from 0x80 to 0xBF, which continue a character (signed: below -64).
[[gnu::always_inline]] inline Mask Continuations(const char* block) {
    Mask cont = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        cont |= Bits(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))) << (16 * i);
    }
    return cont;
}
#else
[[gnu::always_inline]] inline Mask Continuations(const char* block) {
    Mask cont = 0;
    for (std::size_t i = 0; i < BlockSize; ++i)
        if ((static_cast<unsigned char>(block[i]) & 0xC0) == 0x80) cont |= Mask{1} << i;
    return cont;
}
#endif

// Without KeepLetters, the letters among bytes (from 0x80 up, less the five
// control characters), without a branch per byte: each vector's high bytes
// add one to a byte counter per lane, the counters summed before they can
// wrap. The control characters lie among the bytes 0x80 to 0x9F; only 64
// bytes that hold one of those are compared with each of the five, and each
// of the five then takes one away.
inline std::int64_t DroppedLetters(std::string_view bytes) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::int64_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), belowA0 = _mm_set1_epi8(static_cast<char>(0xA0));
    while (i + 64 <= size) {
        __m128i lanes = zero;  // at most 4 per lane and 64 bytes: 63 times 64 bytes before a sum
        for (int n = 0; n < 63 && i + 64 <= size; ++n, i += 64) {
            __m128i v[4], low = zero;
            for (int k = 0; k < 4; ++k) {
                v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * k));
                lanes = _mm_sub_epi8(lanes, _mm_cmplt_epi8(v[k], zero));
                low = _mm_or_si128(low, _mm_cmplt_epi8(v[k], belowA0));  // signed: 0x80 to 0x9F
            }
            if (_mm_movemask_epi8(low) == 0) continue;
            for (const __m128i b : v) {
                __m128i control = zero;
                for (const unsigned char c : ControlBytes)
                    control = _mm_or_si128(control, _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(c))));
                lanes = _mm_add_epi8(lanes, control);
            }
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < size; ++i) count += IsLetterByte(static_cast<unsigned char>(data[i]));
    return count;
}

[[gnu::always_inline]] inline int DroppedInBlock(const char* block) {
    return static_cast<int>(DroppedLetters({block, BlockSize}));
}
