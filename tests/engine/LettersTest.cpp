// Keep All Letters: real text through whole runs in both forms and in
// pieces that cut its characters, and the count of letters a run without
// the option drops.
#include "EngineTestSupport.h"

#include "Letters.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace linfuse::test {
namespace {

std::vector<TagItem> Checked(std::vector<std::string> texts) {
    std::vector<TagItem> tags;
    for (std::string& text : texts) tags.push_back({std::move(text), true});
    return tags;
}

struct LetterCase {
    const char* Name;
    Options Controls;
    std::string Input;   // UTF-8
    std::string Output;  // UTF-8
    std::int32_t LinesIn;
    std::int32_t LinesOut;
};

const Options QuotedMail = Options().Paragraphs().Pad().Collapse().TrimSpaces().TrimLead(">").Letters();
const Options Kept = Options().Letters();

const LetterCase RealText[] = {
    {"German", QuotedMail, "> Hallo J\u00FCrgen, das Caf\u00E9 kostet 5 \u20AC.\r\n> Gr\u00FC\u00DFe\r\n",
     "Hallo J\u00FCrgen, das Caf\u00E9 kostet 5 \u20AC. Gr\u00FC\u00DFe ", 3, 1},
    {"French with no-break spaces", Kept, "\u00AB\u00A0\u00C7a marche\u00A0\u00BB, dit-il. O\u00F9\u00A0?\r\n",
     "\u00AB\u00A0\u00C7a marche\u00A0\u00BB, dit-il. O\u00F9\u00A0?\r\n", 2, 2},
    {"typographic quotes and dashes", Kept,
     "I don\u2019t think it\u2019s ready \u2013 let\u2019s wait\u2026 \u201Cok\u201D\r\n",
     "I don\u2019t think it\u2019s ready \u2013 let\u2019s wait\u2026 \u201Cok\u201D\r\n", 2, 2},
    {"Cyrillic and Polish", QuotedMail,
     "> \u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440!\r\n> Wa\u0142\u0119sa\r\n",
     "\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440! Wa\u0142\u0119sa ", 3, 1},
    {"CJK words rewrapped in columns", Kept.Wrap("8"),
     "\u65E5\u672C\u8A9E \u4E2D\u6587 \uD55C\uAD6D\uC5B4 \u30C6\u30B9\u30C8\r\n",
     "\u65E5\u672C\u8A9E \r\n\u4E2D\u6587 \r\n\uD55C\uAD6D\uC5B4 \r\n\u30C6\u30B9\u30C8\r\n", 2, 5},
    {"CJK line over the zone loses its end", Kept.InZone("10").Pad(),
     "\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\r\n\u77ED\u3044\r\n",  // 12 columns, then 4
     "\u65E5\u672C\u8A9E\u306E\u30C6\u30AD \u77ED\u3044\r\n", 3, 2},
    {"CJK line of exactly the zone keeps its end", Kept.InZone("10").Pad(), "\u65E5\u672C\u8A9E\u306E\u30C6\r\nx\r\n",
     "\u65E5\u672C\u8A9E\u306E\u30C6\r\nx\r\n", 3, 3},
    {"combining marks take no column", Kept.InZone("4").Pad(), "Cafe\u0301\r\nx\r\n", "Cafe\u0301\r\nx\r\n", 3, 3},
    {"a blank that a mark follows is no break point", Kept.Wrap("3"), "ab \u0301cd ef\r\n", "ab \u0301cd \r\nef\r\n", 2,
     3},
    {"emoji joined by U+200D", Kept.InZone("4").Pad(), "\U0001F469\u200D\U0001F4BB\r\nok\r\n",
     "\U0001F469\u200D\U0001F4BB\r\nok\r\n", 3, 3},
    {"no break at a no-break space", Kept.Wrap("5"), "aaa\u00A0bbb ccc\r\n", "aaa\u00A0bbb \r\nccc\r\n", 2, 3},
    {"the Unicode spaces are printable", Kept.Wrap("3").TrimSpaces().Collapse(), "\u2002ab\u2002\u2002cd ef\r\n",
     "\u2002ab\u2002\u2002cd \r\nef\r\n", 2, 3},
    {"a no-break space is not trimmed", Kept.TrimSpaces(), "  \u00A0x\r\n", "\u00A0x\r\n", 2, 2},
    {"ideographic space is printable and wide", Kept.InZone("3").Pad(), "\u3000ab\r\nc\r\n", "\u3000ab c\r\n", 3, 2},
    {"tab after wide characters", Kept.TabsToSpaces().Tabs("4"), "\u65E5\u672C\tx\r\n\u65E5\tx\r\n",
     "\u65E5\u672C    x\r\n\u65E5  x\r\n", 3, 3},
    {"tab stop of a wide line end", Kept.InZone("8").TrimTabs().Pad(), "\u65E5\u672C\u8A9E\t\r\nx\r\n",
     "\u65E5\u672C\u8A9E\t\r\nx\r\n", 3, 3},
    {"control characters above tilde drop", Kept, "a\u0085b\u009Fc\x7F\r\n", "abc\r\n", 2, 2},
    {"lead character beyond ASCII", Kept.TrimSpaces().TrimLead("\u00BB"), "\u00BB \u00BB Text\r\n", "Text\r\n", 2, 2},
    {"German header tags", Kept.Delete().Pad().WithTags(Checked({"Betreff:", "Von:", "An:"})),
     "Von: J\u00FCrgen\r\nAn: Ren\u00E9e\r\nBetreff: Gr\u00FC\u00DFe\r\n",
     "Von: J\u00FCrgen \r\nAn: Ren\u00E9e \r\nBetreff: Gr\u00FC\u00DFe ", 4, 3},
    {"French header tags beyond ASCII",
     Kept.Delete().Pad().WithTags(Checked({"\u00C0\u00A0:", "De\u00A0:", "Objet\u00A0:"})),
     "De\u00A0: Anne\r\n\u00C0\u00A0: Bob\r\nObjet\u00A0: R\u00E9union\r\n",
     "De\u00A0: Anne \r\n\u00C0\u00A0: Bob \r\nObjet\u00A0: R\u00E9union ", 4, 3},
    {"separator tag", Kept.Delete().Pad().WithTags(Checked({"-----Urspr\u00FCngliche Nachricht-----"})),
     "Gr\u00FC\u00DFe\r\n-----Urspr\u00FCngliche Nachricht-----\r\n",
     "Gr\u00FC\u00DFe \r\n-----Urspr\u00FCngliche Nachricht----- ", 3, 2},
    {"tag after one character beyond ASCII", Kept.WithTags(Checked({"From:"})), "\u00E9From: x", "\u00E9From: x", 1, 1},
    {"tag after two characters", Kept.WithTags(Checked({"From:"})), "\u00E9eFrom: x", "\u00E9e\r\nFrom: x", 1, 2},
    {"tag that would split an emoji sequence", Kept.WithTags(Checked({"\U0001F4BB"})), "ab \U0001F469\u200D\U0001F4BB",
     "ab \U0001F469\u200D\U0001F4BB", 1, 1},
    {"tag that starts an emoji sequence", Kept.WithTags(Checked({"\U0001F469"})), "ab \U0001F469\u200D\U0001F4BB",
     "ab \r\n\U0001F469\u200D\U0001F4BB", 1, 2},
    {"tag that would part a letter from its mark", Kept.WithTags(Checked({"\u0301x"})), "abe\u0301x", "abe\u0301x", 1,
     1},
    {"tags match exact code points", Kept.WithTags(Checked({"Caf\u00E9"})), "le Cafe\u0301 Caf\u00E9",
     "le Cafe\u0301 \r\nCaf\u00E9", 1, 2},
};

// Bytes that are not UTF-8 are read one at a time as the code page's.
const LetterCase Bytes[] = {
    {"code-page bytes", Kept, "caf\xE9 \x80 \x93ok\x94\r\n", "caf\u00E9 \u20AC \u201Cok\u201D\r\n", 2, 2},
    {"a cut sequence and what follows it", Kept,
     "a\xE2\x82"
     "b\xF0\x9F\r\n",
     "a\u00E2\u201Ab\u00F0\u0178\r\n", 2, 2},
    {"undefined bytes stand for control characters", Kept,
     "a\x81"
     "b\x9D\r\n",
     "ab\r\n", 2, 2},
};

class LettersTest : public BothForms {
protected:
    void Check(const LetterCase& c) {
        SCOPED_TRACE(c.Name);
        const Converted converted = Convert(GetParam(), c.Input, c.Controls);
        ASSERT_TRUE(converted.Result.Ok());
        EXPECT_EQ(converted.Output, c.Output);
        EXPECT_EQ(converted.Result.LinesIn, c.LinesIn);
        EXPECT_EQ(converted.Result.LinesOut, c.LinesOut);
        EXPECT_EQ(converted.Result.DroppedLetters, 0);
    }
};

TEST_P(LettersTest, RealText) {
    for (const LetterCase& c : RealText) Check(c);
}

TEST_P(LettersTest, BytesThatAreNotUtf8) {
    for (const LetterCase& c : Bytes) Check(c);
}

// The text as the window hands it over gives what its bytes give.
TEST_P(LettersTest, TextInAndOutAsUtf8) {
    for (const LetterCase& c : RealText) {
        SCOPED_TRACE(c.Name);
        ConversionEngine engine;
        engine.SetPassForm(GetParam());
        ASSERT_TRUE(engine.RunText(c.Input, c.Controls).Ok());
        EXPECT_EQ(engine.ResultText(), c.Output);
        EXPECT_EQ(engine.ResultBytes(), c.Output);
    }
}

LINFUSE_BOTH_FORMS(LettersTest);

// Output pieces, each of whole characters.
class WholeCharacters : public OutputPieces {
public:
    void Put(std::string_view piece) override {
        EXPECT_FALSE(piece.empty());
        const auto first = static_cast<unsigned char>(piece.front());
        EXPECT_FALSE(first >= 0x80 && first < 0xC0) << "a piece starts inside a character";
        Text += piece;
    }
    std::string Text;
};

TEST(LettersStream, PiecesThatCutCharactersGiveTheWholeRun) {
    for (const std::span<const LetterCase> cases :
         {std::span<const LetterCase>(RealText), std::span<const LetterCase>(Bytes)}) {
        for (const LetterCase& c : cases) {
            for (const std::size_t n : {1, 2, 3, 5, 7, 64}) {
                SCOPED_TRACE(std::string(c.Name) + ", pieces of " + std::to_string(n));
                ConversionEngine engine;
                Cut input(c.Input, n);
                WholeCharacters output;
                const auto run = engine.RunStream(static_cast<std::int64_t>(c.Input.size()), input, output, c.Controls);
                ASSERT_TRUE(run.has_value());
                EXPECT_EQ(output.Text, c.Output);
                EXPECT_EQ(run->LinesIn, c.LinesIn);
                EXPECT_EQ(run->LinesOut, c.LinesOut);
            }
        }
    }
}

// Without the option: letters that are dropped or narrowed are counted,
// control characters are not; the output is what it always was.
TEST(DroppedLetters, CountedWithoutTheOption) {
    const Options quoted = Options().Paragraphs().Pad().Collapse().TrimSpaces().TrimLead(">");
    ConversionEngine engine;
    const RunResult text = engine.RunText("> Hallo J\u00FCrgen, das Caf\u00E9 kostet 5 \u20AC.\r\n", quoted);
    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(engine.ResultText(), "Hallo Jrgen, das Caf kostet 5 . ");
    EXPECT_EQ(text.DroppedLetters, 3);

    const struct {
        const char* Text;
        std::int64_t Dropped;
    } texts[] = {{"plain ASCII\r\n", 0},
                 {"\u0100b \u65E5\u672C", 3},    // narrowed to "A" and "?"
                 {"a\u0085b\u009F", 0},          // control characters
                 {"\u00A0\u00AD\u200D", 3},      // spaces and format characters are letters too
                 {"bad \xE2\x82 and \xFF", 2}};  // each malformed sequence becomes "?"
    for (const auto& t : texts) {
        SCOPED_TRACE(::testing::PrintToString(std::string(t.Text)));
        EXPECT_EQ(engine.RunText(t.Text, Options()).DroppedLetters, t.Dropped);
        EXPECT_EQ(engine.RunText(t.Text, Options().Letters()).DroppedLetters, 0);
    }
}

class DroppedBytesTest : public BothForms {};

// Bytes in the code page: every one from 0x80 up but the five undefined,
// in the blocks and in the character rules alike (a tab sends a block to
// the rules), and in pieces.
TEST_P(DroppedBytesTest, CountsTheLettersAmongTheBytes) {
    std::string input;
    for (int i = 0; i < 40; ++i)
        input += "Caf\xE9 \x93quoted\x94\x81\x8D\x8F\x90\x9D \x80\xFF" + std::string(i % 7 == 0 ? "\t" : "") + "\r\n";
    const std::int64_t letters = 40 * 5;
    for (const Options& controls : {Options(), Options().Paragraphs().Pad().TrimSpaces(), Options().InZone("10")}) {
        const Converted converted = Convert(GetParam(), input, controls);
        ASSERT_TRUE(converted.Result.Ok());
        EXPECT_EQ(converted.Result.DroppedLetters, letters);
        ConversionEngine engine;
        Cut pieces(input, 97);
        WholeCharacters output;
        const auto run = engine.RunStream(static_cast<std::int64_t>(input.size()), pieces, output, controls);
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(run->DroppedLetters, letters);
    }
}

LINFUSE_BOTH_FORMS(DroppedBytesTest);

TEST(LetterColumns, FromTheCharacterProperties) {
    const struct {
        char32_t C;
        int Columns;
    } cases[] = {{U'a', 1},          {U'\u00E9', 1},     {U'\u20AC', 1}, {U'\u00A0', 1},    {U'\u2002', 1},
                 {U'\u0416', 1},     {U'\u65E5', 2},     {U'\uAC00', 2}, {U'\uFF21', 2},    {U'\u3000', 2},
                 {U'\U0001F469', 2}, {U'\U00020000', 2}, {U'\u0301', 0}, {U'\u20DD', 0},    {U'\u200D', 0},
                 {U'\u00AD', 0},     {U'\uFEFF', 0},     {U'\u0903', 1}, {U'\u0085', -1},   {U'\u009F', -1},
                 {U'\u0080', -1},    {U'\x7F', -1},      {U'\x01', -1},  {U'\U000E0001', 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LetterColumns(c.C), c.Columns) << std::hex << static_cast<std::uint32_t>(c.C);
        EXPECT_EQ(LetterColumns(c.C), c.Columns) << "looked up again";
    }
}

// The fast pass takes a two-byte character's columns from its first byte
// where they are all alike: they must be every such character's columns,
// and the Latin, Greek and Cyrillic letters and the combining marks must
// find them there.
TEST(LetterColumns, TwoByteFirstBytesAgreeWithEveryCharacter) {
    const auto& table = letters::TwoByteLeadColumns();
    for (char32_t c = 0x80; c < 0x800; ++c) {
        if (table[c >> 6] != letters::Varied) {
            EXPECT_EQ(table[c >> 6], LetterColumns(c)) << std::hex << static_cast<std::uint32_t>(c);
        }
    }
    for (const char32_t c : {U'\u00E9', U'\u03B1', U'\u0416', U'\u0301'})
        EXPECT_NE(table[c >> 6], letters::Varied) << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_EQ(table[0x80 >> 6], letters::Varied) << "the control characters U+0080 to U+009F";
}

TEST(BreakBetween, KeepsClustersTogether) {
    const struct {
        char32_t Before, After;
        bool Break;
    } cases[] = {{U'a', U'b', true},
                 {U' ', U'a', true},
                 {U' ', U'\u0301', false},
                 {U'e', U'\u0301', false},
                 {U'a', U'\u0903', false},
                 {U'\u200D', U'\U0001F4BB', false},
                 {U'\u200D', U'a', true},
                 {U'\U0001F1E9', U'\U0001F1EA', false},
                 {U'\u1100', U'\u1161', false},
                 {U'\uAC00', U'\u11A8', false},
                 {U'\r', U'\n', false},
                 {U'\n', U'\u0301', true},
                 {U'\u0600', U'1', false},
                 {U'\u0600', U'\r', true},
                 {U'a', U'\u200D', false},
                 {U'\u094D', U'\u0915', false},
                 {U'\u65E5', U'\u672C', true}};
    for (const auto& c : cases)
        EXPECT_EQ(BreakBetween(c.Before, c.After), c.Break)
            << std::hex << static_cast<std::uint32_t>(c.Before) << " " << static_cast<std::uint32_t>(c.After);
}

// Wherever ICU's character break iterator finds no boundary between two
// characters, the pair keeps them together, whatever stands before them.
TEST(BreakBetween, NeverSplitsWhatTheBreakIteratorKeeps) {
    const char32_t pool[] = {U'a',      U' ',          U'\r',         U'\n',         U'\t',         U'\u0301',
                             U'\u0903', U'\u200D',     U'\u200C',     U'\U0001F469', U'\U0001F4BB', U'\u2764',
                             U'\uFE0F', U'\U0001F3FB', U'\U0001F1E9', U'\U0001F1EA', U'\u1100',     U'\u1161',
                             U'\u11A8', U'\uAC00',     U'\uAC01',     U'\u0600',     U'\u0915',     U'\u094D',
                             U'\u65E5', U'\u00E9',     U'\u0085',     U'\u00AD',     U'\u0E33',     U'\U000E0041'};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    ASSERT_TRUE(U_SUCCESS(status));
    std::mt19937 rng(15);
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        std::u32string text;
        for (int n = 2 + static_cast<int>(rng() % 10); n > 0; --n) text += pool[rng() % std::size(pool)];
        icu::UnicodeString u;
        std::vector<std::int32_t> starts;  // the UTF-16 index of each character
        for (const char32_t c : text) {
            starts.push_back(u.length());
            u.append(static_cast<UChar32>(c));
        }
        clusters->setText(u);
        for (std::size_t k = 1; k < text.size(); ++k) {
            if (clusters->isBoundary(starts[k])) continue;
            EXPECT_FALSE(BreakBetween(text[k - 1], text[k]))
                << "U+" << std::hex << static_cast<std::uint32_t>(text[k - 1]) << " U+"
                << static_cast<std::uint32_t>(text[k]);
        }
    }
}

}  // namespace
}  // namespace linfuse::test
