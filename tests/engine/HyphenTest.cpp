// Join Hyphenated Words: text as it comes out of PDFs and narrow columns,
// decided by the tests' own small dictionaries (so that the results do not
// move with the system's), through both pass forms; one smoke run on the
// installed English dictionary; and runs without any dictionary.
#include "EngineTestSupport.h"

#include "ConversionOptions.h"
#include "Dictionary.h"
#include "StreamRun.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace linfuse::test {
namespace {

// LINFUSE_DICTIONARY_DIR for one test's time.
class DictionaryFolderIs {
public:
    explicit DictionaryFolderIs(const std::string& folder) {
        if (const char* old = std::getenv("LINFUSE_DICTIONARY_DIR")) old_ = old;
        setenv("LINFUSE_DICTIONARY_DIR", folder.c_str(), 1);
    }
    ~DictionaryFolderIs() {
        if (old_.empty()) unsetenv("LINFUSE_DICTIONARY_DIR");
        else setenv("LINFUSE_DICTIONARY_DIR", old_.c_str(), 1);
    }
    DictionaryFolderIs(const DictionaryFolderIs&) = delete;
    DictionaryFolderIs& operator=(const DictionaryFolderIs&) = delete;

private:
    std::string old_;
};

Options Joining(const Options& o, std::string language) {
    Options joined = o;
    joined.JoinHyphens = true;
    joined.HyphenLanguage = std::move(language);
    return joined;
}

// Text copied out of a PDF: paragraphs, pad spaces, lines trimmed.
const Options Pdf = Options().Paragraphs().Pad().Collapse().TrimSpaces();
const Options English = Joining(Pdf, "en_TEST");
const Options German = Joining(Pdf, "de_TEST");
const Options EnglishLetters = Joining(Pdf.Letters(), "en_TEST");
const Options GermanLetters = Joining(Pdf.Letters(), "de_TEST");
// With the mail's structure kept, each level and list item joins on its own.
const Options Levels = Joining(Pdf.TrimLead(">").Quotes(), "en_TEST");
const Options Items = Joining(Pdf.Lists(), "en_TEST");

struct HyphenCase {
    const char* Name;
    Options Controls;
    std::string Input;  // UTF-8
    std::string Output;
};

// clang-format off
const HyphenCase Golden[] = {
    {"a word split at the line end", English, "The exam-\r\nple text\r\n", "The example text "},
    {"a real hyphen", English, "a well-\r\nknown fact\r\n", "a well-known fact "},
    {"a real hyphen after a word", English, "is self-\r\nevident\r\n", "is self-evident "},
    {"the joined word wins over two words", English, "some-\r\nthing\r\n", "something "},
    {"a German compound", German, "Ein Computer-\r\nprogramm\r\n", "Ein Computerprogramm "},
    {"before upper case the hyphen is real", German, "die Standard-\r\nEingabe\r\n", "die Standard-Eingabe "},
    {"before upper case, known or not", English, "Anglo-\r\nSaxon\r\n", "Anglo-Saxon "},
    {"a dash after a blank", English, "wait -\r\nthen\r\n", "wait - then "},
    {"a double dash", English, "wait--\r\nthen\r\n", "wait-- then "},
    {"an en dash", EnglishLetters, "wait \u2013\r\nthen\r\n", "wait \u2013 then "},
    {"a hyphen at the end of a paragraph", English, "exam-\r\n\r\nple\r\n", "exam- \r\n\r\nple "},
    {"a hyphen before a blank line, no pad", Joining(Options().Delete(), "en_TEST"), "exam-\r\n\r\nple",
     "exam-ple"},
    {"a hyphen at the end of the text", English, "exam-\r\n", "exam- "},
    {"a digit after the hyphen", English, "COVID-\r\n19 cases\r\n", "COVID- 19 cases "},
    {"a blank after the pad", Joining(Options().Paragraphs().Pad(), "en_TEST"), "exam-\r\n ple\r\n",
     "exam-  ple "},
    {"no pad space", Joining(Options().Delete(), "en_TEST"), "exam-\r\nple well-\r\nknown", "example well-known"},
    {"no return mode", Joining(Options().NoMode(), "en_TEST"), "exam-\r\nple", "example"},
    {"kept line ends are not joined", Joining(Options().Keep(), "en_TEST"), "exam-\r\nple\r\n",
     "exam-\r\nple\r\n"},
    {"a quoted mail's lead characters", Joining(Pdf.TrimLead(">"), "en_TEST"), "> exam-\r\n> ple\r\n",
     "example "},
    {"a URL that ends in a hyphen", English, "see http://example.org/some-\r\npath now\r\n",
     "see http://example.org/some-path now "},
    {"the unicode hyphen", EnglishLetters, "exam\u2010\r\nple\r\n", "example "},
    {"a soft hyphen inside a word", EnglishLetters, "ex\u00ADam\u00ADple text\r\n", "example text "},
    {"a soft hyphen at the line end", EnglishLetters, "un\u00AD\r\nknown\r\n", "unknown "},
    {"a soft hyphen without letters", English, "exam\u00AD\r\nple\r\n", "exam ple "},
    {"ligatures", EnglishLetters, "\uFB01nd the \uFB02ow, \uFB00 \uFB03 \uFB04 \uFB05 \uFB06\r\n",
     "find the flow, ff ffi ffl st st "},
    {"a ligature after the hyphen", EnglishLetters, "ef-\r\n\uFB01cient\r\n", "efficient "},
    {"a dictionary of another encoding", GermanLetters, "die Stra\u00DFen-\r\nbahn\r\n",
     "die Stra\u00DFenbahn "},
    {"letters beyond ASCII in an unknown word", EnglishLetters, "caf\u00E9-\r\nbar\r\n", "caf\u00E9-bar "},
    {"off: as before", Pdf, "exam-\r\nple\r\n", "exam- ple "},
    {"a word split inside a quote level", Levels, "> The exam-\r\n> ple text\r\n", "> The example text "},
    {"a hyphen before a change of level stays", Levels, "> exam-\r\nple\r\n", "> exam- \r\nple "},
    {"nested levels join each on its own", Levels, ">> well-\r\n>> known\r\n> some-\r\n> thing\r\n",
     ">> well-known \r\n> something "},
    {"a deeper level between the halves", Levels, "> exam-\r\n>> ple\r\n> some-\r\n> thing",
     "> exam- \r\n>> ple \r\n> something"},
    {"a quoted level with all letters", Joining(Pdf.Letters().TrimLead(">").Quotes(), "en_TEST"),
     "> \uFB01nd the exam\u2010\r\n> ple\r\n", "> find the example "},
    {"list items join within each item", Items, "- an exam-\r\n  ple\r\n- some-\r\n- thing\r\n",
     "- an example \r\n- some- \r\n- thing "},
    {"the signature keeps its hyphens", Items, "Me too-\r\n-- \r\nexam-\r\nple\r\n",
     "Me too- \r\n-- \r\nexam-\r\nple\r\n"},
};
// clang-format on

class HyphenGolden : public ::testing::TestWithParam<HyphenCase> {};

TEST_P(HyphenGolden, BothFormsJoinAsTheDictionarySays) {
    const DictionaryFolderIs folder(LINFUSE_TEST_DICTIONARIES);
    const HyphenCase& c = GetParam();
    const Converted literal = Convert(PassForm::Literal, c.Input, c.Controls);
    EXPECT_EQ(literal.Output, c.Output);
    EXPECT_TRUE(literal.Result.MissingDictionary.empty());
    ExpectSameRun(Convert(PassForm::Fast, c.Input, c.Controls), literal);
    // Keeping the mail's structure, each segment joins on its own: in pieces too.
    Cut pieces(c.Input, 3);
    if (const std::optional<Converted> streamed = ConvertInPieces(c.Input, pieces, c.Controls)) {
        ExpectSameRun(*streamed, literal);
        EXPECT_TRUE(streamed->Result.MissingDictionary.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HyphenGolden, ::testing::ValuesIn(Golden),
                         [](const ::testing::TestParamInfo<HyphenCase>& row) {
                             std::string name = row.param.Name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Pieces drawn at random up to size bytes.
template <std::size_t N>
std::string RandomPage(const char* const (&pieces)[N], unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    std::string page;
    while (page.size() < size) page += pieces[random() % N];
    return page;
}

// The run in pieces cut at random, after the first pass over all of the
// text, gives what the reference run gives.
void ExpectStreamedAs(const std::string& text, const Options& options, const Converted& reference, unsigned seed,
                      std::size_t longest) {
    RandomCut cut(text, seed, longest);
    InputTally tally(ReadOptions(options), false, TalliedText::AsItStands);
    tally.Add(text);
    const std::optional<Converted> streamed = ConvertInPieces(text, cut, options, &tally);
    ASSERT_TRUE(streamed.has_value());
    ExpectSameRun(*streamed, reference);
}

// Long text, so that the fast form's blocks take the lines without a
// hyphen and its character rules the others, against the literal form.
TEST(hyphens, LongPagesJoinAlikeInBothForms) {
    const DictionaryFolderIs folder(LINFUSE_TEST_DICTIONARIES);
    const char* const pieces[] = {
        "exam-",        "ple",          "well-",      "known", " ",      "\r\n",         "\r\n",
        "\r\n\r\n",     "> ",           "\t",         "--",    "Anglo-", "Saxon",        "\xC2\xAD",
        "\xE2\x80\x90", "\xEF\xAC\x81", "words here", "\x01",  "\n",     "caf\xC3\xA9-", "9"};
    const std::string page = RandomPage(pieces, 18, 40000);
    const Options forms[] = {English,
                             EnglishLetters,
                             Joining(Options().Delete(), "en_TEST"),
                             Joining(Options().NoMode().Letters(), "en_TEST"),
                             Joining(Options().InZone("12").Pad().TrimLead(">").TrimSpaces(), "en_TEST"),
                             Joining(Pdf.Letters().TrimLead(">").Wrap("30"), "en_TEST"),
                             Levels.Lists(),
                             Joining(Pdf.Letters().TrimLead(">").Quotes().Wrap("30"), "en_TEST")};
    for (const Options& options : forms) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<const ControlValues&>(options)));
        const Converted literal = Convert(PassForm::Literal, page, options);
        ExpectSameRun(Convert(PassForm::Fast, page, options), literal);
        ExpectStreamedAs(page, options, literal, 18, 500);
    }
}

// One segment of a mail far longer than a run in pieces holds of it (a
// quote character the text lacks, a list's item, a signature), its hyphens
// joined in steps as the whole segment joins them.
TEST(hyphens, ALongSegmentJoinsInStepsAsWhole) {
    const DictionaryFolderIs folder(LINFUSE_TEST_DICTIONARIES);
    const char* const pieces[] = {"exam-",  "ple",   "well-",      "known", " ",  "\r\n", "\r\n\r\n", "\t",
                                  "Anglo-", "Saxon", "words here", "\x01",  "\n", "9",    "\xAD",     "ple-"};
    const std::string page = RandomPage(pieces, 19, 1300000);
    const Options forms[] = {English.TrimLead("|").Quotes(), Joining(Options().Delete(), "en_TEST").Lists(),
                             Joining(Options().InZone("12").Pad().TrimSpaces(), "en_TEST").Lists().Wrap("30")};
    // Also after short segments, quoted or list items, the last with a note
    // far into its step's text: their notes are none of the long one's.
    std::string levels, items;
    while (levels.size() < 60000) levels += "| a quoted line\r\nplain words\r\n";
    while (items.size() < 60000) items += "- an item\r\n";
    const std::string mails[] = {page, "- " + page, "intro\r\n-- \r\n" + page,
                                 levels + "| an exam-\r\n| ple\r\n" + page,
                                 items + "- an exam-\r\nple item\r\n- " + page};
    for (const std::string& mail : mails) {
        for (const Options& options : forms) {
            SCOPED_TRACE(::testing::PrintToString(static_cast<const ControlValues&>(options)));
            ExpectStreamedAs(mail, options, Convert(PassForm::Fast, mail, options), 19, 100000);
        }
    }
}

// Two pieces, cut at every place: across a note and the blank line that
// takes it back, between a hyphen and its line end, inside a word that
// joins and inside a character.
TEST(hyphens, EveryCutOfTheInputJoinsAsTheWholeText) {
    const DictionaryFolderIs folder(LINFUSE_TEST_DICTIONARIES);
    const std::string inputs[] = {
        "The exam-\r\nple text is some-\r\nthing well-\r\nknown.\r\n",
        "exam-\r\n\r\nple com-\r\npli-\r\ncated\r\n  \r\nsome-\r\n\r\n\r\nthing",
        "exam-\r\n\r\nple",
        "exam-\r\n-\r\nple well-\r\n\xC3\xA9-\r\nple well-\r\n\xEF\xAC\x81-\r\nne",
        "exam-\x01\n\r\nple exam-\t\r\nple exam\xE2\x80\x90\xC2\x85\r\nple exam\xD0\x90\r\nple",
        "caf\xC3\xA9 exam\xC2\xAD\r\nple \xEF\xAC\x81ne well\xE2\x80\x90\r\nknown -\r\nthen",
    };
    const Options forms[] = {English, EnglishLetters, Joining(Options().Delete(), "en_TEST"),
                             Joining(Options().NoMode().Letters(), "en_TEST"), English.Wrap("12")};
    // Lines of words after each, so that the blocks of the fast form take a piece's first lines.
    std::string words;
    while (words.size() < 300) words += "plain words in a line\r\n";
    for (const Options& options : forms) {
        for (const std::string& text : inputs) {
            const std::string input = text + "\r\n" + words;
            const Converted literal = Convert(PassForm::Literal, input, options);
            for (std::size_t cut = 0; cut <= input.size() && !HasFailure(); ++cut) {
                SCOPED_TRACE(::testing::PrintToString(static_cast<const ControlValues&>(options)) + " cut at " +
                             std::to_string(cut) + " of " + ::testing::PrintToString(input));
                Halves halves(input, cut);
                const std::optional<Converted> streamed = ConvertInPieces(input, halves, options);
                ASSERT_TRUE(streamed.has_value());
                ExpectSameRun(*streamed, literal);
            }
        }
    }
}

// Rewrap sees the joined word, as if it had come whole.
TEST(hyphens, RewrapWorksOnTheJoinedWords) {
    const DictionaryFolderIs folder(LINFUSE_TEST_DICTIONARIES);
    for (PassForm form : {PassForm::Literal, PassForm::Fast})
        EXPECT_EQ(Convert(form, "an exam-\r\nple of the text\r\n", English.Wrap("10")).Output,
                  Convert(form, "an example of the text\r\n", Pdf.Wrap("10")).Output);
}

TEST(hyphens, WithoutADictionaryEveryHyphenStaysAndTheLanguageIsReported) {
    const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "linfuse-no-dictionaries";
    std::filesystem::create_directories(empty);
    const DictionaryFolderIs folder(empty.string());
    for (PassForm form : {PassForm::Literal, PassForm::Fast}) {
        for (const Options& options : {English, English.Lists()}) {
            const Converted run = Convert(form, "The exam-\r\nple text\r\n", options);
            EXPECT_EQ(run.Output, "The exam-ple text ");
            EXPECT_EQ(run.Result.MissingDictionary, "en_TEST");
        }
    }
    Cut pieces("The exam-\r\nple text\r\n", 4);
    const std::optional<Converted> streamed = ConvertInPieces("The exam-\r\nple text\r\n", pieces, English.Lists());
    ASSERT_TRUE(streamed.has_value());
    EXPECT_EQ(streamed->Output, "The exam-ple text ");
    EXPECT_EQ(streamed->Result.MissingDictionary, "en_TEST");
    EXPECT_TRUE(InstalledLanguages(empty.string()).empty());
}

TEST(hyphens, TheTestsDictionariesAreListed) {
    EXPECT_EQ(InstalledLanguages(LINFUSE_TEST_DICTIONARIES), (std::vector<std::string>{"de_TEST", "en_TEST"}));
}

TEST(hyphens, InstalledEnglishDictionarySmoke) {
    if (!std::filesystem::exists("/usr/share/hunspell/en_US.dic")) GTEST_SKIP() << "hunspell-en-us not installed";
    const DictionaryFolderIs folder("/usr/share/hunspell");
    const Converted run =
        Convert(PassForm::Fast, "The exam-\r\nple is well-\r\nknown and self-\r\nevident.\r\n", Joining(Pdf, "en_US"));
    EXPECT_EQ(run.Output, "The example is well-known and self-evident. ");
}

TEST(hyphens, TheLanguageOfALocale) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de_DE"}, {"fr_CA@euro", "fr_CA"}, {"en_GB", "en_GB"},
        {"C", "en_US"}, {"C.UTF-8", "en_US"}, {"POSIX", "en_US"}, {"", "en_US"},
    };
    // clang-format on
    for (const auto& [locale, language] : cases) EXPECT_EQ(LocaleLanguage(locale), language) << locale;
    EXPECT_EQ(ChosenLanguage("de_DE"), "de_DE");
}

}  // namespace
}  // namespace linfuse::test
