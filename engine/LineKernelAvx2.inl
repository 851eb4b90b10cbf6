// The AVX2 form of the block primitives (see LineBlocks.inl): two vectors of
// 32 bytes to a block.

[[gnu::always_inline]] inline Mask Bits(__m256i m) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(m)); }

template <bool KeepLetters>
[[gnu::always_inline]] inline Classes Classify(const char* block, char lead) {
    const __m256i blank = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t'), cr = _mm256_set1_epi8('\r'),
                  del = _mm256_set1_epi8(0x7F), leadByte = _mm256_set1_epi8(lead);
    Classes c;
    for (int i = 0; i < 2; ++i) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * i));
        const int at = 32 * i;
        // Signed: bytes from 0x80 up are below the blank.
        c.printable |= Bits(_mm256_andnot_si256(_mm256_cmpeq_epi8(v, del), _mm256_cmpgt_epi8(v, blank))) << at;
        c.space |= Bits(_mm256_cmpeq_epi8(v, blank)) << at;
        c.cr |= Bits(_mm256_cmpeq_epi8(v, cr)) << at;
        if (lead != 0) c.lead |= Bits(_mm256_cmpeq_epi8(v, leadByte)) << at;
        if constexpr (KeepLetters) c.high |= Bits(v) << at;
        c.tab |= Bits(_mm256_cmpeq_epi8(v, tab)) << at;
    }
    return c;
}

// The bytes from 0x80 to 0xBF, which continue a character (signed: below -64).
[[gnu::always_inline]] inline Mask Continuations(const char* block) {
    Mask cont = 0;
    for (int i = 0; i < 2; ++i) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * i));
        cont |= Bits(_mm256_cmpgt_epi8(_mm256_set1_epi8(-64), v)) << (32 * i);
    }
    return cont;
}

// Without KeepLetters, the letters among bytes, as the SSE2 form counts
// them (there: four vectors to 64 bytes, here two, so at most 2 per lane).
inline std::int64_t DroppedLetters(std::string_view bytes) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::int64_t count = 0;
    std::size_t i = 0;
    const __m256i zero = _mm256_setzero_si256(), belowA0 = _mm256_set1_epi8(static_cast<char>(0xA0));
    while (i + 64 <= size) {
        __m256i lanes = zero;
        for (int n = 0; n < 127 && i + 64 <= size; ++n, i += 64) {
            __m256i v[2], low = zero;
            for (int k = 0; k < 2; ++k) {
                v[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + 32 * k));
                lanes = _mm256_sub_epi8(lanes, _mm256_cmpgt_epi8(zero, v[k]));
                low = _mm256_or_si256(low, _mm256_cmpgt_epi8(belowA0, v[k]));  // signed: 0x80 to 0x9F
            }
            if (_mm256_movemask_epi8(low) == 0) continue;
            for (const __m256i b : v) {
                __m256i control = zero;
                for (const unsigned char c : ControlBytes)
                    control = _mm256_or_si256(control, _mm256_cmpeq_epi8(b, _mm256_set1_epi8(static_cast<char>(c))));
                lanes = _mm256_add_epi8(lanes, control);
            }
        }
        const __m256i sums = _mm256_sad_epu8(lanes, zero);
        const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        count += _mm_cvtsi128_si64(half) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half));
    }
    for (; i < size; ++i) count += IsLetterByte(static_cast<unsigned char>(data[i]));
    return count;
}

[[gnu::always_inline]] inline int DroppedInBlock(const char* block) {
    return static_cast<int>(DroppedLetters({block, BlockSize}));
}
