#include "RewrapPass.h"

#include "Failure.h"
#include "LetterRewrap.h"
#include "PassText.h"
#include "ResultWriter.h"
#include "RewrapScanner.h"

namespace linfuse {
namespace {

void CheckZone(const CString& text, std::int32_t zone) {
    // A negative window is refused by the buffer itself; an empty one has no
    // last blank to look for.
    if (zone < 0) (void)text.Mid(1, zone);
    if (zone < 1) throw Failure::Platform(InvalidCall);
}

struct Line {
    std::int32_t start;  // after a break: the rest's second character
    std::int32_t end;    // its CR; L - 1 for a last line no CR closes
    bool closed;
};

// Breaks one line of more than zone characters, copying it up to its CR.
template <typename Text>
void BreakLine(Text& text, Line line, std::int32_t& copyStart, std::int32_t zone, RunState& run) {
    do {
        std::int32_t k = text.LastBlank(line.start, zone);
        if (k == 0) {
            // No blank in the window: break after the first word instead.
            k = text.FirstBlank(line.start, line.end);
            // A blank right before the CR would only gain an empty line.
            if (k == 0 || (line.closed && CheckedAdd(line.start, k) == line.end)) break;
        }
        const std::int32_t breakAt = CheckedAdd(line.start, k);
        text.AppendPiece(copyStart, breakAt - copyStart);  // ends with the blank
        InsertLineEnd(text, run);
        copyStart = breakAt;
        line.start = CheckedAdd(breakAt, 1);
    } while (CheckedSub(line.end, line.start) > zone);
    text.AppendPiece(copyStart, line.end - copyStart);
    copyStart = line.end;
}

template <typename Text>
void Rewrap(Text text, std::int32_t zone, RunState& run) {
    text.HandOver(run.SizeEstimate);
    const std::int32_t length = text.Length();
    std::int32_t lineStart = 1, copyStart = 1;
    do {
        const std::int32_t cr = text.FindReturn(lineStart);
        const Line line{lineStart, cr != 0 ? cr : CheckedSub(length, 1), cr != 0};
        if (CheckedSub(line.end, line.start) > zone) BreakLine(text, line, copyStart, zone, run);
        lineStart = CheckedAdd(line.end, 2);  // past the CR LF
    } while (CheckedSub(length, lineStart) > zone);
    text.AppendRest(copyStart);
}

// With KeepLetters (LetterRewrap.h), line by line.
template <typename Text>
void RewrapLetters(Text text, std::int32_t zone, RunState& run) {
    text.HandOver(run.SizeEstimate);
    const LetterLines<Text> letters(text);
    const std::int32_t length = text.Length();
    std::int32_t lineStart = 1, copyStart = 1;
    for (;;) {
        const std::int32_t cr = text.FindReturn(lineStart);
        const LetterLine line{lineStart, cr != 0 ? cr : UnclosedLineEnd(letters, lineStart, length), cr != 0};
        if (letters.Columns(line.start, line.end) > zone) BreakLetterLine(text, letters, line, copyStart, zone, run);
        if (!line.closed) break;
        lineStart = CheckedAdd(line.end, 2);  // past the CR LF
    }
    text.AppendRest(copyStart);
}

template <typename Scanner>
void Scan(CString& source, CString& result, std::int32_t zone, RunState& run) {
    HandOver(source, result, run.SizeEstimate, PassForm::Fast);
    ResultWriter out(result);
    Scanner scanner(zone, run);
    scanner.Advance(source.Bytes(), 0, true, out);
    out.Finish();
    // The capacity request of the inserted line ends, made once.
    if (scanner.Insertions() != 0) RequestCapacity(result, run.SizeEstimate);
}

}  // namespace

void RewrapPass(CString& source, CString& result, std::int32_t zone, bool letters, RunState& run, PassForm form) {
    CheckZone(result, zone);
    if (form == PassForm::Literal) {
        if (letters) return RewrapLetters(LiteralText(source, result), zone, run);
        return Rewrap(LiteralText(source, result), zone, run);
    }
    if (letters) return Scan<LetterRewrapScanner>(source, result, zone, run);
    Scan<RewrapScanner>(source, result, zone, run);
}

}  // namespace linfuse
