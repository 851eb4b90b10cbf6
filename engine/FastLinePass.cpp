// The line pass on 64 characters at once. Each character class of a block
// becomes a bit mask; the flags that the character rules carry from one
// character to the next (line start, space flag, "something output since
// the last line end") become spans between the events that set and clear
// them, found with one addition each. The kept characters are then written
// out, and the line ends between them.
//
// A block with a tab, and every block while a counter is near its limit,
// goes through the character rules instead, as does the tail of the text;
// the state they share is the pass's own, so either may follow the other.
//
// With KeepLetters the text is UTF-8. A block whose characters beyond ASCII
// are all printable and well-formed keeps to the block rules: each such
// character's bytes are printable, and its columns count on its first byte.
// A character that the block's end cuts belongs to the block, which then
// takes its last bytes too; the next block starts after them.
//
// Without KeepLetters the bytes from 0x80 up are dropped; each block counts
// the letters among them on the bytes it holds already.
//
// The block rules (LineBlocks.inl) are compiled twice: with the SSE2 that
// every x86-64 has, and where the compiler can, with AVX-512, whose
// compress instruction writes a block's kept characters in one step.

#include "FastLinePass.h"

#include "CString.h"
#include "CodePage.h"
#include "CodePageChart.h"
#include "Letters.h"
#include "LineRules.h"
#include "ResultWriter.h"
#include "Utf8.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LINFUSE_LINE_AVX512 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linfuse {
namespace {

using Mask = std::uint64_t;  // bit i stands for character i of a block
constexpr std::size_t BlockSize = 64;

struct Classes {
    Mask printable = 0;  // "!" to "~"
    Mask space = 0;
    Mask cr = 0;
    Mask lead = 0;  // the lead character, where it is trimmed
    Mask high = 0;  // bytes from 0x80 up, sought only with KeepLetters
    bool tab = false;
};

// The pass's state while blocks run, where the compiler can keep it in
// registers; the character rules get it back in the run's state.
struct BlockState {
    explicit BlockState(const RunState& run)
        : inputColumn(run.Line.InputColumn),
          outputColumn(run.Line.OutputColumn),
          linesIn(run.LinesIn),
          linesOut(run.LinesOut),
          dropped(run.DroppedLetters),
          lineStart(run.Line.LineStart),
          spaceFlag(run.Line.SpaceFlag) {}

    void Store(RunState& run) const {
        run.Line.InputColumn = inputColumn;
        run.Line.OutputColumn = outputColumn;
        run.Line.LineStart = run.Line.EmptyLine = lineStart;  // the same flag between characters
        run.Line.SpaceFlag = spaceFlag;
        run.LinesIn = linesIn;
        run.LinesOut = linesOut;
        run.DroppedLetters = dropped;
    }

    // Near their limits the counters go character by character, so that an
    // overflow fails at the character that causes it.
    bool NearLimits() const {
        constexpr std::int32_t near = std::numeric_limits<std::int32_t>::max() - 128;
        return inputColumn > near || outputColumn > near || linesIn > near || linesOut > near;
    }

    std::int32_t inputColumn, outputColumn, linesIn, linesOut;
    std::int64_t dropped;
    bool lineStart, spaceFlag;
};

// The lead character the rules trim, if any.
std::optional<char32_t> TrimmedLead(const ConversionOptions& o) {
    return o.TrimChar ? o.LeadCharacter() : std::nullopt;
}

// What the block rules take from the options (and the run).
struct BlockPlan {
    BlockPlan(const ConversionOptions& o, const RunState& run) : BlockPlan(o, run, TrimmedLead(o)) {}
    BlockPlan(const ConversionOptions& o, const RunState& run, std::optional<char32_t> trimmed)
        : lead(trimmed && *trimmed < 0x80 ? static_cast<char>(*trimmed) : 0),
          leadAbove(trimmed && *trimmed >= 0x80),
          trimSpace(o.TrimSpace),
          collapse(o.nSp1Sp),
          pad(o.CrSpPad),
          zone(o.Zone),
          lineEndLength(o.Mode == ReturnMode::TwoCrTwoCr ? 4 : 2),
          linesPerEnd(o.Mode == ReturnMode::TwoCrTwoCr ? 2 : 1),
          countDropped(!o.KeepLetters && run.CountDropped) {}

