#include "CliStream.h"

#include "CliIo.h"
#include "CliText.h"

#include <new>
#include <string_view>

namespace linfuse::cli {
namespace {

// The result to a descriptor as OutgoingText::Result has it. With LF line
// ends a CR that ends a piece waits for the next one, whose LF would make
// the pair.
class DescriptorOutput : public OutputPieces {
public:
    DescriptorOutput(int fd, bool raw, bool letters, bool lf) : fd_(fd), raw_(raw), letters_(letters), lf_(lf) {}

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
            return errno_ == 0;
        });
    }

    const int fd_;
    const bool raw_, letters_, lf_;
    bool heldCr_ = false;
    bool wrote_ = false;
    int errno_ = 0;
};

}  // namespace

std::optional<StreamOutcome> StreamToDescriptor(ConversionEngine& engine, const CliOptions& options, InputPieces& input,
                                                std::int64_t length, int fd, const InputTally* tally) {
    DescriptorOutput output(fd, options.Raw, options.Controls.KeepLetters, options.Eol == LineEnd::Lf);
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
