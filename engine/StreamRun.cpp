#include "StreamRun.h"

#include "CString.h"
#include "CodePage.h"
#include "CodePageChart.h"
#include "FastLinePass.h"
#include "HyphenJoin.h"
#include "LetterRewrap.h"
#include "LineKernel.h"
#include "MailStructure.h"
#include "ResultWriter.h"
#include "RewrapScanner.h"
#include "TagScan.h"
#include "TidyPass.h"
#include "Utf8.h"

#include <algorithm>
#include <bit>
#include <immintrin.h>
#include <limits>
#include <string_view>
#include <utility>

namespace linfuse {
namespace {

// Input per step of the pipeline: the characters that give the line pass at
// most this much text, so that every pass's text stays in the cache between
// the passes; fewer where one character can give more (a tab of many blanks).
constexpr std::size_t BatchOutput = std::size_t{1} << 18;
// What a pass may keep back: the longest tag, the zone of the rewrap.
constexpr std::size_t KeptBudget = std::size_t{64} << 20;

// Room for a pass's text of at most bytes: a writer asks for room by half
// the text it already holds, and ahead of where it writes.
std::int32_t Room(std::size_t bytes) {
    return static_cast<std::int32_t>(
        std::min<std::size_t>(2 * bytes + (std::size_t{1} << 17), std::numeric_limits<std::int32_t>::max()));
}

// A pass's text from offset from on: what the pass before has given and
// this pass still needs.
struct Window {
    CString text;
    std::size_t from = 0;

    // Forgets the text before offset keep.
    void Drop(std::size_t keep) {
        if (keep <= from) return;
        text.SetBytes(text.Bytes().substr(keep - from));
        from = keep;
    }
};

// The line pass on input as it arrives. With KeepLetters the bytes of a
// character that a piece cuts wait for the next piece, and the character
// then goes through the pass on its own, so that it reads as in the whole
// input.
class LineFeed {
public:
    LineFeed(const ConversionOptions& options, RunState& run, ProgressObserver* progress, CString& out)
        : options_(options), run_(run), progress_(progress), out_(out) {}

    void Take(std::string_view piece) {
        if (options_.JoinHyphens) return TakeLines(piece);
        if (!options_.KeepLetters) return Pass(piece);
        if (!held_.empty()) {
            const std::size_t had = held_.size();
            held_.append(piece.substr(0, 3));
            const Utf8Char c = ReadUtf8Char(reinterpret_cast<const unsigned char*>(held_.data()), held_.size());
            if (UnfinishedTail(held_) == held_.size()) return;  // the piece was shorter still
            // A malformed character gives up the held bytes only, as in the whole input.
            const std::size_t taken = c.valid ? c.length : had;
            Pass(std::string_view(held_).substr(0, taken));
            piece.remove_prefix(std::min(piece.size(), taken - had));
            held_.clear();
        }
        const std::size_t cut = UnfinishedTail(piece);
        Pass(piece.substr(0, piece.size() - cut));
        held_.assign(piece.substr(piece.size() - cut));
    }

    // What is still held is all there is of it.
    void Finish() {
        Pass(held_);
        held_.clear();
    }

private:
    // With JoinHyphens the pass goes on after a CR only, where no
    // character is cut and the rules of the next piece need to know of
    // the line before no more than the run holds: whether its end was
    // noted after a hyphen.
    void TakeLines(std::string_view piece) {
        const std::size_t lastCr = piece.rfind('\r');
        if (lastCr == std::string_view::npos) {
            held_.append(piece);
            return;
        }
        std::size_t lines = lastCr + 1;  // the bytes of whole lines
        if (!held_.empty()) {
            const std::size_t line = piece.find('\r') + 1;
            held_.append(piece.substr(0, line));
            Pass(held_);
            held_.clear();
            piece.remove_prefix(line);
            lines -= line;
        }
        Pass(piece.substr(0, lines));
        held_.assign(piece.substr(lines));
    }

