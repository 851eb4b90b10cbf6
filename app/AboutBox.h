#pragma once
// Help > About: one message box with no icon, titled "About Linfuse", whose
// text is five lines joined by a bare carriage return.

#include <QString>

class QWidget;

namespace linfuse::app {

QString AboutTitle();
QString AboutText();
void ShowAbout(QWidget* parent);

}  // namespace linfuse::app
