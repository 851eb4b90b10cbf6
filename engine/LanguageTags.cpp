#include "LanguageTags.h"

#include "CodePage.h"

#include <array>

namespace linfuse {

namespace {

// The lines of the header block that the localized mail programs put above a
// quoted or forwarded mail, in the program's order, with the separator line
// before them. French typography sets a no-break space before the colon, and
// the programs that follow it write U+00A0 there; the others write a blank:
// both forms are here.
constexpr std::array<std::string_view, 6> German = {
    "-----Urspr\u00FCngliche Nachricht-----", "Von:", "Gesendet:", "An:", "Cc:", "Betreff:"};
constexpr std::array<std::string_view, 11> French = {
    "-----Message d'origine-----", "De :",          "Envoy\u00E9 :", "\u00C0 :",    "Cc :", "Objet :", "De\u00A0:",
    "Envoy\u00E9\u00A0:",          "\u00C0\u00A0:", "Cc\u00A0:",     "Objet\u00A0:"};
constexpr std::array<std::string_view, 6> Spanish = {
    "-----Mensaje original-----", "De:", "Enviado el:", "Para:", "CC:", "Asunto:"};

constexpr std::array<LanguageTagSet, 3> Sets = {{
    {"German", German},
    {"French", French},
    {"Spanish", Spanish},
}};

}  // namespace

std::span<const LanguageTagSet> LanguageTagSets() { return Sets; }

bool TagNeedsLetters(std::string_view tag) { return TallyText(tag).DroppedLetters > 0; }

}  // namespace linfuse
