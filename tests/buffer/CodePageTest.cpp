#include "CString.h"
#include "CodePage.h"
#include "TextBytes.h"
#include "Utf8.h"
#include "Utf8Kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace linfuse;

namespace {

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

struct TextCase {
    const char* text;
    const char* bytes;
};

}  // namespace

TEST(CodePageTest, EveryByteSurvivesTheRoundTrip) {
    const std::string bytes = AllBytes();
    const std::string text = DecodeCodePage(bytes);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(CountCharacters(text), 256);
    EXPECT_EQ(EncodeCodePage(text), bytes);
    CString s;
    s.SetBytes(bytes);
    CString back;
    back.SetValue(s.Value());
    EXPECT_EQ(back.Bytes(), bytes);
}

TEST(CodePageTest, BytesStandForTheirCharacters) {
    // clang-format off
    const TextCase cases[] = {
        {"\u20ac", "\x80"},
        {"\u0081", "\x81"},
        {"\u201a", "\x82"},
        {"\u008d", "\x8d"},
        {"\u0090", "\x90"},
        {"\u2122", "\x99"},
        {"\u0178", "\x9f"},
        {"\u00a0", "\xa0"},
        {"\u00e9", "\xe9"},
        {"\u00ff", "\xff"},
        {"\u2018quoted\u2019 \u2014 \u201cmail\u201d", "\x91quoted\x92 \x97 \x93mail\x94"},
    };
    // clang-format on
    for (const TextCase& c : cases) {
        EXPECT_EQ(EncodeCodePage(c.text), c.bytes) << c.text;
        EXPECT_EQ(DecodeCodePage(c.bytes), c.text) << c.text;
    }
}

TEST(CodePageTest, MissingCharactersBecomeASimilarLetterOrAQuestionMark) {
    // clang-format off
    const TextCase cases[] = {
        {"\u0101", "a"},      // a with macron
        {"\u0150", "O"},      // O with double acute
        {"\u2002", " "},      // en space
        {"\u01d8", "u"},      // u with diaeresis and acute: both marks go
        {"\ufb01", "?"},      // fi ligature: two letters
        {"\u2167", "?"},      // roman numeral eight
        {"\u4e2d", "?"},      // CJK ideograph
        {"\U0001F600", "?"},  // emoji, outside the BMP: one mark
        {"\U0001D400", "A"},  // mathematical bold A, outside the BMP
        {"\u0301", "?"},      // a lone combining mark leaves nothing
        {"\u0080", "?"},      // a control the code page does not hold
        {"Z\u00fcrich \u0141\u00f3d\u017a \u0107",
         "Z\xfcrich ?\xf3"
         "dz c"},
    };
    // clang-format on
    for (const TextCase& c : cases) EXPECT_EQ(EncodeCodePage(c.text), c.bytes) << c.text;
}

TEST(CodePageTest, EachMalformedSequenceBecomesOneQuestionMark) {
    // clang-format off
    const TextCase cases[] = {
        {"\xc3", "?"},
        {"a\xc3", "a?"},
        {"\xe2\x82\x41", "?A"},        // truncated sequence, then a letter
        {"\xf0\x9f\x98", "?"},         // truncated emoji
        {"\xc0\x80", "??"},            // overlong: never a lead byte
        {"\xe0\x80\x80", "???"},       // overlong three-byte form
        {"\xed\xa0\x80", "???"},       // surrogate
        {"\xf4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\x80\xbf", "??"},            // stray continuation bytes
        {"\xff\xfe", "??"},
        {"ok\xe9ok", "ok?ok"},  // a Windows-1252 byte is not UTF-8
    };
    // clang-format on
    for (const TextCase& c : cases) {
        EXPECT_EQ(EncodeCodePage(c.text), c.bytes) << c.text;
        EXPECT_FALSE(IsValidUtf8(c.text)) << c.text;
        const std::string bytes = c.bytes;
        EXPECT_EQ(CountCharacters(c.text), static_cast<std::int64_t>(bytes.size())) << c.text;
        CString s;
        s.SetValue(c.text);
        EXPECT_EQ(s.Bytes(), c.bytes) << c.text;
    }
}

