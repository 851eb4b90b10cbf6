#pragma once
#include <QFont>
#include <QStringList>

namespace linfuse::ui {

// The design grids of both windows were drawn for an 8-point dialog font; a
// larger desktop font would clip captions such as "Linfuse Returns",
// "Space pad" or "Enter New Tag ------>".
QFont DesignFont();

}  // namespace linfuse::ui