    void Pass(std::string_view bytes) {
        if (bytes.empty()) return;
        FastLinePass(bytes, out_, options_, run_, progress_, LineKernel::Widest, offset_);
        offset_ += bytes.size();
    }

    const ConversionOptions& options_;
    RunState& run_;
    ProgressObserver* const progress_;
    CString& out_;
    std::string held_;
    std::size_t offset_ = 0;
};

// The bytes a tally compares with at most: the four of line ends, tabs and
// blanks, and eight first bytes of tags, which the built-in tags keep to.
constexpr std::size_t MaxTallied = 12;

// The first byte of each checked tag, as the tag pass seeks it.
std::vector<unsigned char> TagFirstBytes(const ConversionOptions& o) {
    std::vector<unsigned char> firsts;
    if (!o.UseTags) return firsts;
    for (const TagItem& tag : o.Tags) {
        if (!tag.Checked || tag.Text.empty()) continue;
        const std::string bytes = o.KeepLetters ? LettersText(tag.Text) : EncodeCodePage(tag.Text);
        if (!bytes.empty()) firsts.push_back(static_cast<unsigned char>(bytes.front()));
    }
    return firsts;
}

// The length of the longest start of UTF-8 text that no character crosses.
std::size_t WholeLetters(std::string_view text) { return text.size() - UnfinishedTail(text); }

std::int64_t SumOfLanes(__m128i counted) {
    const __m128i halves = _mm_sad_epu8(counted, _mm_setzero_si128());
    return _mm_cvtsi128_si64(halves) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves));
}

// The tally's whole blocks with the widest registers the processor has: each
// sought byte's matches as a bit mask, counted by the processor's popcount.
// The number of sought bytes is the template's, so that every count stays
// in a register. Returns the bytes counted.
// Follows the lines over a block whose line ends are the bits of ends and
// whose bytes that may stand for a quote character are those of quotes,
// noting the most of those that one line has held.
inline void FollowLines(std::uint64_t ends, std::uint64_t quotes, InputTally::Lines& lines) {
    if (ends == 0) {
        lines.Quotes += std::popcount(quotes);
        return;
    }
    // The usual block: all its quotes with those of the line it continues
    // are no more than the fullest line's, so no line of it is fuller, and
    // only the quotes after its last line end go on.
    if (lines.Quotes + std::popcount(quotes) <= lines.MostQuotes) {
        lines.Quotes = std::popcount(quotes & ~(~std::uint64_t{0} >> std::countl_zero(ends)));
        return;
    }
    if (quotes == 0) {  // no line of it but the first holds one
        lines.MostQuotes = std::max(lines.MostQuotes, lines.Quotes);
        lines.Quotes = 0;
        return;
    }
    for (; ends != 0; ends &= ends - 1) {
        const std::uint64_t upToEnd = ends ^ (ends - 1);
        lines.MostQuotes = std::max(lines.MostQuotes, lines.Quotes + std::popcount(quotes & upToEnd));
        lines.Quotes = 0;
        quotes &= ~upToEnd;
    }
    lines.Quotes = std::popcount(quotes);
}

