#include "MailCorpus.h"

#include <charconv>
#include <iterator>
#include <limits>

namespace linfuse {

namespace {

// clang-format off
constexpr std::string_view kWords[] = {
    "the",         "of",           "and",        "to",        "a",           "in",         "is",        "it",
    "you",         "that",         "he",         "was",       "for",         "on",         "are",       "with",
    "as",          "they",         "be",         "at",        "one",         "have",       "this",      "from",
    "or",          "had",          "by",         "hot",       "word",        "but",        "what",      "some",
    "we",          "can",          "out",        "other",     "were",        "all",        "there",     "when",
    "up",          "use",          "your",       "how",       "said",        "an",         "each",      "she",
    "which",       "do",           "their",      "time",      "if",          "will",       "way",       "about",
    "many",        "then",         "them",       "write",     "would",       "like",       "so",        "these",
    "her",         "long",         "make",       "thing",     "see",         "him",        "two",       "has",
    "look",        "more",         "day",        "could",     "go",          "come",       "did",       "number",
    "sound",       "no",           "most",       "people",    "my",          "over",       "know",      "water",
    "than",        "call",         "first",      "who",       "may",         "down",       "side",      "been",
    "now",         "find",         "meeting",    "project",   "budget",      "schedule",   "review",    "draft",
    "report",      "quarter",      "invoice",    "customer",  "contract",    "deadline",   "agenda",    "minutes",
    "proposal",    "attached",     "please",     "thanks",    "regards",     "tomorrow",   "yesterday", "afternoon",
    "morning",     "office",       "room",       "team",      "manager",     "question",   "answer",    "update",
    "version",     "release",      "server",     "network",   "printer",     "password",   "account",   "figures",
    "spreadsheet", "presentation", "conference", "travel",    "hotel",       "flight",     "lunch",     "dinner",
    "weekend",     "holiday",      "approval",   "signature", "changes",     "comments",   "feedback",  "suggestion",
    "problem",     "solution",     "issue",      "details",   "information", "discussion", "decision",  "department",
    "colleague",   "everyone",     "somebody",   "anything",  "important",   "urgent",     "possible",  "available",
    "necessary",   "different",    "following",  "previous",  "current",     "final",      "early",     "late",
    "soon",        "again",        "still",      "already",   "probably",    "certainly",  "really",    "quite",
    "very",        "just",         "also",       "only",      "even",        "well",       "back",      "through",
    "because",     "before",       "after",      "between",   "during",      "without",    "within",    "against",
    "should",      "must",         "might",      "shall",     "send",        "sent",       "forward",   "reply",
    "confirm",     "agree",        "discuss",    "arrange",   "prepare",     "expect",     "receive",   "understand"};

// clang-format off
constexpr std::string_view kForeignWords[] = {
    "café",      "naïve",   "résumé", "déjà",     "façade", "Müller", "Zürich", "größer",  "señor",  "über",
    "coöperate", "fiancée", "São",    "Ångström", "piñata", "crème",  "brûlée", "Øresund", "entrée", "jalapeño"};

// Words of mail in other languages, and typographic punctuation.
constexpr std::string_view kLetterWords[] = {
    "Grüße",  "für",         "Müller",  "Straße",  "schön",   "über",     "Änderung",    "völlig",       "déjà",
    "très",   "réunion",     "été",     "préféré", "garçon",  "à",        "où",          "naïve",        "niño",
    "mañana", "información", "está",    "São",     "coração", "Kraków",   "Wałęsa",      "źródło",       "żółw",
    "Dvořák", "příští",      "Øresund", "Ålborg",  "smörgås", "Привет",   "спасибо",     "встреча",      "отчёт",
    "Ελλάδα", "καλημέρα",    "don’t",   "it’s",    "let’s",   "“quoted”", "„Anführung“", "«guillemets»", "–",
    "—",      "…",           "5 €",     "£20",     "naïveté", "Zürich",   "İstanbul"};

constexpr std::string_view kCjkWords[] = {"日本語", "会議", "予算",   "報告書", "東京", "中文",         "项目",
                                          "会议室", "北京", "한국어", "회의",   "서울", "スケジュール", "テスト"};

constexpr std::string_view kFirstNames[] = {"Ann",   "Bob",   "Carol", "David", "Eve",   "Frank", "Grace",  "Henry",
                                            "Irene", "James", "Karen", "Louis", "Maria", "Nils",  "Olivia", "Peter"};

constexpr std::string_view kLastNames[] = {"Smith",  "Jones",   "Brown",  "Taylor", "Wilson", "Evans",
                                           "Thomas", "Roberts", "Walker", "Wright", "Baker",  "Hughes",
                                           "Green",  "Hall",    "Clarke", "Turner"};

constexpr std::string_view kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};

constexpr std::string_view kSignOffs[] = {"Regards,", "Thanks,", "Best,", "Cheers,"};

// splitmix64: tiny, fast and plenty for text that only has to look varied.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32); }
    std::uint32_t Between(std::uint32_t low, std::uint32_t high) { return low + Below(high - low + 1); }
    bool Percent(std::uint32_t p) { return Below(100) < p; }
    template <typename Array>
    std::string_view Pick(const Array& a) {
        return a[Below(static_cast<std::uint32_t>(std::size(a)))];
    }

private:
    std::uint64_t state_;
};

