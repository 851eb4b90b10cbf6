#include "TidyPass.h"

#include "CString.h"
#include "Numbers.h"
#include "ResultWriter.h"

#include <cstring>

namespace linfuse {
namespace {

constexpr std::string_view LineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Step by step on the buffer's own operations: the reference.
void TidyLiteral(CString& source, CString& result, RunState& run) {
    HandOver(source, result, run.SizeEstimate, PassForm::Literal);
    std::int32_t heldEnds = 0, written = 0, start = 1;
    bool anyText = false;
    for (;;) {
        const std::int32_t end = source.Instr(LineEnd, start);
        std::int32_t last = (end == 0 ? source.Length() + 1 : end) - 1;
        while (last >= start && IsBlank(static_cast<char>(source.Char(last)))) --last;
        if (last >= start) {
            // A line with text: the line ends held before it were not the last.
            for (; heldEnds > 0; --heldEnds, ++written) result.Append(LineEnd);
            result.Append(source.Mid(start, last - start + 1));
            anyText = true;
        }
        if (end == 0) break;
        ++heldEnds;
        start = CheckedAdd(end, 2);
    }
    if (anyText) {
        result.Append(LineEnd);
        ++written;
    }
    run.LinesOut = 1 + written;
}

}  // namespace

void TidyPass(CString& source, CString& result, RunState& run, PassForm form) {
    if (form == PassForm::Literal) return TidyLiteral(source, result, run);
    HandOver(source, result, run.SizeEstimate, PassForm::Fast);
    ResultWriter out(result);
    TidyScanner(run).Advance(source.Bytes(), 0, true, out);
    out.Finish();
}

void TidyScanner::PutHeld(ResultWriter& out) {
    for (; heldEnds_ > 0; --heldEnds_) {
        out.Put(LineEnd);
        ++run_.LinesOut;
    }
    out.Put(heldBlanks_);
    heldBlanks_.clear();
}

std::size_t TidyScanner::Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out) {
    const std::size_t end = from + text.size();
    const char* const base = text.data() - from;  // base[offset] is the byte at that offset
    while (scanned_ < end) {
        const void* cr = std::memchr(base + scanned_, '\r', end - scanned_);
        const std::size_t stop = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - base) : end;
        std::size_t textEnd = stop;
        while (textEnd > scanned_ && IsBlank(base[textEnd - 1])) --textEnd;
        if (textEnd > scanned_) {
            PutHeld(out);
            out.Put(std::string_view(base + scanned_, textEnd - scanned_));
            anyText_ = true;
        }
        heldBlanks_.append(base + textEnd, stop - textEnd);
        scanned_ = stop;
        if (!cr) break;
        if (stop + 1 == end && !last) return stop;  // is it a line end? the next byte tells
        if (stop + 1 < end && base[stop + 1] == '\n') {
            // The blanks before a line end go; the line end waits for text after it.
            heldBlanks_.clear();
            ++heldEnds_;
            --run_.LinesOut;
            scanned_ = stop + 2;
        } else {
            // A CR on its own is text.
            PutHeld(out);
            out.Put("\r");
            anyText_ = true;
            scanned_ = stop + 1;
        }
    }
    if (last) {
        heldEnds_ = anyText_ ? 1 : 0;
        heldBlanks_.clear();
        PutHeld(out);
    }
    return scanned_;
}

}  // namespace linfuse
