#include "CString.h"

#include "ExpectFailure.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

using namespace linfuse;

namespace {

CString Text(std::string_view bytes) {
    CString s;
    s.SetBytes(bytes);
    return s;
}

}  // namespace

TEST(CStringTest, NewBufferIsEmptyWithRoomFor256) {
    CString s;
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.BufferSize(), 256);
    EXPECT_EQ(s.Value(), "");
    EXPECT_EQ(s.Asc(), -1);
    EXPECT_EQ(s.TrimToNull(), 0);  // a new buffer holds zero bytes
}

TEST(CStringTest, ValueGrowsToExactlyTheTextAndNeverShrinks) {
    CString s;
    s.SetValue(std::string(300, 'x'));
    EXPECT_EQ(s.BufferSize(), 300);
    EXPECT_EQ(s.Length(), 300);
    s.SetValue("0123456789");
    EXPECT_EQ(s.BufferSize(), 300);
    EXPECT_EQ(s.Length(), 10);
    s.SetValue("");
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.BufferSize(), 300);
}

TEST(CStringTest, ValueCountsCharactersAndComesBackAsUtf8) {
    CString s;
    s.SetValue("h\u00e9llo \u20ac");
    EXPECT_EQ(s.Length(), 7);
    EXPECT_EQ(s.Bytes(), "h\xe9llo \x80");
    EXPECT_EQ(s.Value(), "h\u00e9llo \u20ac");
    const std::string asText = s;  // Value is the default member
    EXPECT_EQ(asText, s.Value());
}

TEST(CStringTest, AppendGrowsToExactlyTheNewLength) {
    CString s;
    s.SetValue(std::string(256, 'a'));
    ASSERT_EQ(s.BufferSize(), 256);
    s.Append("xyz");
    EXPECT_EQ(s.BufferSize(), 259);
    EXPECT_EQ(s.Length(), 259);
    s.Append("");
    s.Append(CString());
    EXPECT_EQ(s.BufferSize(), 259);
    EXPECT_EQ(s.Length(), 259);
    EXPECT_EQ(s.Bytes().substr(255), "axyz");
}

TEST(CStringTest, AppendTakesTextBuffersAndItself) {
    CString s;
    s.Append("ab").Append(Text("c\xe9")).Append("\u00e9");
    EXPECT_EQ(s.Bytes(), "abc\xe9\xe9");
    // Appending a buffer to itself across a reallocation.
    const std::string half(200, 'q');
    s.SetValue(half);
    s.Append(s);
    EXPECT_EQ(s.Bytes(), half + half);
    EXPECT_EQ(s.BufferSize(), 400);
}

TEST(CStringTest, ClearKeepsCapacityAndBytes) {
    CString s;
    s.SetValue("hello");
    s.Clear();
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.BufferSize(), 256);
    EXPECT_EQ(s.TrimToNull(), 5);
    EXPECT_EQ(s.Value(), "hello");
}

TEST(CStringTest, SetBufferSizeClearsOnlyAnEmptyBuffer) {
    CString s;
    s.SetValue("hello");
    s.SetBufferSize(300, true);  // Length is not 0: bytes stay
    EXPECT_EQ(s.BufferSize(), 300);
    EXPECT_EQ(s.Value(), "hello");
    s.Clear();
    s.SetBufferSize(300, true);
    EXPECT_EQ(s.TrimToNull(), 0);
}

TEST(CStringTest, SetBufferSizeBelowTheTextLosesTheBytesBeyond) {
    CString s;
    s.SetValue("hello world");
    s.SetBufferSize(5, false);
    EXPECT_EQ(s.BufferSize(), 5);
    EXPECT_EQ(s.Length(), 11);  // left to the caller
    // Indices 0..5 fit the smaller buffer; the rest read as zero bytes.
    EXPECT_EQ(s.Bytes(), std::string("hello ") + std::string(5, '\0'));
    EXPECT_EQ(std::string(s.StrPtr(), 6), "hello ");
    s.SetBufferSize(20, false);
    EXPECT_EQ(s.Bytes(), std::string("hello ") + std::string(5, '\0'));
    s.Append("!");
    EXPECT_EQ(s.Bytes(), std::string("hello ") + std::string(5, '\0') + "!");
    s.SetBufferSize(0, false);
    s.Clear();
    s.Append("ab");
    EXPECT_EQ(s.Value(), "ab");
    EXPECT_EQ(s.BufferSize(), 2);
}

