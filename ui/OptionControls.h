#pragma once
// The window's control of each option table row, at the row's place: a
// check box or menu item for a flag, the row's option button of the return
// mode, a text box for a text, a submenu for a text chosen in it. The
// alternatives follow OptionForm's order.

#include "OptionTable.h"

#include <array>
#include <variant>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace linfuse::ui {

using OptionControl = std::variant<QCheckBox*, QAction*, QRadioButton*, QLineEdit*, QMenu*>;
using OptionControlList = std::array<OptionControl, OptionTable.size()>;

}  // namespace linfuse::ui
