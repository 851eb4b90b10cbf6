#include "HyphenJoin.h"

#include "CString.h"
#include "Dictionary.h"
#include "Letters.h"
#include "ResultWriter.h"
#include "Utf8.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace linfuse {
namespace {

constexpr char32_t SoftHyphen = 0xAD, Hyphen = 0x2010, FirstLigature = 0xFB00, LastLigature = 0xFB06;

// The ligatures' letters, by ICU's compatibility decomposition (without
// ICU's data a ligature would stay as it is).
std::string LigatureSpelling(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* const nfkd = unorm2_getNFKDInstance(&status);
    UChar wide[8];
    const int32_t n = U_SUCCESS(status) ? unorm2_getDecomposition(nfkd, static_cast<UChar32>(c), wide, 8, &status) : 0;
    char utf8[32];
    int32_t length = 0;
    if (n > 0) u_strToUTF8(utf8, sizeof utf8, &length, wide, n, &status);
    if (n > 0 && U_SUCCESS(status) && length > 0) return {utf8, static_cast<std::size_t>(length)};
    return {'\xEF', '\xAC', static_cast<char>(0x80 + (c - FirstLigature))};
}

const std::array<std::string, LastLigature - FirstLigature + 1>& LigatureLetters() {
    static const auto letters = [] {
        std::array<std::string, LastLigature - FirstLigature + 1> texts;
        for (char32_t c = FirstLigature; c <= LastLigature; ++c) texts[c - FirstLigature] = LigatureSpelling(c);
        return texts;
    }();
    return letters;
}

bool IsLigature(char32_t c) { return c >= FirstLigature && c <= LastLigature; }

class Joiner {
public:
    Joiner(std::span<char> text, bool letters, const Dictionary* dictionary)
        : text_(text), letters_(letters), dictionary_(dictionary) {}

    // Copies the text up to position end, dropping soft hyphens and
    // spelling out ligatures; but a soft hyphen just before a place stays
    // for the place to decide.
    void CopyTo(std::size_t end, bool place) {
        if (end <= read_) return;
        if (!letters_) {
            Move(end - read_);
            return;
        }
        while (read_ < end) {
            const Utf8Char c = At(read_);
            if (c.codePoint == SoftHyphen && !(place && read_ + c.length == end)) {
                read_ += c.length;
            } else if (IsLigature(c.codePoint)) {
                const std::string& spelled = LigatureLetters()[c.codePoint - FirstLigature];
                // The spelling is never longer than the ligature.
                std::copy(spelled.begin(), spelled.end(), text_.begin() + static_cast<std::ptrdiff_t>(write_));
                write_ += spelled.size();
                read_ += c.length;
            } else {
                Move(c.length);
            }
        }
    }

    // At the place of a line end deleted after a hyphen, all before it copied.
    void Decide(const HyphenEnd& end) {
        const std::size_t hyphen = HyphenStart();
        if (hyphen == 0 || !IsLetter(Before(hyphen))) return;
        const std::size_t next = read_ + (end.Padded ? 1 : 0);
        if (next >= text_.size()) return;
        const char32_t after = Spelled(next);
        if (!IsLetter(after)) return;
        read_ = next;  // the pad goes
        if (At(hyphen).codePoint == SoftHyphen || (IsLower(after) && Knows(hyphen, next))) write_ = hyphen;
    }

    std::size_t Finish() {
        CopyTo(text_.size(), false);
        return write_;
    }

private:
    Utf8Char At(std::size_t p) const {
        if (!letters_) return {static_cast<unsigned char>(text_[p]), 1, true};
        return ReadUtf8Char(reinterpret_cast<const unsigned char*>(text_.data()) + p, text_.size() - p);
    }

    void Move(std::size_t count) {
        if (write_ != read_)
            std::copy_n(text_.begin() + static_cast<std::ptrdiff_t>(read_), count,
                        text_.begin() + static_cast<std::ptrdiff_t>(write_));
        read_ += count;
        write_ += count;
    }

    // Where the hyphen that ends the text written so far starts; 0 for none
    // (a hyphen at the very start has no letter before it either).
    std::size_t HyphenStart() const {
        if (write_ == 0) return 0;
        if (text_[write_ - 1] == '-') return write_ - 1;
        if (!letters_) return 0;
        const char32_t c = Before(write_);
        if (c == Hyphen && write_ >= 3) return write_ - 3;
        if (c == SoftHyphen && write_ >= 2) return write_ - 2;
        return 0;
    }

    // The character of the written text that ends before position end.
    char32_t Before(std::size_t end) const {
        if (!letters_) return static_cast<unsigned char>(text_[end - 1]);
        return LetterBefore([this](std::int64_t i) { return text_[static_cast<std::size_t>(i)]; }, 0,
                            static_cast<std::int64_t>(end));
    }

    // The first letter of the character at p, a ligature spelled out.
    char32_t Spelled(std::size_t p) const {
        const char32_t c = At(p).codePoint;
        if (!IsLigature(c)) return c;
        const std::string& spelled = LigatureLetters()[c - FirstLigature];
        return ReadUtf8Char(reinterpret_cast<const unsigned char*>(spelled.data()), spelled.size()).codePoint;
    }

