#include "ConversionOptions.h"

#include "CodePage.h"
#include "Letters.h"
#include "Numbers.h"
#include "Utf8.h"

namespace linfuse {

std::optional<char32_t> ConversionOptions::LeadCharacter() const {
    if (!KeepLetters) {
        if (LeadChar.size() == 1 && LeadChar[0] >= '!' && LeadChar[0] <= '~') return LeadChar[0];
        return std::nullopt;
    }
    const std::string text = LettersText(LeadChar);
    if (text.empty()) return std::nullopt;
    const Utf8Char c = ReadUtf8Char(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (c.length != text.size() || c.codePoint <= ' ' || LetterColumns(c.codePoint) < 0) return std::nullopt;
    return c.codePoint;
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
    options.KeepLetters = controls.KeepLetters;
    options.KeepQuotes = controls.KeepQuotes;
    options.KeepLists = controls.KeepLists;
    options.TagWords = controls.TagWords;
    options.TidyEnds = controls.TidyEnds;
    options.JoinHyphens = controls.JoinHyphens;
    options.HyphenLanguage = controls.HyphenLanguage;
    return options;
}

}  // namespace linfuse