TEST(CStringTest, ManySmallCapacityRequestsReallocateRarely) {
    CString s;
    const char* storage = s.StrPtr();
    int moves = 0;
    for (int i = 0; i < 100000; ++i) {
        s.SetBufferSize(s.Length() + 2, false);
        s.AppendBytes("\r\n");
        if (s.StrPtr() != storage) ++moves, storage = s.StrPtr();
    }
    EXPECT_EQ(s.Length(), 200000);
    EXPECT_EQ(s.BufferSize(), 200000);
    EXPECT_LE(moves, 40);
    EXPECT_EQ(s.Bytes().substr(199996), "\r\n\r\n");
}

TEST(CStringTest, StrPtrAtFullCapacityUsesTheExtraByte) {
    CString s;
    s.SetValue(std::string(256, 'z'));
    ASSERT_EQ(s.Length(), s.BufferSize());
    const char* p = s.StrPtr();
    EXPECT_EQ(std::strlen(p), 256u);
    CString copy;
    copy.SetBytes(s.StrPtr());
    EXPECT_EQ(copy.Bytes(), s.Bytes());
}

TEST(CStringTest, LengthAssignPadsWithSpacesAndTruncates) {
    CString s;
    s.SetValue("abc");
    s.SetLength(6);
    EXPECT_EQ(s.Bytes(), "abc   ");
    s.SetLength(2);
    EXPECT_EQ(s.Bytes(), "ab");
    s.SetLength(300);
    EXPECT_EQ(s.BufferSize(), 300);
    EXPECT_EQ(s.Bytes(), "ab" + std::string(298, ' '));
}

TEST(CStringTest, CopiesHoldTheirOwnBytes) {
    CString s;
    s.SetValue("abcdef");
    CString copy = s.Copy();
    EXPECT_EQ(copy.Bytes(), "abcdef");
    EXPECT_EQ(copy.BufferSize(), 256);
    copy.SetChar(1, 'X');
    EXPECT_EQ(s.Bytes(), "abcdef");
    EXPECT_EQ(s.Left(2).Bytes(), "ab");
    EXPECT_EQ(s.Left(10).Bytes(), "abcdef");
    EXPECT_EQ(s.Right(2).Bytes(), "ef");
    EXPECT_EQ(s.Right(10).Bytes(), "abcdef");
    EXPECT_EQ(s.Left(0).Length(), 0);
    s.SetValue(std::string(300, 'y'));
    EXPECT_EQ(s.Copy().BufferSize(), 300);
    EXPECT_EQ(s.Right(260).BufferSize(), 260);
}

TEST(CStringTest, MidReadTable) {
    CString s;
    s.SetValue("abcdef");
    struct Case {
        std::int32_t start;
        std::optional<std::int32_t> count;
        const char* expected;
    };
    const Case cases[] = {{3, {}, "cdef"}, {3, 2, "cd"}, {5, 10, "ef"}, {7, {}, ""},
                          {7, 3, ""},      {9, {}, ""},  {1, 0, ""},    {1, {}, "abcdef"}};
    for (const Case& c : cases) {
        const CString part = s.Mid(c.start, c.count);
        EXPECT_EQ(part.Bytes(), c.expected) << c.start;
        EXPECT_EQ(part.BufferSize(), 256);
    }
    s.SetValue(std::string(400, 'm'));
    EXPECT_EQ(s.Mid(101).BufferSize(), 300);
}

TEST(CStringTest, CharReadsOneBytePosition) {
    CString s;
    s.SetValue("ab\u00e9");
    EXPECT_EQ(s.Char(1), 97);
    EXPECT_EQ(s.Char(3), 0xE9);
    s.SetChar(2, 'B');
    s.SetChar(0, 'X');  // outside: ignored
    s.SetChar(4, 'X');
    EXPECT_EQ(s.Bytes(), "aB\xe9");
    EXPECT_EQ(s.Asc(), 97);
    s.SetValue("\u00ff");
    EXPECT_EQ(s.Asc(), 255);
}