template <std::size_t K>
__attribute__((target("avx512bw,popcnt"))) std::size_t TallyAvx512(const char* p, std::size_t size,
                                                                   const unsigned char* bytes, std::int64_t* counts,
                                                                   std::int64_t& high, std::int64_t& leads,
                                                                   InputTally::Lines& lines) {
    __m512i sought[K];
    for (std::size_t j = 0; j < K; ++j) sought[j] = _mm512_set1_epi8(static_cast<char>(bytes[j]));
    const std::uint64_t lf = lines.LfEnds ? ~std::uint64_t{0} : 0,
                        highQuotes = lines.HighQuotes ? ~std::uint64_t{0} : 0,
                        leadQuotes = lines.LeadQuotes ? ~std::uint64_t{0} : 0;
    const __m512i firstLead = _mm512_set1_epi8(static_cast<char>(0xC0));
    const __m512i quote = _mm512_set1_epi8(static_cast<char>(lines.Quote[0]));
    const __m512i lone = _mm512_set1_epi8(static_cast<char>(lines.Quote[1]));
    std::int64_t found[K] = {}, beyond = 0, begun = 0;
    InputTally::Lines followed = lines;
    std::size_t at = 0;
    for (; at + 64 <= size; at += 64) {
        const __m512i v = _mm512_loadu_si512(p + at);
        std::uint64_t matches[K];
        // Unrolled, so that each count stays in a register, not in memory.
#pragma GCC unroll 16
        for (std::size_t j = 0; j < K; ++j) {
            matches[j] = _mm512_cmpeq_epi8_mask(v, sought[j]);
            found[j] += static_cast<std::int64_t>(_mm_popcnt_u64(matches[j]));
        }
        const std::uint64_t highBytes = _mm512_movepi8_mask(v), leadBytes = _mm512_cmpge_epu8_mask(v, firstLead);
        beyond += static_cast<std::int64_t>(_mm_popcnt_u64(highBytes));
        begun += static_cast<std::int64_t>(_mm_popcnt_u64(leadBytes));
        FollowLines(matches[0] | (matches[1] & lf),
                    _mm512_cmpeq_epi8_mask(v, quote) | _mm512_cmpeq_epi8_mask(v, lone) | (highBytes & highQuotes) |
                        (leadBytes & leadQuotes),
                    followed);
    }
    for (std::size_t j = 0; j < K; ++j) counts[j] += found[j];
    high += beyond;
    leads += begun;
    lines = followed;
    return at;
}

template <std::size_t K>
__attribute__((target("avx2,popcnt"))) std::size_t TallyAvx2(const char* p, std::size_t size,
                                                             const unsigned char* bytes, std::int64_t* counts,
                                                             std::int64_t& high, std::int64_t& leads,
                                                             InputTally::Lines& lines) {
    __m256i sought[K];
    for (std::size_t j = 0; j < K; ++j) sought[j] = _mm256_set1_epi8(static_cast<char>(bytes[j]));
    const unsigned lf = lines.LfEnds ? ~0U : 0, highQuotes = lines.HighQuotes ? ~0U : 0,
                   leadQuotes = lines.LeadQuotes ? ~0U : 0;
    const __m256i belowLeads = _mm256_set1_epi8(static_cast<char>(0xBF));  // 0xC0 up: above it as signed bytes
    const __m256i quote = _mm256_set1_epi8(static_cast<char>(lines.Quote[0]));
    const __m256i lone = _mm256_set1_epi8(static_cast<char>(lines.Quote[1]));
    std::int64_t found[K] = {}, beyond = 0, begun = 0;
    InputTally::Lines followed = lines;
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
        unsigned matches[K];
        // Unrolled, so that each count stays in a register, not in memory.
#pragma GCC unroll 16
        for (std::size_t j = 0; j < K; ++j) {
            matches[j] = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, sought[j])));
            found[j] += _mm_popcnt_u32(matches[j]);
        }
        const auto highBytes = static_cast<unsigned>(_mm256_movemask_epi8(v));
        const unsigned leadBytes =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(v, belowLeads))) & highBytes;
        beyond += _mm_popcnt_u32(highBytes);
        begun += _mm_popcnt_u32(leadBytes);
        const __m256i quotes = _mm256_or_si256(_mm256_cmpeq_epi8(v, quote), _mm256_cmpeq_epi8(v, lone));
        FollowLines(
            matches[0] | (matches[1] & lf),
            static_cast<unsigned>(_mm256_movemask_epi8(quotes)) | (highBytes & highQuotes) | (leadBytes & leadQuotes),
            followed);
    }
    for (std::size_t j = 0; j < K; ++j) counts[j] += found[j];
    high += beyond;
    leads += begun;
    lines = followed;
    return at;
}

