#pragma once
// The conversion options record that one run takes from the controls, with
// fields named by their settings keys. The passes read only this record.

#include "ControlValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linfuse {

struct ConversionOptions {
    bool TrimSpace = false;
    bool TrimTab = false;
    bool TrimChar = false;
    std::string LeadChar;  // as typed (UTF-8)
    ReturnMode Mode = ReturnMode::None;
    std::int32_t Zone = 0;
    bool CrSpPad = false;
    bool nSp1Sp = false;
    bool TabToSpaces = false;
    std::int16_t TabSpaces = 0;
    bool UseTags = false;
    std::vector<TagItem> Tags;
    bool ReWrap = false;

    // The byte the lead-character rule trims: only a LeadChar of exactly one
    // character from "!" to "~" can ever match a printable input character.
    std::optional<char> LeadByte() const;
};

// Zone is read before TabSpaces; either can fail with an overflow (6).
ConversionOptions ReadOptions(const ControlValues& controls);

}  // namespace linfuse
