#pragma once
// The raw values of the option controls, as a front end holds them: the
// window fills this from its widgets, the command-line filter from its flags.
// Reading them into the conversion options record is the run's own step.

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

// Defaults are those of a fresh settings store (the tag list aside).
struct ControlValues {
    bool TrimSpace = true;
    bool TrimTab = true;
    bool TrimChar = true;
    std::string LeadChar = ">";
    ReturnMode Mode = ReturnMode::TwoCrTwoCr;
    std::string Zone = "56";
    bool CrSpPad = true;
    bool nSp1Sp = true;
    bool TabToSpaces = false;
    std::string TabSpaces = "8";
    bool UseTags = true;
    std::vector<TagItem> Tags;  // list order, each with its checked flag
    bool ReWrap = false;
    bool KeepLetters = false;
};

}  // namespace linfuse
