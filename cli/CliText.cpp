#include "CliText.h"

#include "CString.h"
#include "CodePageChart.h"
#include "LineKernel.h"
#include "Numbers.h"
#include "TextBytes.h"
#include "Utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace linfuse::cli {

// Line ends and UTF-8 in one pass, 64 bytes at a time: only a block with a
// byte above 0x7F is looked at character by character. A CR written here is
// not a CR of the input: "\n\n" is two line ends.
namespace {

// The letters that a run without keep-letters drops (as TallyText counts
// them) among the characters that start in [from, to) of valid UTF-8: one
// lead byte each, less those of U+0080 to U+009F (C2 80 to C2 9F).
std::int64_t LettersStartingIn(const char* data, std::size_t size, std::size_t from, std::size_t to) {
    std::int64_t letters = 0;
    for (std::size_t i = from; i < to; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b < 0xC0) continue;
        letters += b != 0xC2 || i + 1 >= size || static_cast<unsigned char>(data[i + 1]) >= 0xA0;
    }
    return letters;
}

}  // namespace

bool EndLinesWithCr(std::span<char> text, bool afterCr, std::int64_t* letters) {
    char* const data = text.data();
    const std::size_t size = text.size();
    bool utf8 = true;
    std::int64_t counted = 0;
    std::size_t checked = 0;  // the UTF-8 check has gone up to here
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), toCr = _mm_set1_epi8('\n' ^ '\r');
    const __m128i belowLead = _mm_set1_epi8(static_cast<char>(0xBF)), c2Byte = _mm_set1_epi8(static_cast<char>(0xC2));
    __m128i carry = _mm_cvtsi32_si128(afterCr ? 0xFF : 0);  // a CR just before the chunk, in byte 0
    for (; i + 64 <= size; i += 64) {
        __m128i v[4], fix[4];
        int lfs = 0;
        std::uint64_t high = 0;
        for (int k = 0; k < 4; ++k) {
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * k));
            const __m128i crs = _mm_cmpeq_epi8(v[k], cr);
            fix[k] = _mm_andnot_si128(_mm_or_si128(_mm_slli_si128(crs, 1), carry), _mm_cmpeq_epi8(v[k], lf));
            carry = _mm_srli_si128(crs, 15);
            lfs |= _mm_movemask_epi8(fix[k]);
            high |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v[k]))) << (16 * k);
        }
        if (high != 0 && utf8) utf8 = CheckUtf8Block(data, size, checked, i, high);
        if (high != 0 && utf8 && letters) {
            // Lead bytes by the mask; the rare C2 looked at one by one.
            std::uint64_t leads = 0, c2 = 0;
            for (int k = 0; k < 4; ++k) {
                const auto lead = _mm_movemask_epi8(_mm_and_si128(v[k], _mm_cmpgt_epi8(v[k], belowLead)));
                leads |= static_cast<std::uint64_t>(static_cast<unsigned>(lead)) << (16 * k);
                c2 |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[k], c2Byte))))
                      << (16 * k);
            }
            counted += std::popcount(leads);
            for (; c2 != 0; c2 &= c2 - 1) {
                const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(c2));
                counted -= LettersStartingIn(data, size, at, at + 1) == 0;
            }
        }
        // Written back only where a LF changes, so CR LF text stays clean in the cache.
        if (lfs == 0) continue;
        for (int k = 0; k < 4; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(data + i + 16 * k),
                             _mm_xor_si128(v[k], _mm_and_si128(fix[k], toCr)));
    }
    if (i > 0) afterCr = (_mm_cvtsi128_si32(carry) & 1) != 0;  // as the input had it
#endif
    checked = std::max(checked, i);
    if (utf8) utf8 = CheckUtf8(data, size, checked, size);
    if (utf8 && letters) *letters = counted + LettersStartingIn(data, size, i, size);
    for (; i < size; ++i) {
        const bool isCr = data[i] == '\r';
        if (data[i] == '\n' && !afterCr) data[i] = '\r';
        afterCr = isCr;
    }
    return utf8;
}

// Whether the text is UTF-8 comes from the line-end pass, not a pass of its own.
std::optional<std::int64_t> TextToCodePage(CString& bytes) {
    // Counted before the narrowing, which turns some letters into ASCII.
    std::int64_t letters = 0;
    const TextBytes text = ReadTextBytes(bytes.Bytes(), EndLinesWithCr(bytes.MutableBytes(), false, &letters));
    const bool mark = text.Text.size() < bytes.Bytes().size();  // a byte-order mark, no letter
    bytes.SetLength(CheckedLength(TextBytesToCodePage(bytes.MutableBytes().data(), text)));
    if (!text.Utf8) return std::nullopt;
    return letters - (mark ? 1 : 0);
}

