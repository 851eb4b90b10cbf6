#include "SegmentPasses.h"

#include "CrScan.h"
#include "FastLinePass.h"
#include "HyphenJoin.h"
#include "Letters.h"
#include "LinePass.h"
#include "Numbers.h"
#include "RewrapPass.h"
#include "TagPass.h"

#include <algorithm>
#include <cstring>

namespace linfuse {
namespace {

constexpr std::string_view LineEnd = "\r\n";

// The columns of a level's prefix: its quote characters and one blank.
std::int32_t PrefixColumns(const MailSegment& part, const ConversionOptions& options) {
    if (part.Depth == 0) return 0;
    const std::int64_t quote = options.KeepLetters ? std::max(0, LetterColumns(*options.LeadCharacter())) : 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(quote * part.Depth + 1, options.Zone));
}

// The offset of the first line end at or after from in text, npos for none.
std::size_t FindLineEnd(CrScan& crs, std::string_view text, std::size_t from) {
    for (std::size_t cr = crs.Find(from); cr != std::string_view::npos; cr = crs.Find(cr + 1))
        if (cr + 1 < text.size() && text[cr + 1] == '\n') return cr;
    return std::string_view::npos;
}

bool KeepsBlankLines(ReturnMode mode) {
    return mode == ReturnMode::CrKeepAll || mode == ReturnMode::TwoCrTwoCr || mode == ReturnMode::CrZone;
}

}  // namespace

void ReportProgress(ProgressObserver* progress, std::int32_t& reported, std::int32_t upTo) {
    if (!progress) return;
    for (std::int32_t p = reported - reported % 100 + 100; p <= upTo; p += 100) progress->ProgressValue(p);
    reported = upTo;
}

// The rewrap pass lets the last piece of a line run one column past its
// window, so a level wraps one column inside the room its prefix leaves:
// no line is then wider than the Zone unless it holds one word. A Zone
// below 1 goes to the pass as it is, to fail there as without levels.
std::int32_t LevelZone(const MailSegment& part, const ConversionOptions& options) {
    if (options.Zone < 1) return options.Zone;
    return std::max(1, options.Zone - PrefixColumns(part, options) - 1);
}

// The rest of the options hold for the signature too.
ConversionOptions SignatureOptions(const ConversionOptions& options) {
    ConversionOptions signature = options;
    signature.Mode = ReturnMode::CrKeepAll;
    return signature;
}

void SegmentLinePass(std::string_view text, CString& out, const MailSegment& part, const ConversionOptions& options,
                     const ConversionOptions& signature, RunState& run, bool readAhead) {
    FastLinePass(text, out, part.Signature ? signature : options, run, nullptr, LineKernel::Widest, 0, readAhead);
}

void LinePasses(Segments& s, const ConversionOptions& options, RunState& run, ProgressObserver* progress, PassForm form,
                std::int32_t& reported) {
    const ConversionOptions signature = SignatureOptions(options);
    s.Texts.Clear();
    s.HyphenEndsAfter.clear();
    CString& out = s.Texts.Bytes();
    for (const MailSegment& part : s.Parts) {
        const ConversionOptions& own = part.Signature ? signature : options;
        run.Line = LineState{};
        if (form == PassForm::Fast) {
            SegmentLinePass(s.Mail.TextOf(part), out, part, options, signature, run, s.Mail.ReadableAfter(part));
        } else {
            s.Source.SetBytes(s.Mail.TextOf(part));
            LinePass(s.Source, out, own, run, nullptr, form);
        }
        s.Texts.Close();
        s.HyphenEndsAfter.push_back(run.HyphenEnds.size());
        ReportProgress(progress, reported, part.InputEnd);
    }
}

void RewrapPasses(Segments& s, const ConversionOptions& options, RunState& run, PassForm form) {
    s.Each(
        [&](std::size_t i, std::string_view text) {
            s.InOwnBuffers(text, [&] {
                s.Result.AppendBytes(LineEnd);
                RewrapPass(s.Source, s.Result, LevelZone(s.Parts[i], options), options.KeepLetters, run, form);
                s.Result.SetLength(s.Result.Length() - static_cast<std::int32_t>(LineEnd.size()));
            });
        },
        [&](std::size_t i, std::string_view) { return !s.Parts[i].Signature; });
}