// Columns of a UTF-8 text: one per character, continuation bytes add none,
// and two for the three-byte characters from U+3000 up (CJK, Hangul).
int Columns(std::string_view text) {
    int n = 0;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        n += (b & 0xC0) != 0x80;
        n += b >= 0xE3 && b <= 0xED;
    }
    return n;
}

// Appends one mail of a thread after another to out.
class MailWriter {
public:
    MailWriter(const CorpusOptions& options, std::string& out)
        : rng_(options.Seed),
          eol_(options.LineEnd == CorpusLineEnd::CrLf ? "\r\n" : "\n"),
          wrap_(options.WrapColumn),
          letters_(options.Letters),
          hyphens_(options.Hyphens),
          out_(out) {}

    void Mail() {
        Header("");
        Eol();
        Paragraphs("", rng_.Between(1, 3));
        Eol();
        out_ += rng_.Pick(kSignOffs);
        Eol();
        out_ += rng_.Pick(kFirstNames);
        Eol();
        Eol();
        if (rng_.Percent(50)) {
            Separator("");
            Header("");
            Eol();
            Paragraphs("", rng_.Between(1, 2));
            Eol();
            Quoted("> ", rng_.Between(1, 3));
        } else {
            out_ += "On ";
            Date();
            out_ += ", ";
            Name();
            out_ += " wrote:";
            Eol();
            Quoted("> ", rng_.Between(1, 2));
            Blank("> ");
            Separator("> ");
            Header("> ");
            Blank("> ");
            Quoted("> > ", rng_.Between(1, 3));
        }
        Eol();
    }

private:
    void Eol() { out_ += eol_; }

    // A quoted blank line is its prefix without the trailing blank: ">", "> >".
    void Blank(std::string_view prefix) {
        out_ += prefix.substr(0, prefix.size() - (prefix.empty() ? 0 : 1));
        Eol();
    }

    void Name() {
        out_ += rng_.Pick(kFirstNames);
        out_ += ' ';
        out_ += rng_.Pick(kLastNames);
    }

    void Date() {
        out_ += rng_.Pick(kDays);
        out_ += ", ";
        out_ += rng_.Pick(kMonths);
        out_ += ' ';
        Number(rng_.Between(1, 28));
        out_ += ", ";
        Number(rng_.Between(2019, 2026));
    }