void TextToLetters(CString& bytes) {
    const TextBytes text = ReadTextBytes(bytes.Bytes(), EndLinesWithCr(bytes.MutableBytes()));
    if (!text.Utf8) {
        bytes.SetBytes(DecodeCodePage(text.Text));
        return;
    }
    const std::size_t mark = bytes.Bytes().size() - text.Text.size();
    if (mark == 0) return;
    std::memmove(bytes.MutableBytes().data(), text.Text.data(), text.Text.size());
    bytes.SetLength(CheckedLength(text.Text.size()));
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

// The line pass's kernel choice (LINFUSE_KERNEL narrows it) picks the form
// of each loop here: its AVX-512 kernel needs all that the widest forms here
// do, its AVX2 kernel all that the AVX2 form does.
enum class PieceForm { Sse2, Avx2, Avx512 };

PieceForm ChosenPieceForm() {
    static const PieceForm form = [] {
        switch (ChosenLineKernel()) {
            case LineKernel::Avx512: return PieceForm::Avx512;
            case LineKernel::Avx2: return PieceForm::Avx2;
            default: return PieceForm::Sse2;
        }
    }();
    return form;
}

// Sixty-four bytes at a time: the CRs of pairs are squeezed out in one
// instruction, however many lines the bytes hold. Each store stays within
// the bytes read, so out needs no more room than the other form's. high:
// whether a byte above 0x7F is among those read.
[[gnu::target("avx512bw,avx512vbmi2,popcnt")]] std::size_t CompressCrLf(char* out, std::string_view in,
                                                                        std::size_t& read, bool& high) {
    const char* const from = in.data();
    const __m512i cr = _mm512_set1_epi8('\r'), lf = _mm512_set1_epi8('\n');
    __m512i bytes = _mm512_setzero_si512();
    std::size_t i = 0, o = 0;
    for (; i + 65 <= in.size(); i += 64) {
        const __m512i v = _mm512_loadu_si512(from + i);
        const __mmask64 pairs =
            _mm512_cmpeq_epi8_mask(v, cr) & _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(from + i + 1), lf);
        _mm512_storeu_si512(out + o, _mm512_maskz_compress_epi8(~pairs, v));
        o += 64 - static_cast<std::size_t>(std::popcount(pairs));
        bytes = _mm512_or_si512(bytes, v);
    }
    high = _mm512_movepi8_mask(bytes) != 0;
    read = i;
    return o;
}

}  // namespace
#endif

std::size_t CopyWithLfLineEnds(char* out, std::string_view in, bool& ascii) {
    const char* const from = in.data();
    const std::size_t size = in.size();
    std::size_t i = 0, o = 0;
    bool high = false;
#if defined(__x86_64__) && defined(__GNUC__)
    if (ChosenPieceForm() == PieceForm::Avx512) o = CompressCrLf(out, in, i, high);
#endif
#if defined(__SSE2__)
    // Sixteen bytes at a time. With one pair among them (the usual case for
    // short lines) both parts are stored whole, the second over the first's
    // tail, without a branch; more pairs take the sixteen apart.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    __m128i bytes = _mm_setzero_si128();
    while (i + 33 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 1));
        const auto pairs =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(next, lf))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), v);
        bytes = _mm_or_si128(bytes, v);
        if ((pairs & (pairs - 1)) != 0) {
            const auto k = static_cast<std::size_t>(std::countr_zero(pairs));
            o += k;
            i += k + 1;  // the next sixteen start after the pair's CR
            continue;
        }
        const auto k = static_cast<std::size_t>(std::countr_zero(pairs | 0x10000u));  // 16 for none
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + k),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + k + 1)));
        o += 16 - (pairs != 0);
        i += 16;
    }
    high |= _mm_movemask_epi8(bytes) != 0;
#endif
    unsigned char rest = 0;
    for (; i < size; ++i) {
        rest |= static_cast<unsigned char>(from[i]);
        if (from[i] != '\r' || i + 1 >= size || from[i + 1] != '\n') out[o++] = from[i];
    }
    ascii = !high && rest < 0x80;
    return o;
}

