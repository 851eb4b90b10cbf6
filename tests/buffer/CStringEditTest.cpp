#include "CString.h"

#include <gtest/gtest.h>

#include <functional>

using namespace linfuse;

namespace {

struct AssignCase {
    const char* what;
    std::function<void(CString&)> assign;
    const char* expected;
};

}  // namespace

// The assign forms overwrite in place: limited by the count, the text and the
// new value, and never changing Length.
TEST(CStringEditTest, LeftRightMidAssignLimits) {
    CString xy;
    xy.SetValue("XY");
    const AssignCase cases[] = {
        {"left 2", [](CString& s) { s.SetLeft(2, "XYZ"); }, "XYcdef"},
        {"left by value", [](CString& s) { s.SetLeft(10, "XYZ"); }, "XYZdef"},
        {"left by text", [](CString& s) { s.SetLeft(10, "XYZUVWQRS"); }, "XYZUVW"},
        {"left 0", [](CString& s) { s.SetLeft(0, "XYZ"); }, "abcdef"},
        {"left converted", [](CString& s) { s.SetLeft(3, "\u00e9\u0101"); },
         "\xe9"
         "acdef"},
        {"left buffer", [&](CString& s) { s.SetLeft(5, xy); }, "XYcdef"},
        {"right 2", [](CString& s) { s.SetRight(2, "XYZ"); }, "abcdXY"},
        {"right by value", [](CString& s) { s.SetRight(10, "XY"); }, "abcdXY"},
        {"right by text", [](CString& s) { s.SetRight(10, "123456789"); }, "123456"},
        {"right converted", [](CString& s) { s.SetRight(3, "\u00e9"); }, "abcde\xe9"},
        {"right buffer", [&](CString& s) { s.SetRight(1, xy); }, "abcdeX"},
        {"mid rest", [](CString& s) { s.SetMid(2, {}, "XY"); }, "aXYdef"},
        {"mid end of text", [](CString& s) { s.SetMid(5, {}, "XYZ"); }, "abcdXY"},
        {"mid count", [](CString& s) { s.SetMid(3, 1, "XYZ"); }, "abXdef"},
        {"mid count 0", [](CString& s) { s.SetMid(3, 0, "XYZ"); }, "abcdef"},
        {"mid after text", [](CString& s) { s.SetMid(7, {}, "XYZ"); }, "abcdef"},
        {"mid far after text", [](CString& s) { s.SetMid(9, 2, "XYZ"); }, "abcdef"},
        {"mid buffer", [&](CString& s) { s.SetMid(4, 3, xy); }, "abcXYf"},
        {"mid itself", [](CString& s) { s.SetMid(2, {}, s); }, "aabcde"},
    };
    for (const AssignCase& c : cases) {
        CString s;
        s.SetValue("abcdef");
        c.assign(s);
        EXPECT_EQ(s.Bytes(), c.expected) << c.what;
    }
}