// The form the line pass's kernel has chosen (LINFUSE_KERNEL forces one, so
// that tests run each form on one machine); the SSE2 forms count in Add.
template <std::size_t K>
InputTally::WideBlocks WideFor() {
    switch (ChosenLineKernel()) {
        case LineKernel::Avx512: return TallyAvx512<K>;
        case LineKernel::Avx2: return TallyAvx2<K>;
        default: return nullptr;
    }
}

template <std::size_t... K>
InputTally::WideBlocks WideFor(std::size_t k, std::index_sequence<K...>) {
    InputTally::WideBlocks chosen = nullptr;
    ((k == K + 4 ? (chosen = WideFor<K + 4>(), 0) : 0), ...);
    return chosen;
}

// Whether putting a mail's segments together can fail where the passes
// before would not: text and lines bound the passes' text and output lines,
// inputLines the input's (each may begin a segment), depth the quote
// characters that an input line's prefix may hold. Every output line gets
// its level's prefix, a quote character for each of those and a blank; a
// segment may end with one empty line more, and goes to the rewrap pass
// with one line end more.
bool AssemblyCanFail(const ConversionOptions& o, std::int64_t text, std::int64_t lines, std::int64_t inputLines,
                     std::int64_t depth) {
    if (!KeepsStructure(o)) return false;
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max() - 4;
    const std::int64_t quote = static_cast<std::int64_t>(QuoteBytes(o).size());
    const std::int64_t prefix = quote == 0 ? 0 : depth * quote + 1;
    const std::int64_t outLines = lines + inputLines + 1;
    const std::int64_t room = limit - text - 4 * inputLines;
    return outLines > limit || room < 0 || (prefix > 0 && outLines > room / prefix);
}

}  // namespace

bool RunCanFail(const ConversionOptions& o, std::int64_t length) {
    if (o.TabSpaces < 1) return true;         // at a tab
    if (o.ReWrap && o.Zone < 1) return true;  // as the rewrap pass starts
    const std::int64_t n = length, tab = o.TabSpaces;
    // A CR gives at most a paragraph break, a tab at most its pad of blanks.
    const std::int64_t lineText = n * std::max<std::int64_t>(4, o.TabToSpaces ? tab : 1);
    const std::int64_t tagEnds = o.UseTags && !o.Tags.empty() ? lineText : 0;
    const std::int64_t wrapEnds = o.ReWrap ? lineText : 0;  // a break after a blank, and tags add no blanks
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    const std::int64_t tidyEnd = o.TidyEnds ? 1 : 0;  // the one line end at the end
    const std::int64_t text = lineText + 2 * (tagEnds + wrapEnds + tidyEnd);
    const std::int64_t lines = 1 + 2 * n + tagEnds + wrapEnds + tidyEnd;
    return n * tab + lineText > limit               // the columns, tab stops included
           || text > limit                          // the text's length
           || n + 2 * (tagEnds + wrapEnds) > limit  // the size estimate
           || lines > limit                         // the output line count
           || AssemblyCanFail(o, text, lines, n + 1, n);
}

InputTally::InputTally(const ConversionOptions& options, bool lfEndsLines, TalliedText text)
    : lfEndsLines_(lfEndsLines), text_(text), bytes_{'\r', '\n', '\t', ' '} {
    lines_.LfEnds = lfEndsLines;
    // The bytes that may stand for the quote character in the engine's
    // bytes: its own (with KeepLetters, the first of its UTF-8), a lone
    // code-page byte, and where the text changes on the way any letter
    // beyond ASCII.
    quote_ = QuoteBytes(options);
    if (!quote_.empty()) {
        const int lone = options.KeepLetters ? ByteOfCharacter(*options.LeadCharacter()) : -1;
        lines_.Quote[0] = static_cast<unsigned char>(quote_.front());
        lines_.Quote[1] = lone >= 0 ? static_cast<unsigned char>(lone) : lines_.Quote[0];
        lines_.LeadQuotes = text == TalliedText::Narrowed;
        lines_.HighQuotes = text == TalliedText::Decoded;
    }
    for (const unsigned char first : TagFirstBytes(options))
        if (std::find(bytes_.begin(), bytes_.end(), first) == bytes_.end()) bytes_.push_back(first);
    exact_ = bytes_.size() <= MaxTallied;
    if (!exact_) bytes_.resize(4);
    counts_.assign(bytes_.size(), 0);
    wide_ = WideFor(bytes_.size(), std::make_index_sequence<MaxTallied - 3>());
}