std::size_t CopyWithLfLineEnds(char* out, std::string_view in) {
    bool ascii = false;
    return CopyWithLfLineEnds(out, in, ascii);
}

void CrLfToLf(std::string& text) {
    std::string out(text.size() + 32, '\0');
    out.resize(CopyWithLfLineEnds(out.data(), text));
    text.swap(out);
}

namespace {

// One character beyond ASCII (or one malformed sequence) at from[i], as its
// byte. U+00A0 to U+00FF, C2 A0..BF and C3 80..BF, are the code page's own
// bytes and letters, and take no look-up: the trail, 0x40 more after C3.
void NarrowCharacter(char* out, std::size_t& o, const char* from, std::size_t size, std::size_t& i,
                     std::int64_t& letters) {
    const auto* s = reinterpret_cast<const unsigned char*>(from + i);
    if ((s[0] == 0xC2 || s[0] == 0xC3) && i + 1 < size && s[1] >= (s[0] == 0xC2 ? 0xA0 : 0x80) && s[1] <= 0xBF) {
        out[o++] = static_cast<char>(s[1] | ((s[0] & 1) << 6));
        ++letters;
        i += 2;
        return;
    }
    const Utf8Char c = ReadUtf8Char(s, size - i);
    out[o++] = CodePageByte(c);
    letters += !c.valid || c.codePoint >= 0xA0;  // as TallyText counts them
    i += c.length;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Sixty-four bytes at a time, the characters U+00A0 to U+00FF among them
// narrowed in the vector: their lead bytes are squeezed out and C3's trails
// raised by 0x40. Only another character beyond ASCII, or one whose trail is
// in the next block, ends the block early and takes NarrowCharacter.
[[gnu::target("avx512bw,avx512vbmi2,popcnt,bmi,bmi2")]] std::size_t Piece512(char* out, const char* from,
                                                                             std::size_t size, bool utf8, bool& afterCr,
                                                                             std::int64_t& letters, std::size_t& read) {
    const __m512i lf = _mm512_set1_epi8('\n'), cr = _mm512_set1_epi8('\r');
    const __m512i c2 = _mm512_set1_epi8(static_cast<char>(0xC2)), c3 = _mm512_set1_epi8(static_cast<char>(0xC3));
    const __m512i leadLow = _mm512_set1_epi8(static_cast<char>(0xC0));
    const __m512i letterTrail = _mm512_set1_epi8(static_cast<char>(0xA0)), raise = _mm512_set1_epi8(0x40);
    // Held in registers, not through the references, for the loop.
    std::uint64_t carry = afterCr;
    std::int64_t counted = 0;
    std::size_t i = 0, o = 0;
    while (i + 64 <= size) {
        const __m512i v = _mm512_loadu_si512(from + i);
        const __mmask64 crs = _mm512_cmpeq_epi8_mask(v, cr);
        const __mmask64 fix = _mm512_cmpeq_epi8_mask(v, lf) & ~((crs << 1) | carry);
        const __m512i lines = _mm512_mask_mov_epi8(v, fix, cr);
        const __mmask64 high = utf8 ? _mm512_movepi8_mask(v) : 0;
        if (high == 0) {
            _mm512_storeu_si512(out + o, lines);
            carry = crs >> 63;
            i += 64, o += 64;
            continue;
        }
        const __mmask64 trails = high & _mm512_cmplt_epu8_mask(v, leadLow);
        const __mmask64 letterTrails = trails & _mm512_cmpge_epu8_mask(v, letterTrail);
        const __mmask64 afterC3 = (_mm512_cmpeq_epi8_mask(v, c3) & (trails >> 1)) << 1;
        const __mmask64 leads = (_mm512_cmpeq_epi8_mask(v, c2) & (letterTrails >> 1)) | (afterC3 >> 1);
        // The bytes before the first that no such pair holds.
        const auto taken = static_cast<unsigned>(_tzcnt_u64(high & ~(leads | (leads << 1))));
        const __mmask64 within = _bzhi_u64(~std::uint64_t{0}, taken);
        const __m512i bytes = _mm512_mask_add_epi8(lines, afterC3, lines, raise);
        _mm512_storeu_si512(out + o, _mm512_maskz_compress_epi8(within & ~leads, bytes));
        const auto pairs = static_cast<std::size_t>(std::popcount(leads & within));
        counted += static_cast<std::int64_t>(pairs);
        // The usual block, every letter in a pair: the next one's place is
        // known without waiting for the masks, so its load goes ahead.
        if (taken == 64) {
            carry = crs >> 63;
            i += 64, o += 64 - pairs;
            continue;
        }
        if (taken > 0) carry = from[i + taken - 1] == '\r';
        i += taken, o += taken - pairs;
        NarrowCharacter(out, o, from, size, i, counted);
        carry = 0;  // a character above 0x7F is no CR
    }
    afterCr = carry != 0;
    letters += counted;
    read = i;
    return o;
}

// Thirty-two bytes at a time, as the SSE2 form takes sixteen. Whether a CR
// comes before the first byte is the byte before it, or afterCr at the start.
[[gnu::target("avx2")]] std::size_t Piece256(char* out, const char* from, std::size_t size, bool utf8, bool& afterCr,
                                             std::int64_t& letters, std::size_t& read) {
    const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r'), toCr = _mm256_set1_epi8('\n' ^ '\r');
    if (size < 32) {
        read = 0;
        return 0;
    }
    char start[32];  // the bytes before the first thirty-two: afterCr as a byte, then the input
    start[0] = afterCr ? '\r' : '\0';
    std::memcpy(start + 1, from, 31);
    std::size_t i = 0, o = 0;
    while (i + 32 <= size) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const char* const previous = i > 0 ? from + i - 1 : start;
        const __m256i before = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(previous)), cr);
        const __m256i fix = _mm256_andnot_si256(before, _mm256_cmpeq_epi8(v, lf));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o), _mm256_xor_si256(v, _mm256_and_si256(fix, toCr)));
        const auto high = utf8 ? static_cast<std::uint32_t>(_mm256_movemask_epi8(v)) : 0u;
        // ASCII moves on by a constant, so the next load does not wait for the mask.
        if (high == 0) {
            i += 32, o += 32;
            continue;
        }
        const auto ascii = static_cast<std::size_t>(std::countr_zero(high));
        i += ascii, o += ascii;
        NarrowCharacter(out, o, from, size, i, letters);
    }
    if (i > 0) afterCr = from[i - 1] == '\r';  // the last byte of a character beyond ASCII is none
    read = i;
    return o;
}
#endif

}  // namespace

