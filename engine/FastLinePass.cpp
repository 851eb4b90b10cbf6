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
// The block rules (LineBlocks.inl) are compiled once for each kernel
// (LineKernel.h): with the SSE2 that every x86-64 has, and where the
// compiler can, with SSE2 and popcount, with AVX2 and with AVX-512, whose
// compress instruction writes a block's kept characters in one step.

#include "FastLinePass.h"

#include "CString.h"
#include "CodePage.h"
#include "CodePageChart.h"
#include "Letters.h"
#include "LineEndHyphens.h"
#include "LineRules.h"
#include "ResultWriter.h"
#include "TargetPragmas.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <type_traits>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LINFUSE_LINE_X86 1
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
    Mask tab = 0;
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
    // overflow fails at the character that causes it. A block adds at most
    // reach columns (64 and the marks' and wide characters' share, or more
    // with tabs), and at most 128 lines.
    static constexpr std::int32_t Near = std::numeric_limits<std::int32_t>::max() - 128;
    bool NearLimits(std::int32_t reach = 0) const {
        return inputColumn > Near - reach || outputColumn > Near - reach || linesIn > Near || linesOut > Near;
    }

    // How many blocks without tabs may follow before NearLimits() can hold,
    // each adding at most 128 to a counter.
    std::size_t BlocksBeforeLimits() const {
        const std::int32_t highest = std::max({inputColumn, outputColumn, linesIn, linesOut});
        return highest > Near ? 0 : static_cast<std::size_t>(Near - highest) / 128 + 1;
    }

    std::int32_t inputColumn, outputColumn, linesIn, linesOut;
    std::int64_t dropped;
    bool lineStart, spaceFlag;
};

// The lead character the rules trim, if any.
std::optional<char32_t> TrimmedLead(const ConversionOptions& o) {
    return o.TrimChar ? o.LeadCharacter() : std::nullopt;
}

constexpr std::int32_t MaxTabStop = 16;

constexpr Mask AllIf(bool flag) { return flag ? ~Mask{0} : 0; }

// What the block rules take from the options (and the run).
struct BlockPlan {
    BlockPlan(const ConversionOptions& o, const RunState& run) : BlockPlan(o, run, TrimmedLead(o)) {}
    BlockPlan(const ConversionOptions& o, const RunState& run, std::optional<char32_t> trimmed)
        : lead(trimmed && *trimmed < 0x80 ? static_cast<char>(*trimmed) : 0),
          leadAbove(trimmed && *trimmed >= 0x80),
          trimSpace(AllIf(o.TrimSpace)),
          collapse(AllIf(o.nSp1Sp)),
          pad(AllIf(o.CrSpPad)),
          zone(o.Zone),
          lineEndLength(o.Mode == ReturnMode::TwoCrTwoCr ? 4 : 2),
          linesPerEnd(o.Mode == ReturnMode::TwoCrTwoCr ? 2 : 1),
          countDropped(!o.KeepLetters && run.CountDropped),
          tabStop(o.TabSpaces >= 1 && o.TabSpaces <= MaxTabStop ? o.TabSpaces : 0),
          tabStopBits((tabStop & (tabStop - 1)) == 0 ? tabStop - 1 : 0),
          trimTab(o.TrimTab),
          tabToSpaces(o.TabToSpaces),
          twoByteColumns(o.KeepLetters ? letters::TwoByteLeadColumns().data() : nullptr) {}

    // The column after a tab at column (at least 0).
    [[gnu::always_inline]] std::int64_t AfterTab(std::int64_t column) const {
        if (tabStopBits) return (column | tabStopBits) + 1;
        return column + tabStop - column % tabStop;
    }

