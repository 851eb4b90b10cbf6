// A piece with its line end comes out as two appends would make it, for
// every length from none to 130 bytes, from a text whose other
// bytes must stay out of the result.
#include "ResultWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace linfuse::test {
namespace {

TEST(ResultWriter, PiecesWithLineEndsComeOutWhole) {
    std::string text;
    for (std::size_t i = 0; i < 400; ++i) text += static_cast<char>('!' + i % 90);
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "ahead" : "cached");
        CString result;
        std::string expected;
        {
            ResultWriter out(result, ahead);
            for (std::size_t size = 0; size <= 130; ++size) {
                const std::string_view piece = std::string_view(text).substr(size % 7, size);
                ASSERT_TRUE(out.PutWithLineEnd(piece));
                expected.append(piece).append("\r\n");
            }
            out.Finish();
        }
        EXPECT_EQ(result.Bytes(), expected);
    }
}

}  // namespace
}  // namespace linfuse::test