TEST(CodePageTest, ValidUtf8IncludesTheEdgesOfEachForm) {
    const char* valid[] = {"",       "plain",  "\u0080", "\u07ff",     "\u0800",
                           "\ud7ff", "\ue000", "\uffff", "\U00010000", "\U0010FFFF"};
    for (const char* text : valid) EXPECT_TRUE(IsValidUtf8(text)) << text;
    EXPECT_EQ(CountCharacters("a\u00e9\u20ac\U0001F600"), 4);
}

// The word-at-a-time scans must see a non-ASCII byte wherever it stands.
TEST(CodePageTest, NonAsciiIsFoundAtEveryOffsetOfALongText) {
    for (std::size_t at = 0; at < 80; ++at) {
        std::string text(80, 'x'), bytes(80, 'x');
        text.replace(at, 1, "\u00e9");
        bytes[at] = '\xe9';
        ASSERT_EQ(EncodeCodePage(text), bytes) << at;
        ASSERT_EQ(DecodeCodePage(bytes), text) << at;
        ASSERT_EQ(CountCharacters(text), 80) << at;
        std::string broken(80, 'x');
        broken[at] = '\xff';
        ASSERT_FALSE(IsValidUtf8(broken)) << at;
    }
}

TEST(CodePageTest, TextBytesAreUtf8WhenWhollyValidElseTheCodePage) {
    // clang-format off
    const TextCase cases[] = {
        {"\xef\xbb\xbfh\xc3\xa9", "h\u00e9"},  // byte-order mark dropped
        {"\xef\xbb\xbf", ""},
        {"h\xc3\xa9", "h\u00e9"},
        {"h\xe9", "h\u00e9"},
        {"\x80 and \xc3\xa9", "\u20ac and \u00c3\u00a9"},  // one bad byte: all of it is the code page
        {"plain", "plain"},
    };
    // clang-format on
    for (const TextCase& c : cases) {
        EXPECT_EQ(DecodeTextBytes(c.text), c.bytes) << c.text;
        // The filter's form, narrowed in place: the window's text in the code page.
        std::string inPlace = c.text;
        inPlace.resize(TextBytesToCodePage(inPlace.data(), ReadTextBytes(inPlace)));
        EXPECT_EQ(inPlace, EncodeCodePage(c.bytes)) << c.text;
    }
}

TEST(CodePageTest, OnlyALeadingByteOrderMarkOfUtf8TextIsDropped) {
    EXPECT_EQ(ReadTextBytes("\xEF\xBB\xBF"
                            "a")
                  .Text,
              "a");
    EXPECT_EQ(ReadTextBytes("a\xEF\xBB\xBF").Text, "a\xEF\xBB\xBF");
    EXPECT_EQ(ReadTextBytes("\xEF\xBB").Text, "\xEF\xBB");
    EXPECT_EQ(ReadTextBytes("\xEF\xBB\xBF\xFF").Text, "\xEF\xBB\xBF\xFF");  // not UTF-8: three letters
}

TEST(CodePageTest, LettersTextKeepsUtf8AndReadsOtherBytesInTheCodePage) {
    const TextCase cases[] = {
        {"caf\u00e9 \u65e5\u672c", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},  // UTF-8 as it is
        {"caf\u00e9 \u20ac", "caf\xe9 \x80"},                                // code-page bytes
        {"\u00e2\u201a"
         "A",
         "\xe2\x82"
         "A"},                                   // a cut sequence, byte by byte
        {"\u00f0\u0178\u02dc", "\xf0\x9f\x98"},  // cut at the end
        {"\u00e9\u00e9", "\xc3\xa9\xe9"},        // a character, then a lone byte
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(LettersText(c.bytes), c.text) << c.bytes;
        EXPECT_TRUE(IsValidUtf8(LettersText(c.bytes)));
    }
    const std::string all = LettersText(AllBytes());
    EXPECT_TRUE(IsValidUtf8(all));
    EXPECT_EQ(all, DecodeCodePage(AllBytes()));  // no byte from 0x80 up begins a character there
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Utf8OfByte(static_cast<unsigned char>(b)), DecodeCodePage(std::string(1, static_cast<char>(b))));
}