    char lead;       // the trimmed lead character; 0 (never printable) for none
    bool leadAbove;  // it is beyond ASCII: blocks with such characters step
    bool trimSpace;
    bool collapse;
    bool pad;
    std::int32_t zone;
    std::size_t lineEndLength;  // CR LF, or the paragraph break CR LF CR LF
    std::int32_t linesPerEnd;
    bool countDropped;  // the letters the pass drops are counted
};

[[gnu::always_inline]] inline Mask Lowest(Mask m) { return m & (~m + 1); }
[[gnu::always_inline]] inline Mask Above(int bit) { return (~Mask{0} << bit) << 1; }
[[gnu::always_inline]] inline int Last(Mask m) { return 63 - std::countl_zero(m); }
[[gnu::always_inline]] inline Mask Bit0(bool flag) { return static_cast<Mask>(flag); }

// The bits at which a flag is set, when starts set it and ends clear it
// (starts and ends disjoint): from each start up to the next end. Adding a
// start's bit carries through the bits that are not ends up to the next end.
[[gnu::always_inline]] inline Mask Spans(Mask starts, Mask ends) {
    const Mask open = ~ends;
    return (open & ~(open + starts)) | starts;
}

// CrZone: the CRs of the lines whose input column is at most Zone. A
// character counts a column on each of its bits in columns and one more on
// each in wide.
[[gnu::always_inline]] inline Mask ShortLineEnds(std::int64_t column, Mask columns, Mask wide, Mask crs,
                                                 std::int32_t zone) {
    Mask ends = 0;
    Mask counted = 0;  // the bits before the current line
    for (Mask m = crs; m != 0; m &= m - 1) {
        const Mask cr = Lowest(m);
        const Mask line = (cr - 1) & ~counted;
        column += std::popcount(columns & line) + std::popcount(wide & line);
        if (column <= zone) ends |= cr;
        column = 0;
        counted = (cr - 1) | cr;
    }
    return ends;
}

// The most a block writes: a paragraph break for every character, and a
// whole stretch copied beyond the last one.
constexpr std::size_t MostOut = 4 * BlockSize + BlockSize;

// Progress positions count from offset, where text begins in the input.
template <typename Rules>
void Steps(const char* text, std::size_t from, std::size_t to, Rules& rules, ProgressObserver* progress,
           std::size_t offset) {
    for (std::size_t p = from; p < to; ++p) {
        rules.Step(static_cast<unsigned char>(text[p]));
        if (progress && (offset + p + 1) % 100 == 0) progress->ProgressValue(static_cast<double>(offset + p + 1));
    }
}

// With KeepLetters: the characters that start from from up to to, each read
// as the literal pass reads it, in text of size bytes. Returns where the
// last one ends: at to, or up to three bytes after it. A character reports
// the multiple of 100 among its positions once it is handled.
template <typename Rules>
std::size_t LetterSteps(const char* text, std::size_t from, std::size_t to, std::size_t size, Rules& rules,
                        ProgressObserver* progress, std::size_t offset) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t p = from;
    while (p < to) {
        std::size_t n = 1;
        if (bytes[p] < 0x80) {
            rules.Step(bytes[p]);
        } else if (const Utf8Char c = ReadUtf8Char(bytes + p, size - p); c.valid) {
            rules.Step(c.codePoint, {text + p, c.length});
            n = c.length;
        } else {
            rules.Step(CharacterOfByte(bytes[p]), Utf8OfByte(bytes[p]));
        }
        const std::size_t hundred = ((offset + p) / 100 + 1) * 100;
        if (progress && hundred <= offset + p + n) progress->ProgressValue(static_cast<double>(hundred));
        p += n;
    }
    return p;
}