void JoinPasses(Segments& s, const ConversionOptions& options, const RunState& run, const Dictionary* dictionary) {
    const auto firstEnd = [&](std::size_t i) { return i == 0 ? 0 : s.HyphenEndsAfter[i - 1]; };
    std::vector<HyphenEnd> ends;
    s.Each(
        [&](std::size_t i, std::string_view text) {
            ends.clear();
            for (std::size_t e = firstEnd(i); e < s.HyphenEndsAfter[i]; ++e)
                ends.push_back({run.HyphenEnds[e].At - s.Texts.Begin(i), run.HyphenEnds[e].Padded});
            s.Result.SetBytes(text);
            JoinHyphens(s.Result, ends, options.KeepLetters, dictionary);
            s.Next.Bytes().AppendBytes(s.Result.Bytes());
        },
        [&](std::size_t i, std::string_view) { return s.HyphenEndsAfter[i] != firstEnd(i); });
}

void TagPasses(Segments& s, const TagStage& tags) {
    const std::vector<char> can = tags.CanMatchEach(s.Texts.Bytes().Bytes(), s.Texts.Ends());
    s.Each(
        [&](std::size_t, std::string_view text) {
            if (!tags.Append(text, s.Next.Bytes())) s.InOwnBuffers(text, [&] { tags.Run(s.Source, s.Result); });
        },
        [&](std::size_t i, std::string_view) { return can[i] != 0; });
}

bool UsesTags(const ConversionOptions& options) { return options.UseTags && !options.Tags.empty(); }

void Assembly::Add(const MailSegment& part, std::string_view text, bool last, ReturnMode mode) {
    SetDepth(part.Depth);
    const std::string_view empty = std::string_view(prefix_).substr(0, emptyLength_);
    const bool closed = text.ends_with(LineEnd);
    if (closed) text.remove_suffix(LineEnd.size());
    const bool emptyLast = AddLines(text);
    // The blank lines that ended a level in the input end it in the
    // output, also where the return mode joined them into one line end.
    if (!last && part.EndsBlank && part.HasText && KeepsBlankLines(mode) && !emptyLast) {
        End();
        result_.AppendBytes(empty);
    }
    if (!last || closed) End();
}

void Assembly::AddEnded(const MailSegment& part, std::string_view text) {
    SetDepth(part.Depth);
    AddLines(text.substr(0, text.size() - LineEnd.size()));
    End();
}

bool Assembly::AddLines(std::string_view text) {
    const std::string_view empty = std::string_view(prefix_).substr(0, emptyLength_);
    // Without a prefix the lines go out as they are, all at once.
    const bool prefixed = !prefix_.empty();
    bool emptyLast = false;
    CrScan crs(text);
    for (std::size_t from = 0;;) {
        const std::size_t to = FindLineEnd(crs, text, from);
        const std::string_view line = text.substr(from, to == std::string_view::npos ? to : to - from);
        const bool ended = to != std::string_view::npos;
        if (prefixed) Append(line.empty() ? empty : std::string_view(prefix_), line, ended ? LineEnd : "");
        emptyLast = line.empty();
        if (!ended) break;
        lines_ = CheckedAdd(lines_, 1);
        from = to + LineEnd.size();
    }
    if (!prefixed) result_.AppendBytes(text);
    return emptyLast;
}

// The prefix of a level: its quote characters, and one blank after
// them where the line holds text.
void Assembly::SetDepth(std::int32_t depth) {
    if (depth == depth_) return;
    depth_ = depth;
    prefix_.clear();
    for (std::int32_t d = 0; d < depth; ++d) prefix_ += quote_;
    emptyLength_ = prefix_.size();
    if (depth != 0) prefix_ += ' ';
}

void Assembly::End() {
    result_.AppendBytes(LineEnd);
    lines_ = CheckedAdd(lines_, 1);
}

// A line's three pieces in one step; it fails where appending them one
// by one would, before the buffer grows.
void Assembly::Append(std::string_view prefix, std::string_view line, std::string_view end) {
    const std::size_t n = prefix.size() + line.size() + end.size();
    (void)CheckedAdd(result_.Length(), CheckedLength(n));
    char* to = result_.AppendRoom(n);
    for (const std::string_view piece : {prefix, line, end}) {
        std::memcpy(to, piece.data(), piece.size());
        to += piece.size();
    }
    result_.CommitAppend(static_cast<std::int32_t>(n));
}

}  // namespace linfuse
