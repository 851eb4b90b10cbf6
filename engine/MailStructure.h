#pragma once
// The structure of a mail that KeepQuotes and KeepLists keep: the input cut
// into segments, each a run of whole lines of one quote level that the
// passes may join among themselves and never with the lines of another
// segment. A segment begins at every change of quote depth and, with
// KeepLists, at every list item and at the signature.

#include "ConversionOptions.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace linfuse {

struct MailSegment {
    std::int32_t Depth = 0;  // quote characters in each line's prefix
    bool Signature = false;  // from a "-- " line to the end of its level
    // The segment's last line holds nothing but blanks, tabs and line
    // feeds: what separated it from the next one.
    bool EndsBlank = false;
    bool HasText = false;       // some line of it holds more than that
    std::int32_t InputEnd = 0;  // the input offset just past its last line
    // Its lines without their prefixes, each with its CR: a piece of the
    // mail's Text.
    std::size_t TextBegin = 0, TextEnd = 0;
};

struct MailParts {
    // Every segment's text, one after the other, at the start of the input's
    // buffer, whose Readable bytes may all be read.
    std::string_view Text;
    std::size_t Readable = 0;
    std::vector<MailSegment> Segments;
    static constexpr std::size_t ReadAhead = 64;
    std::string_view TextOf(const MailSegment& segment) const {
        return Text.substr(segment.TextBegin, segment.TextEnd - segment.TextBegin);
    }
    // Whether ReadAhead bytes after the segment's text may be read.
    bool ReadableAfter(const MailSegment& segment) const { return segment.TextEnd + ReadAhead <= Readable; }
};

struct QuotePrefix {
    std::int32_t Depth = 0;
    std::size_t Length = 0;  // up to and including its last quote character
};

// A line's leading run of quote characters, blanks and tabs; the line feed
// of the line end before it belongs to the run too, since the line pass
// drops it. Depth 0 and no length with an empty quote. letters: the line is
// UTF-8, where a byte that begins no well-formed character stands for its
// code-page character, which may be the quote character too.
QuotePrefix ReadQuotePrefix(std::string_view line, std::string_view quote, bool letters = false);

// The quote character as the run's bytes spell it: the lead character in
// the code page, or its UTF-8 with KeepLetters; empty when KeepQuotes is
// off or the lead character does not take effect.
std::string QuoteBytes(const ConversionOptions& options);

// Whether a run of these options goes segment by segment.
bool KeepsStructure(const ConversionOptions& options);

// Never empty: an empty text is one empty segment of depth 0. A last line
// that holds nothing but line feeds belongs to the segment before it. The
// prefixes are taken out of text in place (the mail's text only shrinks, so
// no copy of it is needed); what follows the segments' texts is left over.
MailParts SplitMail(std::span<char> text, const ConversionOptions& options);

// SplitMail on a text that arrives in pieces of whole lines: each piece's
// segments continue those of the pieces before it, as in the whole text.
class MailSplitter {
public:
    explicit MailSplitter(const ConversionOptions& options);

    // Splits lines into mail's segments, their texts going on from text +
    // kept, where the mail's text so far ends (its last segment may go
    // on); there is room for all of lines there. lines may lie in the same
    // buffer, from text + kept on. inputAt: the input offset of lines.
    // Without end the lines are whole, each with its CR; with end the line
    // after the last CR is the input's last. Leaves the mail's text's
    // length in kept.
    void Split(std::string_view lines, char* text, std::size_t& kept, std::int64_t inputAt, bool end, MailParts& mail);

private:
    std::string quote_;
    bool lists_, letters_;
    bool signature_ = false;  // the lines since the last "-- " line of this level are a signature
};

// Whether a line's text (after its prefix) begins with a list marker and a
// blank: "-", "*", "+", a bullet or an en dash, or one to three digits or one
// ASCII letter followed by "." or ")". letters: the text is UTF-8.
bool IsListItem(std::string_view line, bool letters);

}  // namespace linfuse
