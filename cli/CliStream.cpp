#include "CliStream.h"

#include "CliIo.h"
#include "CliText.h"

#include <fcntl.h>
#include <new>
#include <string_view>

namespace linfuse::cli {
namespace {

// The result to a descriptor as OutgoingText::Result has it. With LF line
// ends a CR that ends a piece waits for the next one, whose LF would make
// the pair.
class DescriptorOutput : public OutputPieces {
public:
    DescriptorOutput(int fd, bool durable, bool raw, bool letters, bool lf)
        : fd_(fd), durable_(durable), raw_(raw), letters_(letters), lf_(lf) {}

    void Put(std::string_view piece) override {
        if (raw_ || !lf_) return Write(OutgoingText::Result(piece, raw_, letters_, lf_));
        if (heldCr_ && !piece.empty()) {
            heldCr_ = false;
            const bool pair = piece.front() == '\n';
            Write(OutgoingText::AsIs(pair ? "\n" : "\r"));
            if (pair) piece.remove_prefix(1);
        }
        if (!piece.empty() && piece.back() == '\r') {
            heldCr_ = true;
            piece.remove_suffix(1);
        }
        Write(OutgoingText::Result(piece, false, letters_, true));
    }

    // The first write that failed, 0 for none.
    int Finish() {
        if (heldCr_) Write(OutgoingText::AsIs("\r"));
        heldCr_ = false;
        return errno_;
    }

    bool Wrote() const { return wrote_; }

private:
    // After a failed write the rest goes nowhere; the first failure is reported.
    void Write(const OutgoingText& text) {
        if (errno_ != 0) return;
        text.ForEachPiece([&](std::string_view bytes) {
            wrote_ = true;
            errno_ = WriteAll(fd_, bytes).Errno;
            written_ += bytes.size();
            StartWriteback();
            return errno_ == 0;
        });
    }

    // Into -o's temporary file, which is synced before it replaces the
    // file: the disk is sent each stretch as it fills, so that the sync at
    // the end has little left to wait for.
    void StartWriteback() {
        if (!durable_ || written_ - sent_ < writebackStretch) return;
        sync_file_range(fd_, static_cast<off_t>(sent_), static_cast<off_t>(written_ - sent_), SYNC_FILE_RANGE_WRITE);
        sent_ = written_;
    }

    static constexpr std::size_t writebackStretch = std::size_t{8} << 20;
    const int fd_;
    const bool durable_;
    std::size_t written_ = 0, sent_ = 0;
    const bool raw_, letters_, lf_;
    bool heldCr_ = false;
    bool wrote_ = false;
    int errno_ = 0;
};

}  // namespace

std::optional<StreamOutcome> StreamToDescriptor(ConversionEngine& engine, const CliOptions& options, InputPieces& input,
                                                std::int64_t length, int fd, const InputTally* tally) {
    DescriptorOutput output(fd, options.Output == OutputKind::Replace, options.Raw, options.Controls.KeepLetters,
                            options.Eol == LineEnd::Lf);
    std::optional<RunResult> run;
    try {
        run = engine.RunStream(length, input, output, options.Controls, nullptr, tally);
    } catch (const std::bad_alloc&) {
        // Only while the run is set up (the run reports what fails in it):
        // nothing has left, and the whole way may still do.
        return std::nullopt;
    }
    if (!run) return std::nullopt;
    const int writeErrno = output.Finish();
    return StreamOutcome{*run, writeErrno, output.Wrote()};
}

}  // namespace linfuse::cli