void InputTally::Add(std::string_view text) {
    const std::size_t k = bytes_.size();
    const char* p = text.data();
    const char* const end = p + text.size();
    if (wide_) p += wide_(p, text.size(), bytes_.data(), counts_.data(), high_, leads_, lines_);
    std::size_t blocks = static_cast<std::size_t>(end - p) / 16;
    const __m128i zero = _mm_setzero_si128();
    __m128i sought[MaxTallied];
    for (std::size_t j = 0; j < k; ++j) sought[j] = _mm_set1_epi8(static_cast<char>(bytes_[j]));
    const __m128i lf = lines_.LfEnds ? _mm_cmpeq_epi8(zero, zero) : zero;
    const __m128i quote = _mm_set1_epi8(static_cast<char>(lines_.Quote[0]));
    const __m128i lone = _mm_set1_epi8(static_cast<char>(lines_.Quote[1]));
    const unsigned highQuotes = lines_.HighQuotes ? ~0U : 0, leadQuotes = lines_.LeadQuotes ? ~0U : 0;
    const __m128i belowLeads = _mm_set1_epi8(static_cast<char>(0xBF));  // 0xC0 up: above it as signed bytes
    while (blocks > 0) {
        // A byte's lane counts to 255 at most before it is summed.
        const std::size_t run = std::min<std::size_t>(blocks, 255);
        __m128i found[MaxTallied], high = zero, lead = zero;
        for (std::size_t j = 0; j < k; ++j) found[j] = zero;
        for (std::size_t b = 0; b < run; ++b, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            for (std::size_t j = 0; j < k; ++j) found[j] = _mm_sub_epi8(found[j], _mm_cmpeq_epi8(v, sought[j]));
            const __m128i highBytes = _mm_cmplt_epi8(v, zero);  // from 0x80 up: negative as a signed byte
            const __m128i leadBytes = _mm_and_si128(_mm_cmpgt_epi8(v, belowLeads), highBytes);
            high = _mm_sub_epi8(high, highBytes);
            lead = _mm_sub_epi8(lead, leadBytes);
            const __m128i ends =
                _mm_or_si128(_mm_cmpeq_epi8(v, sought[0]), _mm_and_si128(_mm_cmpeq_epi8(v, sought[1]), lf));
            const __m128i quotes = _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, lone));
            FollowLines(static_cast<unsigned>(_mm_movemask_epi8(ends)),
                        static_cast<unsigned>(_mm_movemask_epi8(quotes)) |
                            (static_cast<unsigned>(_mm_movemask_epi8(highBytes)) & highQuotes) |
                            (static_cast<unsigned>(_mm_movemask_epi8(leadBytes)) & leadQuotes),
                        lines_);
        }
        for (std::size_t j = 0; j < k; ++j) counts_[j] += SumOfLanes(found[j]);
        high_ += SumOfLanes(high);
        leads_ += SumOfLanes(lead);
        blocks -= run;
    }
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        for (std::size_t j = 0; j < k; ++j) counts_[j] += c == bytes_[j];
        high_ += c >= 0x80;
        leads_ += c >= 0xC0;
        const bool quoted = c == lines_.Quote[0] || c == lines_.Quote[1] || (c >= 0x80 && lines_.HighQuotes) ||
                            (c >= 0xC0 && lines_.LeadQuotes);
        FollowLines(c == '\r' || (c == '\n' && lines_.LfEnds) ? 1 : 0, quoted ? 1 : 0, lines_);
    }
}

