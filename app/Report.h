#pragma once
// The start-up, input and shut-down reports: the failure's description and
// a fixed detail, in a message box with the exclamation icon. The title and
// the detail come translated.

#include "FailureText.h"
#include "MessageBoxes.h"

#include <QString>

#include <exception>

namespace linfuse::app {

inline void Report(QWidget* parent, const std::exception& error, const QString& detail, const QString& title) {
    ui::ShowMessage(parent, ui::MessageIcon::Warning, title,
                    QString::fromStdString(ui::AsFailure(error).Description()) + detail);
}

}  // namespace linfuse::app
