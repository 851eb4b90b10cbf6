// The storage under the buffer at sizes where it is a mapping of its own,
// the direct appends the engine's passes use, and the code-page conversions
// that run in place or count as they check.
#include "CString.h"

#include "CodePage.h"
#include "ExpectFailure.h"
#include "Utf8.h"
#include "Utf8Kernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace linfuse;

namespace {

constexpr std::int32_t Big = 3 << 20;  // well past where a store is mapped

std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// A LF that no CR comes just before, one byte at a time.
bool LiteralLoneLf(const std::string& text, bool afterCr) {
    for (const char c : text) {
        if (c == '\n' && !afterCr) return true;
        afterCr = c == '\r';
    }
    return false;
}

}  // namespace

// Growing never shows old bytes, cutting loses the bytes beyond, and both
// keep the text, across the change from heap to mapping and back.
TEST(BufferStorage, LargeBuffersGrowAndShrinkAsSmallOnesDo) {
    CString s;
    s.SetBytes(Pattern(Big));
    EXPECT_EQ(s.BufferSize(), Big);
    s.SetBufferSize(Big / 2, false);  // below the text: the rest reads as zero bytes
    EXPECT_EQ(s.Bytes().substr(0, 10), "abcdefghij");
    s.SetBufferSize(2 * Big, false);
    s.SetLength(Big / 2);
    EXPECT_EQ(s.TrimToNull(), Big / 2 + 1);  // the byte after the kept text is zero
    s.Clear();
    s.SetBufferSize(2 * Big, true);
    EXPECT_EQ(s.TrimToNull(), 0);
    s.SetBytes(Pattern(Big));
    s.SetBufferSize(100, false);
    s.Clear();
    s.SetBufferSize(Big, false);     // the heap again, then a mapping again
    EXPECT_EQ(s.TrimToNull(), 101);  // what the cut kept stays; the rest comes back as zeros
    const CString copy = [&] {
        s.SetBytes(Pattern(Big));
        return s.Copy();
    }();
    EXPECT_EQ(copy.Bytes(), Pattern(Big));
}

// Bytes written at AppendRoom's pointer join the text as Append's would,
// growing BufferSize to exactly the new length when they pass it.
TEST(BufferStorage, DirectAppendsCountLikeAppend) {
    for (const std::int32_t start : {0, 10, Big}) {
        SCOPED_TRACE(start);
        CString direct, appended;
        direct.SetBytes(Pattern(static_cast<std::size_t>(start)));
        appended.SetBytes(Pattern(static_cast<std::size_t>(start)));
        for (const std::int32_t n : {0, 5, 300, Big, 7}) {
            const std::string bytes(static_cast<std::size_t>(n), static_cast<char>('A' + n % 26));
            char* room = direct.AppendRoom(static_cast<std::size_t>(n) + 64);
            std::memcpy(room, bytes.data(), bytes.size());
            direct.CommitAppend(n);
            appended.AppendBytes(bytes);
            EXPECT_EQ(direct.Length(), appended.Length());
            EXPECT_EQ(direct.BufferSize(), appended.BufferSize());
        }
        EXPECT_EQ(direct.Bytes(), appended.Bytes());
        direct.MutableBytes()[0] = '!';
        EXPECT_EQ(direct.Bytes()[0], '!');
    }
}

TEST(BufferStorage, CommittingPastThirtyTwoBitsIsAnOverflow) {
    CString s;
    s.SetBytes("abc");
    ExpectFailure([&] { s.CommitAppend(std::numeric_limits<std::int32_t>::max()); }, 6, "Overflow", "Linfuse");
}

