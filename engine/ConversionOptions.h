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
    // Text flows as UTF-8 and every printable character is kept, measured in
    // display columns; off, the buffers hold the code page and only "!" to
    // "~" are printable.
    bool KeepLetters = false;
    // Lines join only within a quote level, each output line of a level
    // getting its prefix back in one normal form (MailStructure.h).
    bool KeepQuotes = false;
    // List items start lines of their own; the signature keeps its lines.
    bool KeepLists = false;
    // A tag matches only where no letter, digit, "-" or "_" stands before it
    // (with KeepLetters, every Unicode letter and number), so that "To:" does
    // not split "Reply-To:".
    bool TagWords = false;
    // The output's lines lose their trailing blanks, and the text ends with
    // exactly one line end.
    bool TidyEnds = false;
    // A hyphen at a deleted line end is kept or dropped as the dictionary of
    // HyphenLanguage (empty: the locale's) decides; with KeepLetters also
    // soft hyphens and ligatures go.
    bool JoinHyphens = false;
    std::string HyphenLanguage;

    // The character the lead-character rule trims: only a LeadChar of exactly
    // one printable character can ever match a printable input character,
    // which without KeepLetters is one from "!" to "~".
    std::optional<char32_t> LeadCharacter() const;
};

// Zone is read before TabSpaces; either can fail with an overflow (6).
ConversionOptions ReadOptions(const ControlValues& controls);

}  // namespace linfuse
