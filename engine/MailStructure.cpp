#include "MailStructure.h"

#include "CodePageChart.h"
#include "CrScan.h"
#include "Utf8.h"

#include <cstring>

namespace linfuse {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// By hand: a line's blanks are few, and the library's search of a set of
// characters calls memchr for each of them.
std::string_view SkipBlanks(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    return line.substr(first);
}

// text: a line's text after its blanks.
bool IsSignatureText(std::string_view text) { return text == "--" || text == "-- "; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The bytes of the marker that text begins with, 0 when it begins with none.
[[gnu::always_inline]] inline std::size_t MarkerLength(std::string_view text, bool letters) {
    if (text.empty()) return 0;
    const char c = text[0];
    if (c == '-' || c == '*' || c == '+') return 1;
    if (static_cast<unsigned char>(c) >= 0x80) {
        // The bullet and the en dash: in the code page, or with KeepLetters a
        // byte that is no UTF-8 and so stands for its code-page character.
        static const int bullets[] = {ByteOfCharacter(U'\u2022'), ByteOfCharacter(U'\u2013')};
        for (const int bullet : bullets)
            if (static_cast<unsigned char>(c) == bullet) return 1;
        for (const std::string_view utf8 : {"\u2022", "\u2013"})
            if (letters && text.starts_with(utf8)) return utf8.size();
        return 0;
    }
    std::size_t n = 0;
    while (n < text.size() && n < 3 && IsDigit(text[n])) ++n;
    if (n == 0 && IsAsciiLetter(c)) n = 1;
    if (n == 0 || n >= text.size() || (text[n] != '.' && text[n] != ')')) return 0;
    return n + 1;
}

}  // namespace

QuotePrefix ReadQuotePrefix(std::string_view line, std::string_view quote, bool letters) {
    QuotePrefix prefix;
    if (quote.empty()) return prefix;
    if (quote.size() == 1) {
        // Every line is read: one character is compared as a character.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == quote[0]) {
                ++prefix.Depth;
                prefix.Length = i + 1;
            } else if (!IsBlank(line[i])) {
                break;
            }
        }
        return prefix;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    // The quote character's code-page byte, where a byte alone can stand for it.
    const int single =
        letters && quote.size() > 1
            ? ByteOfCharacter(
                  ReadUtf8Char(reinterpret_cast<const unsigned char*>(quote.data()), quote.size()).codePoint)
            : -1;
    for (std::size_t i = 0; i < line.size();) {
        const bool lone = single >= 0 && bytes[i] == single && !ReadUtf8Char(bytes + i, line.size() - i).valid;
        if (IsBlank(line[i])) {
            ++i;
        } else if (line.substr(i).starts_with(quote) || lone) {
            ++prefix.Depth;
            i += lone ? 1 : quote.size();
            prefix.Length = i;
        } else {
            break;
        }
    }
    return prefix;
}

std::string QuoteBytes(const ConversionOptions& options) {
    if (!options.KeepQuotes) return {};
    const std::optional<char32_t> lead = options.LeadCharacter();
    if (!lead) return {};
    if (!options.KeepLetters) return std::string(1, static_cast<char>(*lead));
    char utf8[4];
    return std::string(utf8, EncodeUtf8(*lead, utf8));
}

bool KeepsStructure(const ConversionOptions& options) { return options.KeepLists || !QuoteBytes(options).empty(); }

namespace {

// text: a line's text after its blanks.
bool IsListItemText(std::string_view text, bool letters) {
    const std::size_t n = MarkerLength(text, letters);
    return n != 0 && n < text.size() && (text[n] == ' ' || text[n] == '\t');
}

}  // namespace

bool IsListItem(std::string_view line, bool letters) { return IsListItemText(SkipBlanks(line), letters); }

MailSplitter::MailSplitter(const ConversionOptions& options)
    : quote_(QuoteBytes(options)), lists_(options.KeepLists), letters_(options.KeepLetters) {}

