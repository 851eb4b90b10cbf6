#pragma once
// One conversion case read from a fuzz input: the control values and the
// input bytes.
//
//   line 1   flags: S TrimSpace, T TrimTab, C TrimChar, P CrSpPad, N nSp1Sp,
//            X TabToSpaces, U UseTags, W ReWrap, K KeepLetters, Q KeepQuotes,
//            L KeepLists, H TagWords (whole header names), E TidyEnds, J
//            JoinHyphens (on the tests' English dictionary); a digit picks the return
//            mode (0 none, 1 CrKeepAll, 2 CrDeleteAll, 3 2Cr2Cr, 4 CrZone;
//            none when no digit stands there)
//   line 2   LeadChar      line 3  Zone      line 4  TabSpaces
//   lines    tags, one a line: "+text" checked, "-text" unchecked
//   "--"     ends the header; every byte after its line feed is the input,
//            taken as it stands
// Header fields use the escapes of FuzzText.h. An input without a "--" line
// is all text, converted with the default controls and the built-in tags.

#include "ControlValues.h"

#include <string>
#include <string_view>

namespace linfuse::fuzz {

struct ConversionCase {
    ControlValues Controls;
    std::string Input;
};

ConversionCase ReadConversionCase(std::string_view data);

}  // namespace linfuse::fuzz
