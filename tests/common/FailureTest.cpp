#include "Failure.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace linfuse;

TEST(FailureTest, PlatformTableWordsEachNumber) {
    const std::pair<int, const char*> table[] = {{5, "Invalid procedure call or argument"},
                                                 {6, "Overflow"},
                                                 {7, "Out of memory"},
                                                 {9, "Subscript out of range"},
                                                 {11, "Division by zero"},
                                                 {380, "Invalid property value"}};
    for (auto [number, text] : table) {
        const Failure f = Failure::Platform(number, "CString");
        EXPECT_EQ(f.Number(), number);
        EXPECT_EQ(f.Description(), text);
        EXPECT_EQ(f.Source(), "CString");
        EXPECT_STREQ(f.what(), text);
    }
}

TEST(FailureTest, SystemFailuresCarryTheSystemsReason) {
    EXPECT_EQ(Failure::System(ENOENT).Description(), "No such file or directory");
    EXPECT_EQ(Failure::System(EACCES).Description(), "Permission denied");
    EXPECT_EQ(Failure::System(EISDIR).Description(), "Is a directory");
    EXPECT_EQ(Failure::System(ENOSPC).Description(), "No space left on device");
}
