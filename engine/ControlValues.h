#pragma once
// The raw values of the option controls, as a front end holds them: the
// window fills this from its widgets, the command-line filter from its flags.
// Reading them into the conversion options record is the run's own step.

#include <iosfwd>
#include <string>
#include <vector>

namespace linfuse {

// Which return-mode option button is set; None when no button is.
enum class ReturnMode { None, CrKeepAll, CrDeleteAll, TwoCrTwoCr, CrZone };

struct TagItem {
    std::string Text;  // UTF-8
    bool Checked = true;
    bool operator==(const TagItem&) const = default;
};

struct ControlValues {
    // The defaults of the option table (OptionTable.h): a fresh settings
    // store's values, the tag list aside.
    ControlValues();

    bool TrimSpace{};
    bool TrimTab{};
    bool TrimChar{};
    std::string LeadChar;
    ReturnMode Mode = ReturnMode::None;
    std::string Zone;
    bool CrSpPad{};
    bool nSp1Sp{};
    bool TabToSpaces{};
    std::string TabSpaces;
    bool UseTags{};
    std::vector<TagItem> Tags;  // list order, each with its checked flag
    bool ReWrap{};
    bool KeepLetters{};
    bool KeepQuotes{};
    bool KeepLists{};
    bool TagWords{};
    bool TidyEnds{};
    bool JoinHyphens{};
    std::string HyphenLanguage;

    bool operator==(const ControlValues&) const = default;
};

// Every option by its linfuse-cli name, then the tag list: what a failed
// comparison shows.
void PrintTo(const ControlValues& values, std::ostream* out);

}  // namespace linfuse
