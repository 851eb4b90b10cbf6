// How start-up reads each kind of stored text: whole numbers, single
// numbers, check boxes, Booleans and texts, and the report that names a
// damaged value.
#include "LifecycleFixture.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>
#include <ostream>
#include <string>

namespace linfuse::test {
namespace {

struct ValueCase {
    const char* key;
    const char* text;
    // Either what the controls show, or the report's opening words.
    std::function<void(frmLinfuse&)> check;
    const char* failure = nullptr;
};

std::function<void(frmLinfuse&)> WidthIs(double twips) {
    return [twips](frmLinfuse& w) { EXPECT_EQ(w.Width(), twips); };
}
std::function<void(frmLinfuse&)> TrimSpaceIs(bool set) {
    return [set](frmLinfuse& w) { EXPECT_EQ(w.chkTrimSpace->isChecked(), set); };
}
std::function<void(frmLinfuse&)> ModeIs(ReturnMode mode) {
    return [mode](frmLinfuse& w) { EXPECT_EQ(w.GetReturnMode(), mode); };
}

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.key << "=\"" << c.text << '"'; }

class settingsStoredValue : public LifecycleTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(settingsStoredValue, IsReadInTheFormItsControlNeeds) {
    const ValueCase& c = GetParam();
    Store(QStringLiteral("Settings/") + QString::fromLatin1(c.key), QString::fromUtf8(c.text));
    StartUp();
    if (!c.failure) {
        ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
        c.check(Window());
        return;
    }
    ASSERT_EQ(Messages().size(), 1u);
    const QString expected =
        QStringLiteral("Start-up Error: %1: the setting %2 in [Settings] holds \"%3\" (%4) - Form_Load Error")
            .arg(QString::fromLatin1(c.failure), QString::fromLatin1(c.key), QString::fromUtf8(c.text), SettingsFile());
    EXPECT_EQ(Messages()[0], expected);
}

// The offscreen screen is wider than 10605 twips and the window's least
// width is 10500, so these widths stand as read.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Forms, settingsStoredValue,
    ::testing::Values(
        ValueCase{"Width", " 10605 ", WidthIs(10605)}, ValueCase{"Width", "1.0605e4", WidthIs(10605)},
        ValueCase{"Width", "10604.5", WidthIs(10604)}, ValueCase{"Width", "10605.5", WidthIs(10606)},
        ValueCase{"Width", "&H296D", WidthIs(10605)},
        ValueCase{"Width", "12abc", {}, "Type mismatch"}, ValueCase{"Width", "", {}, "Type mismatch"},
        ValueCase{"Width", "3000000000", {}, "Overflow"},
        ValueCase{"Top", "12.5", [](frmLinfuse& w) { EXPECT_EQ(w.Top(), 12.5); }},
        ValueCase{"Top", "1e39", {}, "Overflow"},
        ValueCase{"TagCount", "40000", {}, "Overflow"},
        ValueCase{"TrimSpace", " 0 ", TrimSpaceIs(false)}, ValueCase{"TrimSpace", "1e0", TrimSpaceIs(true)},
        ValueCase{"TrimSpace", "2", {}, "Invalid property value"},
        ValueCase{"TrimSpace", "yes", {}, "Type mismatch"},
        ValueCase{"CrZone", "tRuE", ModeIs(ReturnMode::CrZone)},
        ValueCase{"CrZone", "-1", ModeIs(ReturnMode::CrZone)},
        ValueCase{"2Cr2Cr", "fALSE", ModeIs(ReturnMode::None)}, ValueCase{"2Cr2Cr", "0", ModeIs(ReturnMode::None)},
        ValueCase{"2Cr2Cr", "yes", {}, "Type mismatch"},
        ValueCase{"LeadChar", "", [](frmLinfuse& w) { EXPECT_EQ(w.txtTrimChar->text(), QString()); }},
        // The tab modulus check waits for the box to lose focus.
        ValueCase{"TabSpaces", "0", [](frmLinfuse& w) { EXPECT_EQ(w.txtTabSpaces->text(), QStringLiteral("0")); }},
        // The slider follows the restored box; the layout pass writes it back.
        ValueCase{"Zone", "57.5", [](frmLinfuse& w) { EXPECT_EQ(w.txtZone->text(), QStringLiteral(" 58")); }}),
    [](const auto& test) { return std::string(test.param.key) + "_" + std::to_string(test.index); });
// clang-format on

}  // namespace
}  // namespace linfuse::test