// The UTF-8 form's own rule for a byte from 0x80 up that begins a
// character: its length, 0 for one that begins none; Checked when the byte
// after it has a narrower range (against overlong forms, surrogates and
// values beyond U+10FFFF).
constexpr unsigned Checked = 8;
constexpr auto LeadKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (unsigned b = 0xC2; b <= 0xF4; ++b) kinds[b] = static_cast<std::uint8_t>(b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4);
    for (const unsigned b : {0xE0u, 0xEDu, 0xF0u, 0xF4u}) kinds[b] |= Checked;
    return kinds;
}();

// With KeepLetters, the characters beyond ASCII of a block whose bytes from
// 0x80 up are high, and of those the continuation bytes cont (the 64 bytes
// after the block readable): their bytes go into printable, their first
// bytes into columns (one column and more) and wide (two). taken becomes 64
// plus the bytes of a character cut by the block's end. False, having
// changed nothing that counts, when one of them is malformed or of the
// class other: the block steps.
//
// Each character's first byte is looked at on its own; that the bytes after
// it continue it, and that no other byte does, is one comparison of masks.
[[gnu::always_inline]] inline bool Letters(const char* block, Mask high, Mask cont, Mask& printable, Mask& columns,
                                           Mask& wide, std::size_t& taken) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(block);
    Mask continued = 0;  // the bytes that the first bytes say continue them
    for (Mask m = high & ~cont; m != 0; m &= m - 1) {
        const int at = std::countr_zero(m);
        const unsigned kind = LeadKinds[bytes[at]];
        const int n = static_cast<int>(kind & 7);
        if (n == 0) return false;
        char32_t c;
        if (kind & Checked) {
            const Utf8Char read = ReadUtf8Char(bytes + at, 4);
            if (!read.valid) return false;
            c = read.codePoint;
        } else {
            const char32_t b0 = bytes[at], b1 = bytes[at + 1] & 0x3F, b2 = bytes[at + 2] & 0x3F,
                           b3 = bytes[at + 3] & 0x3F;
            c = n == 2   ? (b0 & 0x1F) << 6 | b1
                : n == 3 ? (b0 & 0x0F) << 12 | b1 << 6 | b2
                         : (b0 & 0x07) << 18 | b1 << 12 | b2 << 6 | b3;
        }
        const int w = LetterColumns(c);
        if (w < 0) return false;
        const Mask lead = Mask{1} << at;
        if (w > 0) columns |= lead;
        if (w > 1) wide |= lead;
        if (at + n > static_cast<int>(BlockSize)) {
            for (int k = BlockSize; k < at + n; ++k)
                if ((bytes[k] & 0xC0) != 0x80) return false;
            taken = static_cast<std::size_t>(at + n);
        }
        if (at + 1 < static_cast<int>(BlockSize)) continued |= ((Mask{1} << (n - 1)) - 1) << (at + 1);
    }
    if (cont != continued) return false;
    printable |= high;
    return true;
}