std::int64_t InputTally::Count(unsigned char byte) const {
    const auto at = std::find(bytes_.begin(), bytes_.end(), byte);
    // A byte not counted (options other than the tally's) could be anywhere.
    if (at == bytes_.end()) return std::numeric_limits<std::int32_t>::max();
    return counts_[static_cast<std::size_t>(at - bytes_.begin())];
}

// How often the line pass's text can hold a byte: as often as the input,
// where the narrowing may make it of any other character; a blank also
// for each blank of a tab and each pad space of a line end.
std::int64_t InputTally::InLineText(unsigned char byte, const ConversionOptions& o) const {
    if (byte == '\t') return Count('\t');
    const std::int64_t narrowedTo = text_ == TalliedText::Narrowed ? leads_ : text_ == TalliedText::Decoded ? high_ : 0;
    if (byte != ' ') return Count(byte) + narrowedTo;
    const std::int64_t lineEnds = Count('\r') + (lfEndsLines_ ? Count('\n') : 0);
    return Count(' ') + narrowedTo + (o.TabToSpaces ? Count('\t') * o.TabSpaces : 0) + lineEnds;
}

bool InputTally::RunCanFail(const ConversionOptions& o, std::int64_t n) const {
    if (!exact_ || o.TabSpaces < 1 || (o.ReWrap && o.Zone < 1)) return true;
    const std::int64_t tab = o.TabSpaces, pad = o.TabToSpaces ? tab : 1;
    const std::int64_t lineEnds = Count('\r') + (lfEndsLines_ ? Count('\n') : 0), tabs = Count('\t');
    // A character gives the line pass at most its own bytes and as many
    // columns (a letter of two columns has three bytes), a tab its pad, a
    // line end a paragraph break or a pad space; keeping all letters, a
    // byte that is no UTF-8 the three bytes of its code page's character.
    const std::int64_t lineText = n + 3 * lineEnds + tabs * (pad - 1) + (o.KeepLetters ? 2 * high_ : 0);
    const std::int64_t columns = n + tabs * (tab - 1) + tab;  // a tab stop is passed on the way
    std::int64_t tagEnds = 0;
    for (const unsigned char first : TagFirstBytes(o)) {
        // A tag that begins a line end can match those that other tags put in.
        if (first == '\r' || first == '\n') return true;
        tagEnds += InLineText(first, o);  // a line end at most before each match
    }
    const std::int64_t wrapEnds = o.ReWrap ? InLineText(' ', o) : 0;  // a break after a blank
    // Positions go a line end past the text's end.
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max() - 4;
    const std::int64_t text = lineText + 2 * (tagEnds + wrapEnds), lines = 1 + 2 * lineEnds + tagEnds + wrapEnds;
    // Another quote character than the one counted may be anywhere.
    const std::int64_t depth = QuoteBytes(o) == quote_ ? std::max(lines_.MostQuotes, lines_.Quotes) : n;
    return columns > limit || text > limit || n + 2 * (tagEnds + wrapEnds) > limit || lines > limit ||
           AssemblyCanFail(o, text, lines, lineEnds + 1, depth);
}

