// The option table that every front end derives its options from, and the
// control values it gives their defaults.
#include "OptionTable.h"

#include <gtest/gtest.h>

#include <string>

namespace linfuse::test {
namespace {

std::string Named(const OptionRow& row) { return row.Key ? row.Key : row.Filter; }

TEST(optionTable, EachRowHoldsWhatItsFormNeeds) {
    for (const OptionRow& row : OptionTable) {
        SCOPED_TRACE(Named(row));
        const std::string fallback = row.Default;
        EXPECT_EQ(row.Flag != nullptr, IsFlag(row));
        EXPECT_EQ(row.Text != nullptr, IsText(row));
        EXPECT_EQ(row.Button != ReturnMode::None, row.Form == OptionForm::OptionButton);
        if (row.Form == OptionForm::CheckBox) {
            EXPECT_TRUE(fallback == "0" || fallback == "1") << fallback;
        } else if (!IsText(row)) {
            EXPECT_TRUE(fallback == "True" || fallback == "False") << fallback;
        }
        ASSERT_NE(row.Filter, nullptr);
        ASSERT_NE(row.Help, nullptr);
        if (row.Key) {
            EXPECT_GT(row.SavePosition, 0);
        }
    }
}

// Two rows on one key, member, button, save position or filter name would
// make one of them read, write or parse over the other.
TEST(optionTable, KeysMembersSavePositionsAndFilterNamesAreEachOnce) {
    const auto clash = [](const OptionRow& a, const OptionRow& b) {
        const bool buttons = a.Form == OptionForm::OptionButton && b.Form == OptionForm::OptionButton;
        const bool options = a.Form != OptionForm::OptionButton && b.Form != OptionForm::OptionButton;
        return (a.Key && b.Key && (std::string(a.Key) == b.Key || a.SavePosition == b.SavePosition)) ||
               (a.Flag && a.Flag == b.Flag) || (a.Text && a.Text == b.Text) ||
               (buttons && (a.Button == b.Button || std::string(a.Filter) == b.Filter)) ||
               (options && std::string(a.Filter) == b.Filter);
    };
    for (std::size_t i = 0; i < OptionTable.size(); ++i) {
        const OptionRow& row = OptionTable[i];
        SCOPED_TRACE(Named(row));
        for (std::size_t j = i + 1; j < OptionTable.size(); ++j)
            EXPECT_FALSE(clash(row, OptionTable[j])) << Named(OptionTable[j]);
        // The filter's own words beside the rows' names.
        const std::string filter = row.Filter;
        EXPECT_NE(filter, row.Form == OptionForm::OptionButton ? "none" : "mode");
    }
}

TEST(controlValues, DefaultsAreAFreshStoresValues) {
    ControlValues fresh;
    fresh.TrimSpace = true;
    fresh.TrimTab = true;
    fresh.TrimChar = true;
    fresh.LeadChar = ">";
    fresh.Mode = ReturnMode::TwoCrTwoCr;
    fresh.Zone = "56";
    fresh.CrSpPad = true;
    fresh.nSp1Sp = true;
    fresh.TabToSpaces = false;
    fresh.TabSpaces = "8";
    fresh.UseTags = true;
    fresh.Tags.clear();
    fresh.ReWrap = false;
    EXPECT_EQ(ControlValues{}, fresh);
}

TEST(controlValues, PrintEveryOptionByItsFilterNameAndTheTags) {
    ControlValues values;
    values.TrimTab = false;
    values.LeadChar = "#";
    values.Mode = ReturnMode::None;
    values.ReWrap = true;
    values.Tags = {{"From:", true}, {"To:", false}};
    const std::string printed = testing::PrintToString(values);
    for (const char* part : {"{trim-space=1 trim-tab=0 ", " lead-char=\"#\" ", " mode=none ", " zone=\"56\" ",
                             " rewrap=1 ", " tags=[ \"From:\" \"To:\" unchecked ]}"})
        EXPECT_NE(printed.find(part), std::string::npos) << part << " in " << printed;
    values.Mode = ReturnMode::CrZone;
    EXPECT_NE(testing::PrintToString(values).find(" mode=zone "), std::string::npos);
}

}  // namespace
}  // namespace linfuse::test