namespace baseline {

#if defined(__SSE2__)
[[gnu::always_inline]] inline Mask Bits(__m128i m) { return static_cast<std::uint16_t>(_mm_movemask_epi8(m)); }

template <bool KeepLetters>
[[gnu::always_inline]] inline Classes Classify(const char* block, char lead) {
    const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'),
                  del = _mm_set1_epi8(0x7F), leadByte = _mm_set1_epi8(lead);
    Classes c;
    __m128i tabs = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const int at = 16 * i;
        // Signed: bytes from 0x80 up are below the blank.
        c.printable |= Bits(_mm_andnot_si128(_mm_cmpeq_epi8(v, del), _mm_cmpgt_epi8(v, blank))) << at;
        c.space |= Bits(_mm_cmpeq_epi8(v, blank)) << at;
        c.cr |= Bits(_mm_cmpeq_epi8(v, cr)) << at;
        if (lead != 0) c.lead |= Bits(_mm_cmpeq_epi8(v, leadByte)) << at;
        if constexpr (KeepLetters) c.high |= Bits(v) << at;
        tabs = _mm_or_si128(tabs, _mm_cmpeq_epi8(v, tab));
    }
    c.tab = _mm_movemask_epi8(tabs) != 0;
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
        if (b == '\t') c.tab = true;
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

// The five bytes that stand for control characters.
constexpr auto ControlBytes = [] {
    std::array<unsigned char, 5> bytes{};
    std::size_t n = 0;
    for (unsigned b = 0x80; b < 0xA0; ++b)
        if (IsControlByte(static_cast<unsigned char>(b))) bytes[n++] = static_cast<unsigned char>(b);
    return bytes;
}();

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

// Copies the runs of kept characters, each as a whole 64-byte stretch of
// which the cursor takes only the run.
[[gnu::always_inline]] inline char* CopyRuns(char* out, const char* block, Mask keep) {
    while (keep != 0) {
        const int first = std::countr_zero(keep);
        const int length = std::countr_one(keep >> first);
        std::memcpy(out, block + first, BlockSize);
        out += length;
        keep &= keep + Lowest(keep);  // drops the run
    }
    return out;
}

[[gnu::always_inline]] inline char* Emit(char* out, const char* block, Mask keep, Mask pad, Mask ends,
                                         std::size_t lineEndLength) {
    char* o = out;
    Mask rest = keep;
    for (Mask e = ends; e != 0; e &= e - 1) {
        const Mask before = rest & (Lowest(e) - 1);
        o = CopyRuns(o, block, before);
        rest &= ~before;
        std::memcpy(o, "\r\n\r\n", 4);
        o += lineEndLength;
    }
    o = CopyRuns(o, block, rest);
    // The runs copied each pad CR as it stands; it becomes the blank.
    for (Mask m = pad; m != 0; m &= m - 1) {
        const Mask before = Lowest(m) - 1;
        out[static_cast<std::size_t>(std::popcount(keep & before)) +
            lineEndLength * static_cast<std::size_t>(std::popcount(ends & before))] = ' ';
    }
    return o;
}

#include "LineBlocks.inl"

}  // namespace baseline

#if defined(LINFUSE_LINE_AVX512)
#if defined(__clang__)
#pragma clang attribute push( \
    __attribute__((target("avx512f,avx512bw,avx512bitalg,avx512vbmi2,popcnt,bmi,bmi2,lzcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512bitalg,avx512vbmi2,popcnt,bmi,bmi2,lzcnt")
#endif
namespace avx512 {

template <bool KeepLetters>
[[gnu::always_inline]] inline Classes Classify(const char* block, char lead) {
    const __m512i v = _mm512_loadu_si512(block);
    Classes c;
    // Signed: bytes from 0x80 up are below the blank.
    c.printable = _mm512_cmpgt_epi8_mask(v, _mm512_set1_epi8(' ')) & ~_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(0x7F));
    c.space = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(' '));
    c.cr = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r'));
    c.lead = lead != 0 ? _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(lead)) : 0;
    if constexpr (KeepLetters) c.high = _mm512_movepi8_mask(v);
    c.tab = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\t')) != 0;
    return c;
}

// The bytes from 0x80 to 0xBF, which continue a character (signed: below -64).
[[gnu::always_inline]] inline Mask Continuations(const char* block) {
    return _mm512_cmplt_epi8_mask(_mm512_loadu_si512(block), _mm512_set1_epi8(-64));
}

// The five control characters of a block: each byte from 0x80 to 0xBF picks
// the bit of its low six bits out of a word that has their bits.
[[gnu::always_inline]] inline int DroppedInBlock(const char* block) {
    static constexpr std::uint64_t bits = [] {
        std::uint64_t word = 0;
        for (unsigned b = 0x80; b < 0xC0; ++b)
            if (IsControlByte(static_cast<unsigned char>(b))) word |= std::uint64_t{1} << (b - 0x80);
        return word;
    }();
    const __m512i v = _mm512_loadu_si512(block);
    const Mask control = _mm512_bitshuffle_epi64_mask(_mm512_set1_epi64(static_cast<long long>(bits)), v) &
                         _mm512_testn_epi8_mask(v, _mm512_set1_epi8(0x40));
    return std::popcount(_mm512_movepi8_mask(v) & ~control);
}

inline std::int64_t DroppedLetters(std::string_view bytes) {
    std::int64_t count = 0;
    std::size_t i = 0;
    for (; i + BlockSize <= bytes.size(); i += BlockSize) count += DroppedInBlock(bytes.data() + i);
    for (; i < bytes.size(); ++i) count += IsLetterByte(static_cast<unsigned char>(bytes[i]));
    return count;
}

