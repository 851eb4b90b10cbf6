// linfuse-corpus: writes the benchmark mail corpus to standard output.

#include "MailCorpus.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: linfuse-corpus [--size=N[K|M|G]] [--eol=crlf|lf] [--seed=N] [--wrap=N] [--letters] [--hyphens]\n"
    "       linfuse-corpus --words=N\n"
    "Writes deterministic mail-like text of exactly N bytes to standard output\n"
    "(K, M, G are powers of 1024). Defaults: --size=52M --eol=crlf --seed=1 --wrap=72.\n"
    "--letters: about 10% of the words in other languages' letters, 1% CJK.\n"
    "--hyphens: a third of the long words that reach a line's end broken there with a hyphen.\n"
    "--words=N: the corpus's N commonest words instead, one a line (tags for a benchmark).\n";

int UsageError(std::string_view reason) {
    std::fprintf(stderr, "linfuse-corpus: %.*s\n%.*s", static_cast<int>(reason.size()), reason.data(),
                 static_cast<int>(kUsage.size()), kUsage.data());
    return 2;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
    linfuse::CorpusOptions options;
    options.Size = std::uint64_t{52} << 20;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&arg](std::string_view name) -> std::optional<std::string_view> {
            if (arg.substr(0, name.size()) != name) return std::nullopt;
            return arg.substr(name.size());
        };
        if (arg == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        } else if (const auto size = value("--size=")) {
            const auto parsed = linfuse::ParseCorpusSize(*size);
            if (!parsed) return UsageError("bad --size");
            options.Size = *parsed;
        } else if (const auto eol = value("--eol=")) {
            if (*eol == "crlf") options.LineEnd = linfuse::CorpusLineEnd::CrLf;
            else if (*eol == "lf") options.LineEnd = linfuse::CorpusLineEnd::Lf;
            else return UsageError("bad --eol");
        } else if (const auto seed = value("--seed=")) {
            if (!ParseNumber(*seed, options.Seed)) return UsageError("bad --seed");
        } else if (const auto words = value("--words=")) {
            std::size_t n = 0;
            if (!ParseNumber(*words, n) || n > linfuse::CorpusWords().size()) return UsageError("bad --words");
            for (const std::string_view word : linfuse::CorpusWords().first(n))
                std::printf("%.*s\n", static_cast<int>(word.size()), word.data());
            return 0;
        } else if (arg == "--letters") {
            options.Letters = true;
        } else if (arg == "--hyphens") {
            options.Hyphens = true;
        } else if (const auto wrap = value("--wrap=")) {
            if (!ParseNumber(*wrap, options.WrapColumn) || options.WrapColumn < 8)
                return UsageError("bad --wrap (at least 8)");
        } else {
            return UsageError("unknown argument");
        }
    }
    bool failed = false;
    linfuse::WriteMailCorpus(options, [&failed](std::string_view piece) {
        if (!failed && std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) failed = true;
    });
    if (failed || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "linfuse-corpus: write failed: %s\n", std::strerror(errno));
        return 3;
    }
    return 0;
}