    bool IsLetter(char32_t c) const {
        if (!letters_ || c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return IsLigature(c) || u_isalpha(static_cast<UChar32>(c));
    }
    bool IsLower(char32_t c) const {
        if (!letters_ || c < 0x80) return c >= 'a' && c <= 'z';
        return u_islower(static_cast<UChar32>(c));
    }

    // Whether the dictionary knows the word that ends at the hyphen and goes
    // on at next, written as one.
    bool Knows(std::size_t hyphen, std::size_t next) const {
        if (!dictionary_) return false;
        std::size_t first = hyphen;
        while (first > 0 && IsLetter(Before(first))) first -= LetterLength(first);
        std::string word(text_.data() + first, hyphen - first);
        for (std::size_t p = next; p < text_.size();) {
            const Utf8Char c = At(p);
            if (c.codePoint == SoftHyphen && letters_) {
                p += c.length;
                continue;
            }
            if (!IsLetter(c.codePoint)) break;
            if (IsLigature(c.codePoint)) word += LigatureLetters()[c.codePoint - FirstLigature];
            else word.append(text_.data() + p, c.length);
            p += c.length;
        }
        return dictionary_->Knows(word);
    }

    // The bytes of the character that ends before position end.
    std::size_t LetterLength(std::size_t end) const {
        std::size_t from = end - 1;
        if (letters_)
            while (from > 0 && end - from < 4 && (static_cast<unsigned char>(text_[from]) & 0xC0) == 0x80) --from;
        return end - from;
    }

    std::span<char> text_;
    const bool letters_;
    const Dictionary* const dictionary_;
    std::size_t read_ = 0, write_ = 0;
};

}  // namespace

void JoinHyphens(CString& result, const std::vector<HyphenEnd>& ends, bool letters, const Dictionary* dictionary) {
    Joiner joiner(result.MutableBytes(), letters, dictionary);
    for (const HyphenEnd& end : ends) {
        joiner.CopyTo(static_cast<std::size_t>(end.At), true);
        joiner.Decide(end);
    }
    result.SetLength(static_cast<std::int32_t>(joiner.Finish()));
}

std::size_t HyphenJoinScanner::Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out) {
    TakeNotes(from, last);
    const std::size_t end = last ? from + text.size() : StretchEnd(text, from);
    if (end > from) Join(text.substr(0, end - from), from, out);
    // The note the line pass keeps open moves with the text its window keeps.
    if (!run_.HyphenEnds.empty()) run_.HyphenEnds.back().At -= static_cast<std::int32_t>(end - from);
    return end;
}

// The last note stays with the line pass while a blank line may still
// take it back, that is until the text's end or a character after it.
void HyphenJoinScanner::TakeNotes(std::size_t from, bool last) {
    std::vector<HyphenEnd>& ends = run_.HyphenEnds;
    const std::size_t open = !last && run_.Line.HyphenPending && !ends.empty() ? 1 : 0;
    for (std::size_t i = 0; i + open < ends.size(); ++i)
        notes_.push_back({from + static_cast<std::size_t>(ends[i].At), ends[i].Padded});
    ends.erase(ends.begin(), ends.end() - static_cast<std::ptrdiff_t>(open));
}

// Where the text can be cut: after a blank or a line end, which ends the
// word before any later hyphen, and past the letter after every earlier
// note, at which the word after its hyphen ends at the latest. The open
// note's hyphen, of three bytes at most, and the text after it wait.
std::size_t HyphenJoinScanner::StretchEnd(std::string_view text, std::size_t from) const {
    std::size_t limit = text.size();
    if (!run_.HyphenEnds.empty())
        limit = std::min(limit, std::max<std::size_t>(static_cast<std::size_t>(run_.HyphenEnds.back().At), 3) - 3);
    std::size_t before = notes_.size();  // the notes before this are those before the cut
    for (std::size_t p = limit; p > 0; --p) {
        const char c = text[p - 1];
        if (c != ' ' && c != '\r' && c != '\n') continue;
        while (before > 0 && notes_[before - 1].at >= from + p) --before;
        if (before == 0) return from + p;
        const Note& note = notes_[before - 1];
        if (from + p > note.at + (note.padded ? 1 : 0)) return from + p;
    }
    return from;
}

void HyphenJoinScanner::Join(std::string_view stretch, std::size_t from, ResultWriter& out) {
    ends_.clear();
    for (; !notes_.empty() && notes_.front().at < from + stretch.size(); notes_.pop_front())
        ends_.push_back({static_cast<std::int32_t>(notes_.front().at - from), notes_.front().padded});
    // Without letters only a note changes the text.
    if (ends_.empty() && !letters_) return out.Put(stretch);
    stretch_.SetBytes(stretch);
    JoinHyphens(stretch_, ends_, letters_, dictionary_);
    out.Put(stretch_.Bytes());
}

}  // namespace linfuse