    void Number(std::uint32_t n) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out_.append(digits, end);
    }

    void Separator(std::string_view prefix) {
        out_ += prefix;
        out_ += rng_.Percent(50) ? "-----Original Message-----" : "----- Original Message -----";
        Eol();
    }

    void Header(std::string_view prefix) {
        out_ += prefix;
        out_ += "From: ";
        const std::string_view first = rng_.Pick(kFirstNames), last = rng_.Pick(kLastNames);
        out_ += first;
        out_ += ' ';
        out_ += last;
        out_ += " [mailto:";
        out_ += first;
        out_ += '.';
        out_ += last;
        out_ += "@example.com]";
        Eol();
        out_ += prefix;
        out_ += "Sent: ";
        Date();
        out_ += ' ';
        Number(rng_.Between(1, 12));
        out_ += rng_.Percent(50) ? ":15 AM" : ":40 PM";
        Eol();
        out_ += prefix;
        out_ += "To: ";
        Name();
        for (std::uint32_t n = rng_.Below(3); n > 0; --n) {
            out_ += "; ";
            Name();
        }
        Eol();
        if (rng_.Percent(40)) {
            out_ += prefix;
            out_ += "Cc: ";
            Name();
            Eol();
        }
        out_ += prefix;
        out_ += rng_.Percent(60) ? "Subject: RE: " : "Subject: ";
        Sentence(rng_.Between(2, 6));
        Eol();
    }

    // Paragraphs of one quote level, blank (or quoted blank) lines between.
    void Paragraphs(std::string_view prefix, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (i > 0) Blank(prefix);
            Paragraph(prefix);
        }
    }

    // "> " paragraphs, each followed by a level deeper now and then.
    void Quoted(std::string_view prefix, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (i > 0) Blank(prefix);
            Paragraph(prefix);
            if (prefix.size() == 2 && rng_.Percent(50)) {
                Blank(prefix);
                Paragraphs("> > ", rng_.Between(1, 2));
            }
        }
    }

    void Paragraph(std::string_view prefix) {
        const int start = static_cast<int>(prefix.size());
        int column = start;
        out_ += prefix;
        for (std::uint32_t s = rng_.Between(1, 5); s > 0; --s) {
            const std::uint32_t words = rng_.Between(5, 18);
            for (std::uint32_t w = 0; w < words; ++w) {
                Token token = NextToken(w == 0, w + 1 == words);
                if (column > start && column + 1 + token.Width > wrap_) {
                    token = Hyphenated(token, column);
                    Eol();
                    out_ += prefix;
                    column = start;
                }
                if (column > start) {
                    out_ += ' ';
                    ++column;
                }
                Put(token);
                column += token.Width;
            }
        }
        Eol();
    }

    // Words joined by blanks, for one-line texts.
    void Sentence(std::uint32_t words) {
        for (std::uint32_t w = 0; w < words; ++w) {
            if (w > 0) out_ += ' ';
            Put(NextToken(w == 0, false));
        }
    }

    struct Token {
        std::string_view Word;
        bool Capital;
        char Stop;  // trailing punctuation, or 0
        int Width;
    };

    Token NextToken(bool capital, bool last) {
        const std::string_view word = letters_          ? LetterWord()
                                      : rng_.Percent(3) ? rng_.Pick(kForeignWords)
                                                        : rng_.Pick(kWords);
        const bool foreign = !IsAsciiWord(word);
        Token token{word, capital, 0, 0};
        token.Width = foreign ? Columns(token.Word) : static_cast<int>(token.Word.size());
        if (last) token.Stop = rng_.Percent(85) ? '.' : '?';
        else if (rng_.Percent(6)) token.Stop = ',';
        token.Width += token.Stop != 0;
        return token;
    }

    void Put(const Token& token) {
        const char first = token.Word[0];
        if (token.Capital && first >= 'a' && first <= 'z') {
            out_ += static_cast<char>(first - 32);
            out_ += token.Word.substr(1);
        } else {
            out_ += token.Word;
        }
        if (token.Stop != 0) out_ += token.Stop;
    }

    // With Hyphens, maybe the start of a word that does not fit, and a
    // hyphen, at the end of the line; what is left of the word.
    Token Hyphenated(Token token, int column) {
        const int room = wrap_ - column - 2;  // after the blank, before the hyphen
        const bool breakable = hyphens_ && !token.Capital && token.Stop == 0 && token.Word.size() >= 6 &&
                               IsAsciiWord(token.Word) && room >= 3;
        if (!breakable || !rng_.Percent(33)) return token;
        const std::size_t head = std::min<std::size_t>(static_cast<std::size_t>(room), token.Word.size() - 3);
        out_ += ' ';
        out_ += token.Word.substr(0, head);
        out_ += '-';
        token.Word.remove_prefix(head);
        token.Width -= static_cast<int>(head);
        return token;
    }

    std::string_view LetterWord() {
        const std::uint32_t roll = rng_.Below(100);
        if (roll == 0) return rng_.Pick(kCjkWords);
        if (roll < 10) return rng_.Pick(kLetterWords);
        return rng_.Pick(kWords);
    }

    static bool IsAsciiWord(std::string_view word) {
        for (const char c : word)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    Rng rng_;
    std::string_view eol_;
    int wrap_;
    bool letters_;
    bool hyphens_;
    std::string& out_;
};

// Exactly `count` bytes that end the text: a short line of words, or blanks
// when there is no room for a line end.
void Filler(std::string& out, std::uint64_t count, std::string_view eol) {
    if (count < eol.size()) {
        out.append(count, ' ');
        return;
    }
    constexpr std::string_view kText = "the end of the thread ";
    const std::uint64_t words = count - eol.size();
    for (std::uint64_t i = 0; i < words; ++i) out += kText[i % kText.size()];
    if (words > 0 && out.back() == ' ') out.back() = '.';
    out += eol;
}

}  // namespace

void WriteMailCorpus(const CorpusOptions& options, const CorpusSink& sink) {
    constexpr std::size_t kChunk = 1 << 20;
    const std::string_view eol = options.LineEnd == CorpusLineEnd::CrLf ? "\r\n" : "\n";
    std::string buffer;
    buffer.reserve(kChunk + (64 << 10));
    MailWriter writer(options, buffer);
    std::uint64_t left = options.Size;
    while (left > 0) {
        while (buffer.size() < kChunk && buffer.size() < left) writer.Mail();
        if (buffer.size() < left) {
            sink(buffer);
            left -= buffer.size();
            buffer.clear();
            continue;
        }
        // The last piece ends at a whole line, topped up to the exact size.
        std::size_t cut = buffer.rfind('\n', static_cast<std::size_t>(left) - 1);
        cut = cut == std::string::npos ? 0 : cut + 1;
        buffer.resize(cut);
        Filler(buffer, left - cut, eol);
        sink(buffer);
        left = 0;
    }
}

std::string MakeMailCorpus(const CorpusOptions& options) {
    std::string text;
    text.reserve(static_cast<std::size_t>(options.Size));
    WriteMailCorpus(options, [&text](std::string_view piece) { text += piece; });
    return text;
}

std::span<const std::string_view> CorpusWords() { return kWords; }

std::optional<std::uint64_t> ParseCorpusSize(std::string_view text) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data() || number == 0) return std::nullopt;
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    int shift = 0;
    if (unit == "K" || unit == "k") shift = 10;
    else if (unit == "M" || unit == "m") shift = 20;
    else if (unit == "G" || unit == "g") shift = 30;
    else if (!unit.empty()) return std::nullopt;
    if (number > (std::numeric_limits<std::uint64_t>::max() >> shift)) return std::nullopt;
    return number << shift;
}

}  // namespace linfuse
