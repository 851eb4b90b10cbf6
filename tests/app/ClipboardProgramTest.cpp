// A clipboard that holds no text, as another program (xclip) left it: the
// real program's start and exit, with nothing converted, leave it there.
#include "ProgramSession.h"

namespace linfuse::test {
namespace {

const QByteArray Png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

class clipboardProgram : public ProgramSession {
protected:
    QStringList Image(const char* direction) {
        return {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                QStringLiteral("image/png"), QString::fromLatin1(direction)};
    }
    // xclip serves the selection from a process of its own, which may take
    // it a moment after the tool returned.
    bool OfferImage() {
        Feed(QStringLiteral("xclip"), Image("-i"), Png);
        return WaitFor([this] { return HeldImage() == Png; });
    }
    QByteArray HeldImage() { return Output(QStringLiteral("xclip"), Image("-o")); }
};

TEST_F(clipboardProgram, AnImageOutlivesAStartAndAnExitWithAnEmptyOutput) {
    ASSERT_TRUE(OfferImage()) << "awaited xclip serving the image";
    Start();
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - from Clipboard"));
    EXPECT_EQ(HeldImage(), Png) << "after start-up's conversion";

    Close(window);
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(HeldImage(), Png) << "after the exit";
}

}  // namespace
}  // namespace linfuse::test
