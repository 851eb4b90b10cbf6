#include "CString.h"

#include "ExpectFailure.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace linfuse;

namespace {

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

std::string Written(CString& s, bool prefixLength) {
    std::ostringstream file(std::ios::binary);
    s.WriteToFile(file, prefixLength);
    return file.str();
}

}  // namespace

TEST(CStringFileTest, WritesTheTextAndTheByteAfterIt) {
    CString s;
    s.SetValue("abcde");
    s.SetLength(3);
    EXPECT_EQ(Written(s, false), std::string("abcd"));
    EXPECT_EQ(Written(s, true), std::string("\x03\0\0\0abcd", 8));
    s.SetValue(std::string(0x0102, 'x'));
    EXPECT_EQ(Written(s, true).substr(0, 4), std::string("\x02\x01\0\0", 4));
}

TEST(CStringFileTest, ReadsBackWhatWasWrittenWithPrefix) {
    CString s;
    s.SetBytes(AllBytes() + AllBytes());
    std::istringstream file(Written(s, true) + "tail", std::ios::binary);
    CString back;
    back.ReadFromFile(file, true);
    EXPECT_EQ(back.Bytes(), s.Bytes());
    EXPECT_EQ(back.BufferSize(), 512);
    std::string rest;
    file >> rest;
    EXPECT_EQ(rest, "tail");
}

TEST(CStringFileTest, ReadsCurrentLengthWithoutPrefix) {
    CString s;
    s.SetBytes(AllBytes());
    const std::string written = Written(s, false);
    CString back;
    back.SetLength(256);
    std::istringstream file(written, std::ios::binary);
    back.ReadFromFile(file, false);
    EXPECT_EQ(back.Bytes(), s.Bytes());
}

TEST(CStringFileTest, ShortOrDamagedInputLeavesTheBufferAsItWas) {
    CString s;
    s.SetValue("keep");
    const std::string inputs[] = {std::string("\x05\0\0\0abc", 7), std::string("\x01\0", 2),
                                  std::string("\xff\xff\xff\x7f"
                                              "abc",
                                              7)};
    for (const std::string& input : inputs) {
        std::istringstream file(input, std::ios::binary);
        ExpectFailure([&] { s.ReadFromFile(file, true); }, 62, "Input past end of file");
        EXPECT_EQ(s.Bytes(), "keep");
        EXPECT_EQ(s.BufferSize(), 256);
    }
    std::istringstream negative(std::string("\xff\xff\xff\xff"
                                            "abc",
                                            7),
                                std::ios::binary);
    ExpectFailure([&] { s.ReadFromFile(negative, true); }, 5, "Invalid length");
    EXPECT_EQ(s.Bytes(), "keep");
}

TEST(CStringFileTest, AFailingStreamIsReported) {
    CString s;
    s.SetValue("abc");
    std::ostringstream file;
    file.setstate(std::ios::badbit);
    EXPECT_THROW(s.WriteToFile(file, true), Failure);
}