void MailSplitter::Split(std::string_view lines, char* to, std::size_t& kept, std::int64_t inputAt, bool end,
                         MailParts& mail) {
    std::vector<MailSegment>& segments = mail.Segments;
    // The texts of the lines read go behind the text before them, a run of
    // lines without prefixes in one copy. Where the lines lie in the text's
    // buffer, the copy never passes the line being read, so every line is
    // read before anything is written over it.
    const char* copyFrom = lines.data();
    std::size_t copied = kept, pending = 0;
    const auto flush = [&] {
        if (pending != 0 && copyFrom != to + copied) std::memmove(to + copied, copyFrom, pending);
        copied += pending;
        pending = 0;
    };
    const auto add = [&](MailSegment& segment, std::string_view body, std::size_t lineEnd) {
        if (body.data() != copyFrom + pending) {
            flush();
            copyFrom = body.data();
        }
        pending += body.size();
        kept += body.size();
        segment.TextEnd = kept;
        segment.InputEnd = static_cast<std::int32_t>(inputAt + static_cast<std::int64_t>(lineEnd));
    };
    // A quote of one byte (or none) is read as ReadQuotePrefix reads it, in
    // the same reading that finds where the line's words begin: the run of
    // quote characters and blanks ends at the first of them.
    const int quoteByte = quote_.size() == 1 ? static_cast<unsigned char>(quote_[0]) : quote_.empty() ? -1 : -2;
    CrScan crs(lines);
    for (std::size_t at = 0; end || at < lines.size();) {
        const std::size_t cr = crs.Find(at);
        const bool lastLine = cr == std::string_view::npos;
        const std::size_t lineEnd = lastLine ? lines.size() : cr + 1;
        const std::string_view line = lines.substr(at, lineEnd - at);
        const std::size_t contentEnd = lastLine ? line.size() : line.size() - 1;
        QuotePrefix prefix;
        std::string_view words;
        if (quoteByte >= -1) {
            std::size_t i = 0;
            for (; i < line.size(); ++i) {
                if (static_cast<unsigned char>(line[i]) == quoteByte) {
                    ++prefix.Depth;
                    prefix.Length = i + 1;
                } else if (!IsBlank(line[i])) {
                    break;
                }
            }
            words = line.substr(i, contentEnd - i);
        } else {
            prefix = ReadQuotePrefix(line, quote_, letters_);
            words = SkipBlanks(line.substr(prefix.Length, contentEnd - prefix.Length));
        }
        const std::string_view body = line.substr(prefix.Length);
        if (lastLine && !segments.empty() && body.find_first_not_of('\n') == std::string_view::npos) {
            add(segments.back(), body, lineEnd);
            break;
        }
        bool starts = segments.empty() || prefix.Depth != segments.back().Depth;
        if (starts) signature_ = false;
        if (lists_ && !signature_) {
            signature_ = IsSignatureText(words);
            starts = starts || signature_ || IsListItemText(words, letters_);
        }
        if (starts) {
            segments.emplace_back();
            segments.back().Depth = prefix.Depth;
            segments.back().Signature = signature_;
            segments.back().TextBegin = kept;
        }
        MailSegment& segment = segments.back();
        const bool blank = words.empty();
        segment.EndsBlank = blank;
        segment.HasText = segment.HasText || !blank;
        add(segment, body, lineEnd);
        if (lastLine) break;
        at = lineEnd;
    }
    flush();
    mail.Text = std::string_view(to, kept);
}

MailParts SplitMail(std::span<char> buffer, const ConversionOptions& options) {
    MailParts mail;
    mail.Readable = buffer.size();
    std::size_t kept = 0;
    MailSplitter(options).Split(std::string_view(buffer.data(), buffer.size()), buffer.data(), kept, 0, true, mail);
    return mail;
}

}  // namespace linfuse
