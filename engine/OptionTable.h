#pragma once
// The conversion options, one row each. Everything else that knows the
// options takes them from here: the defaults of ControlValues, the store's
// fallbacks, restore and save, the window's option controls and their
// initial values, linfuse-cli's options and its --help. A new option is
// its member (in ControlValues, and in ConversionOptions for the passes), a
// row here, its control in the window's list, and its tests.

#include "ControlValues.h"

#include <array>
#include <cstddef>
#include <string>

namespace linfuse {

// The control a row stands for, which also fixes how the store writes it.
enum class OptionForm {
    CheckBox,      // a flag, stored "0" or "1"
    MenuItem,      // a flag on a checkable menu item, stored "True" or "False"
    OptionButton,  // one button of the return mode, stored "True" or "False"
    TextBox,       // a text, stored as it stands
    MenuChoice,    // a text chosen in a submenu, stored as it stands
};

struct OptionRow {
    OptionForm Form;
    const char* Key;                             // in "Settings"; none: not stored
    const char* Default;                         // as stored: a fresh store's value
    bool ControlValues::*Flag = nullptr;         // CheckBox, MenuItem
    std::string ControlValues::*Text = nullptr;  // TextBox
    ReturnMode Button = ReturnMode::None;        // OptionButton
    int SavePosition = 0;                        // save writes the stored rows in this order
    // linfuse-cli's --name, which takes 0|1 for a flag and the text as typed
    // for a text box; for an option button, its value of the one --mode.
    const char* Filter = nullptr;
    const char* Help = nullptr;  // --help: the control, with its caption
};

namespace option_rows {

using C = ControlValues;

constexpr OptionRow CheckBox(const char* key, bool C::*flag, const char* fallback, int save, const char* filter,
                             const char* help) {
    return {OptionForm::CheckBox, key, fallback, flag, nullptr, ReturnMode::None, save, filter, help};
}

constexpr OptionRow MenuItem(const char* key, bool C::*flag, const char* fallback, int save, const char* filter,
                             const char* help) {
    return {OptionForm::MenuItem, key, fallback, flag, nullptr, ReturnMode::None, save, filter, help};
}

constexpr OptionRow OptionButton(const char* key, ReturnMode button, const char* fallback, int save,
                                 const char* modeValue, const char* caption) {
    return {OptionForm::OptionButton, key, fallback, nullptr, nullptr, button, save, modeValue, caption};
}

constexpr OptionRow TextBox(const char* key, std::string C::*text, const char* fallback, int save, const char* filter,
                            const char* help) {
    return {OptionForm::TextBox, key, fallback, nullptr, text, ReturnMode::None, save, filter, help};
}

constexpr OptionRow MenuChoice(const char* key, std::string C::*text, const char* fallback, int save,
                               const char* filter, const char* help) {
    return {OptionForm::MenuChoice, key, fallback, nullptr, text, ReturnMode::None, save, filter, help};
}

// Restore reads the stored rows in table order, save writes them in
// SavePosition order; the window's Live key (store/StoreKeys.h, position 22)
// and the tag list follow them both ways.
inline constexpr std::array Table{
    CheckBox("TrimSpace", &C::TrimSpace, "1", 1, "trim-space", "Trim Leading \"Space\" (chkTrimSpace)"),
    CheckBox("TrimTab", &C::TrimTab, "1", 2, "trim-tab", "Trim Leading \"Tab\" (chkTrimTab)"),
    CheckBox("TrimChar", &C::TrimChar, "1", 3, "trim-char", "Trim Leading \"char\" (chkTrimChar)"),
    TextBox("LeadChar", &C::LeadChar, ">", 4, "lead-char", "the leading char to trim (txtTrimChar)"),
    OptionButton("CrKeepAll", ReturnMode::CrKeepAll, "False", 5, "keep", "\"no linfuse\""),
    OptionButton("CrDeleteAll", ReturnMode::CrDeleteAll, "False", 6, "delete", "\"No CR\""),
    OptionButton("2Cr2Cr", ReturnMode::TwoCrTwoCr, "True", 7, "para", "\"2+CR>2CR\""),
    OptionButton("CrZone", ReturnMode::CrZone, "False", 8, "zone", "\"Zone\""),
    TextBox("Zone", &C::Zone, "56", 9, "zone", "the Zone column (txtZone), read by its leading number"),
    CheckBox("CrSpPad", &C::CrSpPad, "1", 10, "space-pad", "\"Space pad\" (chkCrSpPad)"),
    CheckBox("nSp1Sp", &C::nSp1Sp, "1", 11, "collapse", "Multi-Spaces \"nSp->1Sp\" (chkNSp1Sp)"),
    CheckBox("TabToSpaces", &C::TabToSpaces, "0", 12, "tabs-to-spaces", "Tab to Spaces \"mod\" (chkTabSpaces)"),
    TextBox("TabSpaces", &C::TabSpaces, "8", 14, "tab-spaces", "the modulus column, \" Sp\" (txtTabSpaces), as typed"),
    CheckBox("UseTags", &C::UseTags, "1", 13, "use-tags", "Tag Returns \"Use Tags\" (chkUseTags)"),
    MenuItem("KeepLetters", &C::KeepLetters, "False", 15, "keep-letters",
             "Options > \"Keep All Letters\" (mnuOptionsKeepLetters): every letter kept, columns by display width"),
    MenuItem("KeepQuotes", &C::KeepQuotes, "False", 16, "keep-quotes",
             "Options > \"Keep Quote Levels\" (mnuOptionsKeepQuotes): lines join only within a quote level"),
    MenuItem("KeepLists", &C::KeepLists, "False", 17, "keep-lists",
             "Options > \"Keep Lists and Signatures\" (mnuOptionsKeepLists): list items and the signature keep "
             "their lines"),
    MenuItem("TagWords", &C::TagWords, "False", 18, "tag-words",
             "Options > \"Tags Match Whole Names\" (mnuOptionsTagWords): no tag right after a letter, digit, - or _"),
    MenuItem("TidyEnds", &C::TidyEnds, "False", 19, "tidy",
             "Options > \"Tidy Line Ends\" (mnuOptionsTidyEnds): no blanks at line ends, one line end at the end"),
    MenuItem("JoinHyphens", &C::JoinHyphens, "False", 20, "join-hyphens",
             "Options > \"Join Hyphenated Words\" (mnuOptionsJoinHyphens): a dictionary rejoins split words"),
    MenuChoice("HyphenLanguage", &C::HyphenLanguage, "", 21, "hyphen-language",
               "Options > \"Hyphenation Language\" (mnuOptionsHyphenLanguage): the dictionary, such as en_US; "
               "empty: the locale's"),
    CheckBox(nullptr, &C::ReWrap, "0", 0, "rewrap", "\"ReWrap\" (chkReWrap)"),
};

}  // namespace option_rows

inline constexpr const auto& OptionTable = option_rows::Table;

// The row's place in OptionTable, of which it must be a row.
inline std::size_t RowIndex(const OptionRow& row) { return static_cast<std::size_t>(&row - OptionTable.data()); }

constexpr bool IsFlag(const OptionRow& row) {
    return row.Form == OptionForm::CheckBox || row.Form == OptionForm::MenuItem;
}

constexpr bool IsText(const OptionRow& row) {
    return row.Form == OptionForm::TextBox || row.Form == OptionForm::MenuChoice;
}

}  // namespace linfuse
