// The real program under a window manager, as on a desktop: the manager
// frames the window only after start-up sized and placed it, so the outer
// size and the place asked for must still hold once the frame is known, and
// shut-down must store what was restored.
#include "ProgramSession.h"
#include "WindowManager.h"

#include <iostream>
#include <map>
#include <memory>
#include <ostream>

namespace linfuse::test {
namespace {

constexpr int TwipsPerPixel = 15;  // the test's Xvfb has 96 dpi

std::string Shown(const QRect& frame) {
    return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x" +
           std::to_string(frame.height()) + " px";
}

class framedProgram : public ProgramSession {
protected:
    void SetUp() override {
        ProgramSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        manager_ = std::make_unique<WindowManager>(DisplayName(), TempPath(QStringLiteral("manager")));
        if (!OnPath("openbox")) GTEST_SKIP() << manager_->Error().toStdString();
        ASSERT_TRUE(manager_->Error().isEmpty()) << manager_->Error().toStdString();
    }
    void TearDown() override {
        if (HasFailure() && manager_) std::cerr << manager_->State().toStdString() << "\n";
        manager_.reset();
        ProgramSession::TearDown();
    }

    // The window's frame once the manager framed it and it is as wanted, or
    // the last frame seen when the deadline passed first.
    template <typename Wanted>
    QRect FrameOnceItIs(XWindowId window, Wanted wanted) {
        std::optional<QRect> frame;
        WaitFor([&] {
            frame = manager_->Frame(window);
            return frame && wanted(*frame);
        });
        return frame.value_or(QRect());
    }

    std::unique_ptr<WindowManager> manager_;
};

struct RestoredSize {
    const char* name;
    std::map<QString, QString> stored;  // before the start
    QString width, height;              // stored at exit, and shown
};

std::ostream& operator<<(std::ostream& out, const RestoredSize& c) { return out << c.name; }

class framedProgramSize : public framedProgram, public ::testing::WithParamInterface<RestoredSize> {};

// The 1280 x 1024 screen is 19200 x 15360 twips; the width defaults to the
// screen's less 105, and 10500 x 6800 is the smallest outer size.
TEST_P(framedProgramSize, HasTheRestoredOuterSizeOnceFramedAndStoresIt) {
    const RestoredSize& c = GetParam();
    Store(c.stored);
    Start();
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - from Clipboard"));
    const QSize outer(c.width.toInt() / TwipsPerPixel, c.height.toInt() / TwipsPerPixel);
    const QRect frame = FrameOnceItIs(window, [&](const QRect& f) { return f.size() == outer; });
    EXPECT_TRUE(frame.size() == outer) << "awaited an outer size of " << outer.width() << "x" << outer.height()
                                       << " px; last seen " << Shown(frame);

    Close(window);
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(Stored().at(QStringLiteral("Settings/Width")), c.width);
    EXPECT_EQ(Stored().at(QStringLiteral("Settings/Height")), c.height);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Stores, framedProgramSize, ::testing::Values(
    RestoredSize{"fresh", {}, QStringLiteral("19095"), QStringLiteral("6800")},
    RestoredSize{"height_just_above_the_smallest", {{QStringLiteral("Settings/Height"), QStringLiteral("7005")}},
                 QStringLiteral("19095"), QStringLiteral("7005")},
    RestoredSize{"width_below_the_smallest", {{QStringLiteral("Settings/Width"), QStringLiteral("9000")}},
                 QStringLiteral("10500"), QStringLiteral("6800")}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

struct DamagedValue {
    const char* name;
    QString key, text;
};

std::ostream& operator<<(std::ostream& out, const DamagedValue& c) { return out << c.name; }

class framedProgramDamagedGeometry : public framedProgram, public ::testing::WithParamInterface<DamagedValue> {};

// Start-up stops at the damaged value, after Top and Left, with the window
// smaller than the layout allows: the window opens at the stored place, and
// shut-down stores that place again.
TEST_P(framedProgramDamagedGeometry, KeepsTheWindowAtTheStoredPlace) {
    std::map<QString, QString> stored{{QStringLiteral("Settings/Top"), QStringLiteral("300")},
                                      {QStringLiteral("Settings/Left"), QStringLiteral("450")},
                                      {QStringLiteral("Settings/Height"), QStringLiteral("5000")}};
    stored[GetParam().key] = GetParam().text;
    Store(stored);
    Start();
    Close(WaitForWindow(QStringLiteral("Start-up Error")));
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - Paste Buffer"));
    const QPoint place(450 / TwipsPerPixel, 300 / TwipsPerPixel);
    const QRect frame = FrameOnceItIs(window, [&](const QRect& f) { return f.topLeft() == place; });
    EXPECT_TRUE(frame.topLeft() == place)
        << "awaited the frame at " << place.x() << "," << place.y() << " px; last seen " << Shown(frame);

    Close(window);
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(Stored().at(QStringLiteral("Settings/Top")), QStringLiteral("300"));
    EXPECT_EQ(Stored().at(QStringLiteral("Settings/Left")), QStringLiteral("450"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, framedProgramDamagedGeometry, ::testing::Values(
    DamagedValue{"height_not_a_number", QStringLiteral("Settings/Height"), QStringLiteral("12abc")},
    DamagedValue{"width_beyond_32_bits", QStringLiteral("Settings/Width"), QStringLiteral("3000000000")},
    DamagedValue{"option_after_a_low_height", QStringLiteral("Settings/TrimSpace"), QStringLiteral("abc")}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace linfuse::test
