#include "ConversionOptions.h"

#include "Numbers.h"

namespace linfuse {

std::optional<char> ConversionOptions::LeadByte() const {
    if (LeadChar.size() == 1 && LeadChar[0] >= '!' && LeadChar[0] <= '~') return LeadChar[0];
    return std::nullopt;
}

ConversionOptions ReadOptions(const ControlValues& controls) {
    ConversionOptions options;
    options.TrimSpace = controls.TrimSpace;
    options.TrimTab = controls.TrimTab;
    options.TrimChar = controls.TrimChar;
    options.LeadChar = controls.LeadChar;
    options.Mode = controls.Mode;
    options.Zone = RoundToInt32(LeadingNumber(controls.Zone));
    options.CrSpPad = controls.CrSpPad;
    options.nSp1Sp = controls.nSp1Sp;
    options.TabToSpaces = controls.TabToSpaces;
    options.TabSpaces = RoundToInt16(LeadingNumber(controls.TabSpaces));
    options.UseTags = controls.UseTags;
    options.Tags = controls.Tags;
    options.ReWrap = controls.ReWrap;
    return options;
}

}  // namespace linfuse
