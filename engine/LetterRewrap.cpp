#include "LetterRewrap.h"

#include "ResultWriter.h"

#include <cstring>

namespace linfuse {

std::size_t LetterRewrapScanner::Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out) {
    text_ = text;
    from_ = from;
    out_ = &out;
    if (done_) return static_cast<std::size_t>(copyStart_ - 1);
    const LetterLines<LetterRewrapScanner> letters(*this);
    const std::int32_t length = Length();
    for (;;) {
        const std::int32_t seek = std::max(lineStart_, crSought_);
        const void* cr = nullptr;
        if (seek <= length) {
            const char* at = text.data() + (static_cast<std::size_t>(seek - 1) - from);
            cr = std::memchr(at, '\r', static_cast<std::size_t>(length - seek + 1));
        }
        if (!cr && !last) {
            crSought_ = CheckedAdd(length, 1);
            return static_cast<std::size_t>(copyStart_ - 1);
        }
        const auto crAt = [&] { return from + static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()); };
        const std::int32_t end =
            cr ? static_cast<std::int32_t>(crAt() + 1) : UnclosedLineEnd(letters, lineStart_, length);
        const LetterLine line{lineStart_, end, cr != nullptr};
        if (letters.Columns(line.start, line.end) > zone_)
            BreakLetterLine(*this, letters, line, copyStart_, zone_, run_);
        if (!line.closed) break;
        // The text up to the CR goes out with the next piece whenever it
        // goes; once there is much of it, now, so that it is not kept.
        if (end - copyStart_ >= (1 << 14)) {
            AppendPiece(copyStart_, end - copyStart_);
            copyStart_ = end;
        }
        lineStart_ = crSought_ = CheckedAdd(end, 2);  // past the CR LF
    }
    if (copyStart_ <= length) AppendPiece(copyStart_, length - copyStart_ + 1);
    copyStart_ = CheckedAdd(length, 1);
    done_ = true;
    return static_cast<std::size_t>(copyStart_ - 1);
}

void LetterRewrapScanner::AppendPiece(std::int32_t from, std::int32_t count) {
    if (count > 0) out_->Put(text_.substr(static_cast<std::size_t>(from - 1) - from_, static_cast<std::size_t>(count)));
}

void LetterRewrapScanner::AppendLineEnd() {
    out_->Put("\r\n");
    ++insertions_;
}

}  // namespace linfuse
