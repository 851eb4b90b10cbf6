#pragma once
// The line under the panes that tells of letters a run dropped or replaced
// without Keep All Letters: the loss is never silent, and the line names the
// option that avoids it.

#include <QString>

#include <cstdint>

namespace linfuse::ui {

// The space the line takes below the output pane, in twips, while shown:
// a gap of two pixels or more, which pixel rounding of the pane's top and
// height cannot close, and the line of a label.
inline constexpr double DroppedLettersNoteGap = 30;
inline constexpr double DroppedLettersNoteHeight = DroppedLettersNoteGap + 255;

// Empty for none.
QString DroppedLettersNote(std::int64_t dropped);

}  // namespace linfuse::ui