// In place, the code-page form lands where the UTF-8 began, or before it.
TEST(BufferStorage, EncodingInPlaceMatchesEncodingIntoANewString) {
    std::mt19937 rng(17);
    const std::string pieces[] = {"a",        "bc ",  "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                  "\xC4\x80", "\xFF", "\xE2\x82", "\r\n",         "\xEF\xBB\xBF"};
    for (int i = 0; i < 500; ++i) {
        std::string text;
        for (int n = static_cast<int>(rng() % 300); n > 0; --n) text += pieces[rng() % std::size(pieces)];
        const std::string expected = EncodeCodePage(text);
        for (const std::size_t shift : {std::size_t{0}, std::size_t{3}}) {
            std::string buffer = std::string(shift, '#') + text;
            const std::size_t n = EncodeCodePageInto(buffer.data(), std::string_view(buffer).substr(shift));
            EXPECT_EQ(buffer.substr(0, n), expected) << testing::PrintToString(text);
        }
    }
}

// What the check says and what it counts agree with the walk, on bytes of
// every kind at every offset of the 64-byte blocks the check takes; the
// lone LFs found on the same pass, with a CR before the text and without.
TEST(BufferStorage, Utf8CharactersCountsWhatIsValid) {
    std::mt19937 rng(29);
    const std::string pieces[] = {"\n",
                                  "\r",
                                  "\r\n",
                                  "abcdefgh",
                                  "a",
                                  " ",
                                  "\xC3\xA9",
                                  "\xE2\x82\xAC",
                                  "\xF0\x9F\x98\x80",
                                  "\xC0\xAF",
                                  "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80",
                                  "\x80",
                                  "\xE2\x82",
                                  "\xFF"};
    for (int i = 0; i < 3000; ++i) {
        // Now and then without a LF of its own: every LF ends a CR LF pair.
        const std::size_t first = i % 4 == 2 ? 1 : 0;
        std::string text;
        for (int n = static_cast<int>(rng() % 60); n > 0; --n)
            text += pieces[first + rng() % ((i % 2 == 0 ? 9 : std::size(pieces)) - first)];
        const std::optional<std::int64_t> counted = Utf8Characters(text);
        const bool valid = WalkUtf8(
            text, [](const char*, std::size_t) {}, [](const Utf8Char& c) { return c.valid; });
        ASSERT_EQ(counted.has_value(), valid) << testing::PrintToString(text);
        EXPECT_EQ(IsValidUtf8(text), valid);
        if (counted) {
            EXPECT_EQ(*counted, CountCharacters(text)) << testing::PrintToString(text);
        }
        for (const test::Utf8Kernel& kernel : test::Utf8Kernels()) {
            SCOPED_TRACE(kernel.Name);
            EXPECT_EQ(kernel.Characters(text), counted) << testing::PrintToString(text);
            for (const bool afterCr : {false, true}) {
                bool loneLf = !LiteralLoneLf(text, afterCr);
                EXPECT_EQ(kernel.FindingLoneLf(text, afterCr, loneLf), counted) << testing::PrintToString(text);
                if (counted) {
                    EXPECT_EQ(loneLf, LiteralLoneLf(text, afterCr)) << afterCr << testing::PrintToString(text);
                }
            }
        }
        for (const bool afterCr : {false, true})
            EXPECT_EQ(HasLoneLf(text, afterCr), LiteralLoneLf(text, afterCr)) << testing::PrintToString(text);
    }
}

// Where text in pieces must wait for the rest of a character: only after
// the start of a well-formed one that the bytes after it could finish.
TEST(BufferStorage, UnfinishedTailIsTheStartOfACharacterCutShort) {
    const struct {
        const char* Text;
        std::size_t Tail;
    } cases[] = {{"", 0},
                 {"abc", 0},
                 {"a\xc3", 1},
                 {"a\xc3\xa9", 0},
                 {"\xe2\x82", 2},
                 {"\xe2\x82\xac", 0},
                 {"\xf0\x9f\x91", 3},
                 {"\xf0\x9f\x91\xa9", 0},
                 {"\xe2", 1},
                 {"\xe2\x41", 0},
                 {"\xe0\x80", 0},
                 {"\xed\xa0", 0},  // overlong, surrogate
                 {"\xf4\x90", 0},
                 {"\xff", 0},
                 {"\xc0", 0},
                 {"\x80", 0},
                 {"\x80\x80\x80", 0},
                 {"\xc3\xa9\xe6", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(UnfinishedTail(c.Text), c.Tail) << testing::PrintToString(std::string(c.Text));
}

TEST(BufferStorage, EncodeUtf8WritesWhatReadUtf8Reads) {
    for (const char32_t c : {U'\0', U'a', U'\x7F', U'\x80', U'\u00E9', U'\u07FF', U'\u0800', U'\u20AC', U'\uFFFD',
                             U'\uFFFF', U'\U00010000', U'\U0001F469', U'\U0010FFFF'}) {
        char bytes[4];
        const std::size_t n = EncodeUtf8(c, bytes);
        const Utf8Char read = ReadUtf8Char(reinterpret_cast<const unsigned char*>(bytes), n);
        EXPECT_TRUE(read.valid);
        EXPECT_EQ(read.length, n);
        EXPECT_EQ(read.codePoint, c);
        EXPECT_EQ(Utf8Length(static_cast<unsigned char>(bytes[0])), n);
    }
}
