#include "CliStream.h"

#include "CliIo.h"
#include "CliText.h"

#include <algorithm>
#include <string>
#include <utility>
#include <unistd.h>

namespace linfuse::cli {
namespace {

constexpr std::size_t Piece = std::size_t{1} << 18;

// --raw: the file's bytes as they are, read into one buffer piece by piece.
class ReadPieces : public InputPieces {
public:
    ReadPieces(int fd, std::size_t size) : fd_(fd), left_(size), buffer_(std::min(size, Piece), '\0') {}

    std::string_view Next() override {
        std::size_t got = 0;
        while (got < buffer_.size() && left_ > 0 && errno_ == 0) {
            const ssize_t n = read(fd_, buffer_.data() + got, std::min(buffer_.size() - got, left_));
            if (n > 0) {
                got += static_cast<std::size_t>(n);
                left_ -= static_cast<std::size_t>(n);
            } else if (n == 0) {
                left_ = 0;  // shorter than it was: what there is
            } else if (errno != EINTR) {
                errno_ = errno;
            }
        }
        return {buffer_.data(), got};
    }

    int Errno() const { return errno_; }

private:
    const int fd_;
    std::size_t left_;
    std::string buffer_;
    int errno_ = 0;
};

// Text mapped whole, in the pieces the whole text's conversion would give.
class TextPieces : public InputPieces {
public:
    explicit TextPieces(std::string_view file) : text_(file) {}

    std::string_view Next() override { return text_.Next(Piece); }
    std::int64_t Characters() const { return text_.Characters(); }

private:
    CodePagePieces text_;
};

// The result to standard output: as it stands, or decoded with the line ends
// asked for, a CR held back when a piece ends with one.
class StandardOutput : public OutputPieces {
public:
    StandardOutput(bool raw, bool lf) : raw_(raw), lf_(lf) {}

    void Put(std::string_view piece) override {
        if (raw_) return Write(OutgoingText::AsIs(piece));
        if (held_.empty() && piece.back() != '\r') return Write(OutgoingText::Decoded(piece, lf_));
        held_ += piece;
        if (held_.size() >= Piece) Flush(false);
    }

    int Finish() {
        Flush(true);
        return errno_;
    }

private:
    void Flush(bool last) {
        std::size_t n = held_.size();
        if (!last && n > 0 && held_[n - 1] == '\r') --n;  // its LF may come next
        Write(OutgoingText::Decoded(std::string_view(held_).substr(0, n), lf_));
        held_.erase(0, n);
    }

    // After a failed write the rest goes nowhere; the first failure is reported.
    void Write(const OutgoingText& text) {
        if (errno_ == 0) errno_ = WriteAll(STDOUT_FILENO, text).Errno;
    }

    const bool raw_, lf_;
    std::string held_;
    int errno_ = 0;
};

std::optional<StreamOutcome> StreamText(ConversionEngine& engine, const CliOptions& options, std::string_view file) {
    TextPieces input(file);
    StandardOutput output(false, options.Eol == LineEnd::Lf);
    const std::optional<RunResult> run = engine.RunStream(input.Characters(), input, output, options.Controls);
    if (!run) return std::nullopt;
    return StreamOutcome{*run, 0, output.Finish()};
}

}  // namespace

std::optional<StreamOutcome> StreamFileToStandardOutput(ConversionEngine& engine, const CliOptions& options) {
    if (!options.Raw) {
        MappedFile file;
        if (!MapRegularFile(options.InputPath, file)) return std::nullopt;
        std::optional<StreamOutcome> outcome = StreamText(engine, options, file.Bytes());
        // Read to the end, as reading it would have left standard input.
        if (outcome && !options.InputPath) lseek(STDIN_FILENO, 0, SEEK_END);
        return outcome;
    }
    RegularFile file;
    if (!OpenRegularFile(options.InputPath, file)) return std::nullopt;
    ReadPieces input(file.Descriptor(), file.Size());
    StandardOutput output(true, false);
    const std::optional<RunResult> run =
        engine.RunStream(static_cast<std::int64_t>(file.Size()), input, output, options.Controls);
    if (!run) return std::nullopt;
    return StreamOutcome{*run, input.Errno(), output.Finish()};
}

}  // namespace linfuse::cli
