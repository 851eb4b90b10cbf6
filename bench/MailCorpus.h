#pragma once
// A deterministic generator of mail-like text for the benchmarks: threads of
// replies with header blocks, "> " and "> > " quoted paragraphs hard-wrapped at
// a column, quoted blank lines between them and a sprinkling of non-ASCII
// words in UTF-8 (or, for Letters, mail of many languages). The same
// options always give the same bytes.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace linfuse {

enum class CorpusLineEnd { CrLf, Lf };

struct CorpusOptions {
    std::uint64_t Size = 1 << 20;  // exact number of bytes produced
    CorpusLineEnd LineEnd = CorpusLineEnd::CrLf;
    std::uint64_t Seed = 1;
    int WrapColumn = 72;  // quoted and reply lines never exceed it
    // About 10 % of the words hold letters beyond ASCII, of European
    // languages and Cyrillic, with typographic quotes and dashes, and 1 % are
    // CJK; without it 3 % are accented Latin words.
    bool Letters = false;
    // A third of the long words that do not fit at a line's end are broken
    // there with a hyphen, as text copied out of a typeset page has them.
    bool Hyphens = false;
};

// Receives the text in pieces of about a megabyte, in order.
using CorpusSink = std::function<void(std::string_view)>;

void WriteMailCorpus(const CorpusOptions& options, const CorpusSink& sink);
std::string MakeMailCorpus(const CorpusOptions& options);

// The words the corpus's prose is made of, the commonest English words first.
std::span<const std::string_view> CorpusWords();

// "52M", "1G", "640K", "1000" (K, M and G are powers of 1024); nullopt for
// anything else, zero included.
std::optional<std::uint64_t> ParseCorpusSize(std::string_view text);

}  // namespace linfuse