TEST(CStringTest, CaseAndReverseChangeOnlyTheText) {
    CString s;
    s.SetBytes("aZz@[`{\xe9\xc9");
    EXPECT_EQ(s.Copy().UCase().Bytes(), "AZZ@[`{\xe9\xc9");
    EXPECT_EQ(s.Copy().LCase().Bytes(), "azz@[`{\xe9\xc9");
    EXPECT_EQ(s.ReverseStr().Bytes(), "\xc9\xe9{`[@zZa");
    CString cleared;
    cleared.SetBytes("abc");
    cleared.Clear();
    cleared.UCase().ReverseStr();
    EXPECT_EQ(cleared.TrimToNull(), 3);
    EXPECT_EQ(cleared.Bytes(), "abc");  // bytes beyond the text are untouched
}

TEST(CStringTest, TrimToNullStopsAtTheFirstZeroWithinTheBuffer) {
    CString s;
    s.SetBytes(std::string_view("ab\0cd", 5));
    EXPECT_EQ(s.TrimToNull(), 2);
    EXPECT_EQ(s.Bytes(), "ab");
    s.SetBufferSize(4, false);
    s.SetBytes("wxyz");
    s.StrPtr();  // the zero after the text lies beyond the buffer
    s.Clear();
    EXPECT_EQ(s.TrimToNull(), 4);
    EXPECT_EQ(s.Bytes(), "wxyz");
}

TEST(CStringTest, SwapAndMoveExchangeWholeBuffers) {
    CString a, b;
    a.SetValue(std::string(300, 'a'));
    b.SetValue("b");
    a.Swap(b);
    EXPECT_EQ(a.Bytes(), "b");
    EXPECT_EQ(a.BufferSize(), 256);
    EXPECT_EQ(b.Length(), 300);
    EXPECT_EQ(b.BufferSize(), 300);
    CString moved(std::move(b));
    EXPECT_EQ(moved.Length(), 300);
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.BufferSize(), 256);
    b.Append("still usable");
    EXPECT_STREQ(b.StrPtr(), "still usable");
}

TEST(CStringTest, FailedCallsLeaveTheBufferAsItWas) {
    CString s;
    s.SetValue("abcdef");
    const std::string invalidLength = "Invalid length", invalidStart = "Invalid starting position";
    const std::string outOfRange = "Subscript out of range", overflow = "Overflow";
    struct Case {
        std::function<void(CString&)> call;
        int number;
        const std::string& description;
    };
    const Case cases[] = {
        {[](CString& c) { c.SetLength(-1); }, 5, invalidLength},
        {[](CString& c) { c.Left(-1); }, 5, invalidLength},
        {[](CString& c) { c.Right(-1); }, 5, invalidLength},
        {[](CString& c) { c.Mid(-1); }, 5, invalidStart},
        {[](CString& c) { c.Mid(2, -1); }, 5, invalidLength},
        {[](CString& c) { c.Mid(0); }, 9, outOfRange},
        {[](CString& c) { c.Mid(0, 2); }, 9, outOfRange},
        {[](CString& c) { c.Mid(2, INT32_MAX); }, 6, overflow},
        {[](CString& c) { c.SetLeft(-1, "xy"); }, 5, invalidLength},
        {[](CString& c) { c.SetRight(-1, "xy"); }, 5, invalidLength},
        {[](CString& c) { c.SetMid(-1, {}, "xy"); }, 5, invalidStart},
        {[](CString& c) { c.SetMid(1, -1, "xy"); }, 5, invalidLength},
        {[](CString& c) { c.SetMid(0, {}, "xy"); }, 9, outOfRange},
        {[](CString& c) { c.Char(0); }, 9, outOfRange},
        {[](CString& c) { c.Char(7); }, 9, outOfRange},
        {[](CString& c) { c.Instr("cd", 0); }, 9, outOfRange},
        {[](CString& c) { c.Find("cd", -3); }, 9, outOfRange},
        {[](CString& c) { c.Instr("cd", INT32_MIN); }, 6, overflow},
        {[](CString& c) { c.SetBufferSize(-1, true); }, 9, outOfRange},
    };
    for (const Case& c : cases) {
        ExpectFailure([&] { c.call(s); }, c.number, c.description, c.number == 6 ? "Linfuse" : "CString");
        EXPECT_EQ(s.Bytes(), "abcdef");
        EXPECT_EQ(s.BufferSize(), 256);
    }
}