std::optional<StreamPlan> PlanStream(const ConversionOptions& o, const std::optional<FusedTags>& tags,
                                     std::int64_t length) {
    // As the run's own bound has it: a character gives the line pass at most
    // this much, and the tag and rewrap passes at most three bytes of each
    // byte they take (a line end before it).
    const std::size_t perCharacter =
        static_cast<std::size_t>(std::max<std::int64_t>(4, o.TabToSpaces ? o.TabSpaces : 1));
    std::size_t longestTag = 0;
    if (tags)
        for (const FusedTags::Tag& tag : tags->Tags()) longestTag = std::max(longestTag, tag.bytes.size());
    // The tag scan keeps a tag's length before an anchor not yet sought and
    // two characters before each match not yet decided, a block beyond; on
    // the tags' own fronts, the lag of the last tag's front as well.
    const std::size_t tagKept = tags ? longestTag + 128 + (tags->Wavefront() ? TagWavefront::Lag(tags->Tags()) : 0) : 0;
    // The rewrap scanner keeps its window and a line's text below a step.
    const std::size_t wrapKept =
        o.ReWrap ? static_cast<std::size_t>(o.Zone) + 3 * static_cast<std::size_t>(RewrapScanner::Step) : 0;
    if (tagKept > KeptBudget || wrapKept > KeptBudget) return std::nullopt;
    StreamPlan plan;
    plan.Batch = std::min(std::max<std::size_t>(BatchOutput / perCharacter, 1024),
                          static_cast<std::size_t>(std::max<std::int64_t>(length, 1)));
    const std::size_t lineStep = plan.Batch * perCharacter;
    const std::size_t lineText = lineStep + (tags ? tagKept : wrapKept);
    const std::size_t taggedText = tags ? 3 * (lineStep + tagKept) + wrapKept : 0;
    plan.LineText = Room(lineText);
    plan.TaggedText = tags ? Room(taggedText) : 0;
    const std::size_t wrappedText = 3 * (tags ? taggedText : lineText);
    plan.WrappedText = o.ReWrap ? Room(wrappedText) : 0;
    plan.TidiedText = o.TidyEnds ? Room(o.ReWrap ? wrappedText : tags ? taggedText : lineText) : 0;
    return plan;
}

void StreamPasses(InputPieces& input, OutputPieces& output, const ConversionOptions& options,
                  const std::optional<FusedTags>& tags, const StreamPlan& plan, RunState& run,
                  ProgressObserver* progress, const Dictionary* dictionary) {
    const bool letters = options.KeepLetters;
    Window line, joined, tagged, wrapped, tidied;  // each pass's text
    RequestCapacity(line.text, plan.LineText);
    if (options.JoinHyphens) RequestCapacity(joined.text, plan.LineText);
    RequestCapacity(tagged.text, plan.TaggedText);
    RequestCapacity(wrapped.text, plan.WrappedText);
    RequestCapacity(tidied.text, plan.TidiedText);
    std::optional<HyphenJoinScanner> join;
    if (options.JoinHyphens) join.emplace(letters, dictionary, run);
    std::optional<TagScan> tagScan;
    if (tags) tagScan.emplace(*tags, run);
    std::optional<RewrapScanner> rewrap;
    std::optional<LetterRewrapScanner> letterRewrap;
    if (options.ReWrap && letters) letterRewrap.emplace(options.Zone, run);
    else if (options.ReWrap) rewrap.emplace(options.Zone, run);
    std::optional<TidyScanner> tidy;
    if (options.TidyEnds) tidy.emplace(run);

    // Out goes what no character crosses; the rest waits in its window.
    const auto put = [&](std::string_view text, bool last) {
        const std::size_t n = letters && !last ? WholeLetters(text) : text.size();
        if (n != 0) output.Put(text.substr(0, n));
        return n;
    };
    // Each pass takes what the pass before it gave; the last one's output goes out.
    const auto flow = [&](bool last) {
        Window* text = &line;
        const auto pass = [&](auto& scanner, Window& next) {
            ResultWriter out(next.text, false);
            text->Drop(scanner.Advance(text->text.Bytes(), text->from, last, out));
            out.Finish();
            text = &next;
        };
        if (join) pass(*join, joined);
        if (tagScan) pass(*tagScan, tagged);
        if (rewrap) pass(*rewrap, wrapped);
        if (letterRewrap) pass(*letterRewrap, wrapped);
        if (tidy) pass(*tidy, tidied);
        text->Drop(text->from + put(text->text.Bytes(), last));
    };
    LineFeed feed(options, run, progress, line.text);
    for (std::string_view piece = input.Next(); !piece.empty(); piece = input.Next()) {
        for (; !piece.empty(); piece.remove_prefix(std::min(piece.size(), plan.Batch))) {
            feed.Take(piece.substr(0, plan.Batch));
            flow(false);
        }
    }
    feed.Finish();
    flow(true);
}

}  // namespace linfuse
