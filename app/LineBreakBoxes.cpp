#include "LineBreakBoxes.h"

#include <QRegularExpression>

namespace linfuse::app {

void LineBreakBoxes::Show(QWidget* parent, ui::MessageIcon icon, const QString& title, const QString& text) {
    static const QRegularExpression bareCr(QStringLiteral("\r(?!\n)"));
    shown_.Show(parent, icon, title, QString(text).replace(bareCr, QStringLiteral("\n")));
}

bool LineBreakBoxes::Ask(QWidget* parent, const QString& title, const QString& text) {
    return shown_.Ask(parent, title, text);
}

}  // namespace linfuse::app