std::size_t CodePagePiece(char* out, std::string_view in, bool utf8, bool& afterCr, std::int64_t& letters) {
    const char* const from = in.data();
    const std::size_t size = in.size();
    std::size_t i = 0, o = 0;
    const auto character = [&] {
        NarrowCharacter(out, o, from, size, i, letters);
        afterCr = false;  // a character above 0x7F is no CR
    };
#if defined(__x86_64__) && defined(__GNUC__)
    switch (ChosenPieceForm()) {
        case PieceForm::Avx512: o = Piece512(out, from, size, utf8, afterCr, letters, i); break;
        case PieceForm::Avx2: o = Piece256(out, from, size, utf8, afterCr, letters, i); break;
        case PieceForm::Sse2: break;
    }
#endif
#if defined(__SSE2__)
    // Sixteen bytes at a time, their line ends made CRs, each stored whole;
    // a character above 0x7F ends the sixteen, and becomes its byte.
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), toCr = _mm_set1_epi8('\n' ^ '\r');
    while (i + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i crs = _mm_cmpeq_epi8(v, cr);
        const __m128i before = _mm_or_si128(_mm_slli_si128(crs, 1), _mm_cvtsi32_si128(afterCr ? 0xFF : 0));
        const __m128i fix = _mm_andnot_si128(before, _mm_cmpeq_epi8(v, lf));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_xor_si128(v, _mm_and_si128(fix, toCr)));
        const auto high = utf8 ? static_cast<unsigned>(_mm_movemask_epi8(v)) : 0u;
        if (high == 0) {
            afterCr = (_mm_movemask_epi8(crs) & 0x8000) != 0;
            i += 16, o += 16;
            continue;
        }
        const auto ascii = static_cast<std::size_t>(std::countr_zero(high));
        if (ascii > 0) afterCr = from[i + ascii - 1] == '\r';
        i += ascii, o += ascii;
        character();
    }
#endif
    while (i < size) {
        const auto b = static_cast<unsigned char>(from[i]);
        if (utf8 && b >= 0x80) {
            character();
            continue;
        }
        out[o++] = b == '\n' && !afterCr ? '\r' : static_cast<char>(b);
        afterCr = b == '\r';
        ++i;
    }
    return o;
}

}  // namespace linfuse::cli