    char lead;       // the trimmed lead character; 0 (never printable) for none
    bool leadAbove;  // it is beyond ASCII: blocks with such characters step
    // All bits where the option holds, none where not: a block takes the
    // rule with an and instead of a test.
    Mask trimSpace;
    Mask collapse;
    Mask pad;
    std::int32_t zone;
    std::size_t lineEndLength;  // CR LF, or the paragraph break CR LF CR LF
    std::int32_t linesPerEnd;
    bool countDropped;  // the letters the pass drops are counted
    // The tab stop, when blocks with tabs keep to the block rules: 0 when
    // they step (a stop of 0 or less fails there, as it must; a wide one
    // would let a block write too much).
    std::int32_t tabStop;
    std::int64_t tabStopBits;  // tabStop - 1 for a power of 2 above 1, else 0
    bool trimTab;
    bool tabToSpaces;
    const std::int8_t* twoByteColumns;  // with KeepLetters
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

// The most a block writes: a paragraph break, or the blanks of a tab, for
// every character, and a whole stretch copied beyond the last one.
constexpr std::size_t MostOut = MaxTabStop * BlockSize + BlockSize;
static_assert(MaxTabStop >= 4);
constexpr auto TabBlanks = [] {
    std::array<char, MaxTabStop> blanks{};
    blanks.fill(' ');
    return blanks;
}();

// The bits a walk across tabs looks at when only the column at the block's
// end counts: those after the last of resets (CRs, line ends), from 0
// there; without one, all of them, from column.
struct ColumnTail {
    Mask bits;
    std::int64_t from;
};
[[gnu::always_inline]] inline ColumnTail TailAfter(Mask resets, std::int64_t column) {
    return resets != 0 ? ColumnTail{Above(Last(resets)), 0} : ColumnTail{~Mask{0}, column};
}

// The columns of the bits of m: one on each in columns, one more on each in
// wide (only with KeepLetters).
template <bool KeepLetters>
[[gnu::always_inline]] inline std::int64_t ColumnsOf(Mask columns, Mask wide, Mask m) {
    if constexpr (KeepLetters) return std::popcount(columns & m) + std::popcount(wide & m);
    else return std::popcount(columns & m);
}

// The walks across a block with tabs keep the column at the last tab or CR,
// base, a multiple of the tab stop (the block's starting column is taken as
// the multiple below it and a rest of columns already counted); so each
// tab moves base by the stops its gap reaches, found apart from the others,
// and only the sum carries from tab to tab.
struct TabWalk {
    TabWalk(std::int64_t column, const BlockPlan& plan)
        : base(column - column % plan.tabStop), counted(-(column % plan.tabStop)) {}
    std::int64_t base;
    std::int64_t counted;  // the columns of the bits below the last tab or CR, less the rest
};

// A block with tabs, whose columns go from stop to stop: the input column
// after the block from column at its start, and in CrZone the CRs of the
// lines whose input column is at most Zone (shortEnds).
template <bool KeepLetters>
[[gnu::always_inline]] inline std::int64_t InputColumnAcrossTabs(std::int64_t column, Mask columns, Mask wide,
                                                                 Mask tabs, Mask crs, const BlockPlan& plan,
                                                                 Mask& shortEnds) {
    TabWalk walk(column, plan);
    for (Mask m = tabs | crs; m != 0; m &= m - 1) {
        const Mask at = Lowest(m);
        const std::int64_t below = ColumnsOf<KeepLetters>(columns, wide, at - 1);
        if (at & crs) {
            if (walk.base + below - walk.counted <= plan.zone) shortEnds |= at;
            walk.base = 0;
        } else {
            walk.base += plan.AfterTab(below - walk.counted);
        }
        walk.counted = below;
    }
    return walk.base + ColumnsOf<KeepLetters>(columns, wide, ~Mask{0}) - walk.counted;
}

// The output column after a block with tabs, from column at its start:
// each kept tab takes it to the next stop, each line end back to 0; the
// other kept characters count as in InputColumnAcrossTabs. blanks gets
// the width of each kept tab, in order.
template <bool KeepLetters>
[[gnu::always_inline]] inline std::int64_t OutputColumnAcrossTabs(std::int64_t column, Mask columns, Mask wide,
                                                                  Mask tabs, Mask ends, const BlockPlan& plan,
                                                                  std::uint8_t* blanks) {
    TabWalk walk(column, plan);
    for (Mask m = tabs | ends; m != 0; m &= m - 1) {
        const Mask at = Lowest(m);
        const std::int64_t below = ColumnsOf<KeepLetters>(columns, wide, at - 1);
        if (at & ends) {
            walk.base = 0;
        } else {
            const std::int64_t gap = below - walk.counted, stops = plan.AfterTab(gap);
            *blanks++ = static_cast<std::uint8_t>(stops - gap);
            walk.base += stops;
        }
        walk.counted = below;
    }
    return walk.base + ColumnsOf<KeepLetters>(columns, wide, ~Mask{0}) - walk.counted;
}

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
// A two-byte character whose first byte alone gives its columns
// (twoByteColumns, letters::TwoByteLeadColumns) is not decoded; those whose
// first bytes are in known have their columns in columns and wide already
// (TwoByteLetters) and are not looked at again.
[[gnu::always_inline]] inline bool Letters(const char* block, Mask high, Mask cont, Mask known, Mask& printable,
                                           Mask& columns, Mask& wide, std::size_t& taken,
                                           const std::int8_t* twoByteColumns) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(block);
    Mask continued = known << 1;  // the bytes that the first bytes say continue them
    for (Mask m = high & ~cont & ~known; m != 0; m &= m - 1) {
        const int at = std::countr_zero(m);
        const unsigned kind = LeadKinds[bytes[at]];
        const int n = static_cast<int>(kind & 7);
        if (n == 0) return false;
        int w = n == 2 ? twoByteColumns[bytes[at] & 0x1F] : letters::Varied;
        if (w == letters::Varied) {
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
            w = LetterColumns(c);
        }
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

// The five bytes that stand for control characters.
constexpr auto ControlBytes = [] {
    std::array<unsigned char, 5> bytes{};
    std::size_t n = 0;
    for (unsigned b = 0x80; b < 0xA0; ++b)
        if (IsControlByte(static_cast<unsigned char>(b))) bytes[n++] = static_cast<unsigned char>(b);
    return bytes;
}();

// Of the first bytes leads (with KeepLetters), those of two-byte characters
// whose first byte gives their columns, the columns put in columns and
// wide, for Letters to pass over. A form without a byte permute leaves
// them all to Letters; the AVX-512 form has one of its own.
[[gnu::always_inline]] inline Mask TwoByteLetters(const char*, Mask, const std::int8_t*, Mask&, Mask&) { return 0; }

// Each form of the block rules in a namespace of its own, its functions
// compiled for its instruction set; the processor's are checked before one
// runs (LineKernel.cpp). The primitives come before the rules that use them.
// clang-format off

namespace sse2 {
#include "LineKernelSse2.inl"
#include "LineKernelCount.inl"
#include "LineCopyEmit.inl"
#include "LineBlocks.inl"
}  // namespace sse2

#if defined(LINFUSE_LINE_X86)
LINFUSE_TARGET_BEGIN("popcnt")
namespace sse2popcnt {
#include "LineKernelSse2.inl"
#include "LineKernelCount.inl"
#include "LineCopyEmit.inl"
#include "LineBlocks.inl"
}  // namespace sse2popcnt
LINFUSE_TARGET_END

LINFUSE_TARGET_BEGIN("avx2,popcnt,bmi,bmi2")
namespace avx2 {
#include "LineKernelAvx2.inl"
#include "LineKernelCount.inl"
#include "LineCopyEmit.inl"
#include "LineBlocks.inl"
}  // namespace avx2
LINFUSE_TARGET_END

LINFUSE_TARGET_BEGIN("avx512f,avx512bw,avx512bitalg,avx512vbmi,avx512vbmi2,popcnt,bmi,bmi2,lzcnt")
namespace avx512 {
#include "LineKernelAvx512.inl"
#include "LineBlocks.inl"
}  // namespace avx512
LINFUSE_TARGET_END
#endif
// clang-format on

// The character rules on a stretch of text, with a writer and rules of their own.
void RulesPass(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
               ProgressObserver* progress, std::size_t offset) {
    ResultWriter out(result);
    LineRules<ResultWriter&> rules(options, run, out);
    if (options.KeepLetters) {
        LetterSteps(bytes.data(), 0, bytes.size(), bytes.size(), rules, progress, offset);
    } else {
        if (run.CountDropped) run.DroppedLetters += sse2::DroppedLetters(bytes);
        Steps(bytes.data(), 0, bytes.size(), rules, progress, offset);
    }
    out.Finish();
}

// Joining hyphens needs the character rules' note of each line end deleted
// after a hyphen, which the block rules do not make. The rules see each
// hyphen that may end a line (LineEndHyphens) and what follows it up to its
// line's CR; after a note they go on until the next line decides it: at its
// first printable character, which the rules would not trim (through the
// CR when that may be a hyphen ending the line), or at its CR, where a
// blank line takes the note back. The blocks take the rest, the
// pass's state carrying over in run as for pieces of a stream; rules of
// their own start at a hyphen, the last character before it being no
// hyphen or a line end without a note.
void JoinPass(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
              ProgressObserver* progress, LineKernel kernel, std::size_t offset, bool readAhead) {
    ConversionOptions blocks = options;
    blocks.JoinHyphens = false;
    LineEndHyphens hyphens(bytes, options.KeepLetters);
    const std::optional<char32_t> lead = options.LeadCharacter();
    const auto lineEnd = [&](std::size_t from) {
        const std::size_t cr = bytes.find('\r', from);
        return cr == std::string_view::npos ? bytes.size() : cr + 1;
    };
    // Just past the first byte from from on that decides an open note.
    const auto decided = [&](std::size_t from) {
        for (std::size_t p = from; p < bytes.size(); ++p) {
            const auto c = static_cast<unsigned char>(bytes[p]);
            if (c == '\r' || (IsPrintable(c) && !(lead && c == *lead))) return p + 1;
        }
        return bytes.size();
    };
    std::size_t done = 0;  // the text before it has been passed
    const auto blocksUpTo = [&](std::size_t end) {
        // The 64 bytes a block reads past its text are there when the text goes on.
        if (end > done)
            FastLinePass(bytes.substr(done, end - done), result, blocks, run, progress, kernel, offset + done,
                         readAhead || bytes.size() - end >= BlockSize);
        done = end;
    };
    const auto rulesUpTo = [&](std::size_t end) {
        RulesPass(bytes.substr(done, end - done), result, options, run, progress, offset + done);
        done = end;
    };
    while (done < bytes.size()) {
        if (run.Line.HyphenPending) {
            // What decides the note may be a hyphen that ends its line in turn.
            const std::size_t end = decided(done), hyphen = hyphens.Next(done);
            rulesUpTo(hyphen < end ? lineEnd(hyphen) : end);
            continue;
        }
        const std::size_t hyphen = hyphens.Next(done);
        if (hyphen == bytes.size()) break;
        blocksUpTo(hyphen);
        rulesUpTo(lineEnd(hyphen));
    }
    blocksUpTo(bytes.size());
}

}  // namespace

void FastLinePass(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
                  ProgressObserver* progress, LineKernel kernel, std::size_t offset, bool readAhead) {
    if (options.JoinHyphens) return JoinPass(bytes, result, options, run, progress, kernel, offset, readAhead);
    if (kernel == LineKernel::Widest || !LineKernelSupported(kernel)) kernel = ChosenLineKernel();
    switch (kernel) {
#if defined(LINFUSE_LINE_X86)
        case LineKernel::Avx512: return avx512::Pass(bytes, result, options, run, progress, offset, readAhead);
        case LineKernel::Avx2: return avx2::Pass(bytes, result, options, run, progress, offset, readAhead);
        case LineKernel::Sse2Popcnt: return sse2popcnt::Pass(bytes, result, options, run, progress, offset, readAhead);
#endif
        default: return sse2::Pass(bytes, result, options, run, progress, offset, readAhead);
    }
}

}  // namespace linfuse
