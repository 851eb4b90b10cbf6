#include "ConversionCase.h"

#include "BuiltInTags.h"
#include "FuzzText.h"
#include "Numbers.h"

#include <algorithm>
#include <cmath>

namespace linfuse::fuzz {
namespace {

// Each checked tag can at most triple the text (a one-character tag that
// matches everywhere); six of them keep a run within a few megabytes.
constexpr std::size_t MaxTags = 6;
// Tabs turned into spaces are the other way a short input yields a huge
// output; beyond this many spaces the case keeps its tabs.
constexpr double MaxTabSpaces = 4e6;

ReturnMode ModeOf(char digit) {
    switch (digit) {
        case '1': return ReturnMode::CrKeepAll;
        case '2': return ReturnMode::CrDeleteAll;
        case '3': return ReturnMode::TwoCrTwoCr;
        case '4': return ReturnMode::CrZone;
        default: return ReturnMode::None;
    }
}

void ReadFlags(std::string_view flags, ControlValues& c) {
    c.TrimSpace = flags.find('S') != std::string_view::npos;
    c.TrimTab = flags.find('T') != std::string_view::npos;
    c.TrimChar = flags.find('C') != std::string_view::npos;
    c.CrSpPad = flags.find('P') != std::string_view::npos;
    c.nSp1Sp = flags.find('N') != std::string_view::npos;
    c.TabToSpaces = flags.find('X') != std::string_view::npos;
    c.UseTags = flags.find('U') != std::string_view::npos;
    c.ReWrap = flags.find('W') != std::string_view::npos;
    c.KeepLetters = flags.find('K') != std::string_view::npos;
    c.KeepQuotes = flags.find('Q') != std::string_view::npos;
    c.KeepLists = flags.find('L') != std::string_view::npos;
    c.TagWords = flags.find('H') != std::string_view::npos;
    c.TidyEnds = flags.find('E') != std::string_view::npos;
    c.JoinHyphens = flags.find('J') != std::string_view::npos;
    if (c.JoinHyphens) c.HyphenLanguage = "en_TEST";
    c.Mode = ReturnMode::None;
    for (const char f : flags)
        if (f >= '0' && f <= '9') c.Mode = ModeOf(f);
}

TagItem ReadTag(std::string_view line) {
    TagItem tag;
    if (!line.empty() && (line[0] == '+' || line[0] == '-')) {
        tag.Checked = line[0] == '+';
        line.remove_prefix(1);
    }
    tag.Text = Unescape(line);
    return tag;
}

void LimitTabGrowth(ConversionCase& c) {
    if (!c.Controls.TabToSpaces) return;
    const double tabs = static_cast<double>(std::count(c.Input.begin(), c.Input.end(), '\t'));
    if (tabs * std::fabs(LeadingNumber(c.Controls.TabSpaces)) > MaxTabSpaces) c.Controls.TabToSpaces = false;
}

}  // namespace

ConversionCase ReadConversionCase(std::string_view data) {
    ConversionCase c;
    const std::size_t end = data.find("\n--\n");
    if (end == std::string_view::npos) {
        c.Controls.Tags = BuiltInTagList();
        c.Input = std::string(data);
        return c;
    }
    c.Input = std::string(data.substr(end + 4));
    const std::vector<std::string_view> header = SplitLines(data.substr(0, end));
    const auto field = [&](std::size_t i) { return i < header.size() ? header[i] : std::string_view(); };
    ReadFlags(field(0), c.Controls);
    c.Controls.LeadChar = Unescape(field(1));
    c.Controls.Zone = Unescape(field(2));
    c.Controls.TabSpaces = Unescape(field(3));
    for (std::size_t i = 4; i < header.size() && c.Controls.Tags.size() < MaxTags; ++i)
        c.Controls.Tags.push_back(ReadTag(header[i]));
    LimitTabGrowth(c);
    return c;
}

}  // namespace linfuse::fuzz