TEST(CodePageTest, TallyCountsTheLettersTheCodePageCannotKeep) {
    const struct {
        const char* Text;
        std::int64_t Characters;
        std::int64_t Dropped;
    } cases[] = {{"", 0, 0},
                 {"plain\r\n", 7, 0},
                 {"J\u00fcrgen \u20ac \u65e5", 10, 3},
                 {"\u0080\u0085\u009f", 3, 0},            // control characters
                 {"\u00a0\u00ad\u200d\U0001F469", 4, 4},  // no-break space, format characters, emoji
                 {"a\xe2\x82"
                  "b\xff",
                  4, 2}};  // each malformed sequence becomes "?"
    for (const auto& c : cases) {
        const TextTally tally = TallyText(c.Text);
        EXPECT_EQ(tally.Characters, c.Characters) << c.Text;
        EXPECT_EQ(tally.DroppedLetters, c.Dropped) << c.Text;
        EXPECT_EQ(CountCharacters(c.Text), c.Characters);
    }
}

// The block-at-a-time check against the reader one character at a time:
// each form, good and bad, at every place around the ends of 64-byte blocks
// and of the text, among ASCII and among other letters.
TEST(CodePageTest, Utf8CharactersAgreesWithTheReaderAtEveryOffset) {
    // clang-format off
    const std::string_view pieces[] = {
        "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf", "\xe0\xa0\x80", "\xed\x9f\xbf",
        "\xc2", "\xe2\x82", "\xf0\x9f\x98", "\xc0\xaf", "\xc1\xbf", "\xe0\x9f\xbf", "\xed\xa0\x80",
        "\xf0\x8f\xbf\xbf", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xff", "\x80", "\xbf\xbf",
        "\xc3\xa9\xa9", "\xe2\x82\xac\x80",
    };
    // clang-format on
    for (const test::Utf8Kernel& kernel : test::Utf8Kernels()) {
        SCOPED_TRACE(kernel.Name);
        for (const std::string_view fill : {std::string_view("x"), std::string_view("\xd0\x96")}) {
            for (const std::string_view piece : pieces) {
                for (std::size_t length : {std::size_t{60}, std::size_t{130}}) {
                    for (std::size_t at = 0; at <= length; ++at) {
                        std::string text;
                        while (text.size() < at) text += fill;
                        text = text.substr(0, at - at % fill.size());
                        text += piece;
                        while (text.size() < length) text += "y";
                        std::size_t checked = 0;
                        const bool valid = CheckUtf8(text.data(), text.size(), checked, text.size());
                        const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
                            return static_cast<unsigned char>(c) < 0x80 || static_cast<unsigned char>(c) >= 0xC0;
                        });
                        const std::optional<std::int64_t> counted = kernel.Characters(text);
                        ASSERT_EQ(counted.has_value(), valid) << piece.size() << " at " << at << " of " << length;
                        if (valid) {
                            ASSERT_EQ(*counted, characters) << at;
                        }
                        // And cut short just after the piece, so the text ends there.
                        const std::string cut = text.substr(0, at - at % fill.size() + piece.size());
                        checked = 0;
                        ASSERT_EQ(kernel.Characters(cut).has_value(),
                                  CheckUtf8(cut.data(), cut.size(), checked, cut.size()))
                            << "cut " << at;
                    }
                }
            }
        }
    }
}