[[gnu::always_inline]] inline char* Emit(char* out, const char* block, Mask keep, Mask pad, Mask ends,
                                         std::size_t lineEndLength) {
    const __m512i v = _mm512_mask_blend_epi8(pad, _mm512_loadu_si512(block), _mm512_set1_epi8(' '));
    Mask rest = keep;
    for (Mask e = ends; e != 0; e &= e - 1) {
        const Mask before = rest & (Lowest(e) - 1);
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(before, v));
        out += std::popcount(before);
        rest &= ~before;
        std::memcpy(out, "\r\n\r\n", 4);
        out += lineEndLength;
    }
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(rest, v));
    return out + std::popcount(rest);
}

#include "LineBlocks.inl"

}  // namespace avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool HasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2") &&
                            __builtin_cpu_supports("avx512bitalg");
    return has;
}
#endif

// The character rules on a stretch of text, with a writer and rules of their own.
void RulesPass(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
               ProgressObserver* progress, std::size_t offset) {
    ResultWriter out(result);
    LineRules<ResultWriter&> rules(options, run, out);
    if (options.KeepLetters) {
        LetterSteps(bytes.data(), 0, bytes.size(), bytes.size(), rules, progress, offset);
    } else {
        if (run.CountDropped) run.DroppedLetters += baseline::DroppedLetters(bytes);
        Steps(bytes.data(), 0, bytes.size(), rules, progress, offset);
    }
    out.Finish();
}

// Joining hyphens needs the character rules' note of each line end deleted
// after a hyphen, which the block rules do not make. A line without a byte
// of a hyphen cannot end in one: such lines go through the blocks (the
// pass's state carries over in run, as for pieces of a stream). Each line
// with one goes through the character rules, and so does the line after
// it, at whose end a note before a blank line is taken back; a rules
// stretch thus starts after a line that ends in no hyphen, where rules of
// its own know all they need.
void JoinPass(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
              ProgressObserver* progress, LineKernel kernel, std::size_t offset) {
    ConversionOptions blocks = options;
    blocks.JoinHyphens = false;
    // The last byte of "-", U+2010 and U+00AD.
    const std::string_view hyphens = options.KeepLetters ? std::string_view("-\x90\xAD") : std::string_view("-");
    const auto lineEnd = [&](std::size_t from) {
        const std::size_t cr = bytes.find('\r', from);
        return cr == std::string_view::npos ? bytes.size() : cr + 1;
    };
    const auto hyphenated = [&](std::size_t from, std::size_t end) {
        return bytes.substr(from, end - from).find_first_of(hyphens) != std::string_view::npos;
    };
    std::size_t done = 0;  // the text before it has been passed
    for (std::size_t line = 0; line < bytes.size();) {
        std::size_t end = lineEnd(line);
        if (!hyphenated(line, end)) {
            line = end;
            continue;
        }
        for (bool more = true; more && end < bytes.size();) {
            const std::size_t next = lineEnd(end);
            more = hyphenated(end, next);
            end = next;
        }
        if (line > done)
            FastLinePass(bytes.substr(done, line - done), result, blocks, run, progress, kernel, offset + done);
        RulesPass(bytes.substr(line, end - line), result, options, run, progress, offset + line);
        done = line = end;
    }
    if (done < bytes.size()) FastLinePass(bytes.substr(done), result, blocks, run, progress, kernel, offset + done);
}

}  // namespace

void FastLinePass(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
                  ProgressObserver* progress, LineKernel kernel, std::size_t offset) {
    if (options.JoinHyphens) return JoinPass(bytes, result, options, run, progress, kernel, offset);
#if defined(LINFUSE_LINE_AVX512)
    if (kernel == LineKernel::Widest && HasAvx512()) return avx512::Pass(bytes, result, options, run, progress, offset);
#endif
    (void)kernel;
    baseline::Pass(bytes, result, options, run, progress, offset);
}

}  // namespace linfuse
