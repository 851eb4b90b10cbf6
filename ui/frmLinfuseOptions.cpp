// The option controls' rules: the Zone controls, the tag controls, the Zone
// box feeding the slider, the tab modulus repair, and moving values between
// the controls and the control values.
#include "frmLinfuse.h"

#include "ChoiceMenu.h"
#include "Numbers.h"
#include "TagList.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <variant>

using namespace linfuse;
using linfuse::ui::OptionControl;

namespace {

std::string Utf8(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

void frmLinfuse::SetZoneControls() {
    const bool zoneMode = optCrZone->isChecked();
    const bool reWrap = chkReWrap->isChecked();
    const bool inUse = zoneMode || reWrap;
    txtZone->setEnabled(inUse);
    sliZone->setVisible(inUse);

    // The pair is a sentence of its own, so that a translation joins the two
    // as its language needs.
    QString tip;
    if (zoneMode && reWrap) {
        tip =
            tr("Keep line-returns in lines shorter than the Zone column - and ReWrap the output window with CRs "
               "at words less than the Zone width");
    } else if (zoneMode) {
        tip = tr("Keep line-returns in lines shorter than the Zone column");
    } else if (reWrap) {
        tip = tr("ReWrap the output window with CRs at words less than the Zone width");
    } else {
        tip = tr("Zone is used for CR Zone and ReWrap options");
    }
    txtZone->setToolTip(tip);
}

void frmLinfuse::chkUseTags_Click() {
    const bool useTags = chkUseTags->isChecked();
    lstTags->setEnabled(useTags);
    cmdEditTags->setEnabled(useTags);
}

// Runs for every change of the text, typed or set by code. A number outside
// the slider's range leaves the slider at the nearest end; the next layout
// pass copies that back into the box.
void frmLinfuse::txtZone_Change() {
    const double zone = LeadingNumber(Utf8(txtZone));
    const double low = sliZone->minimum();
    const double high = sliZone->maximum();
    const double clamped = std::isnan(zone) ? low : std::clamp(zone, low, high);
    sliZone->setValue(RoundToInt32(clamped));
}

void frmLinfuse::txtTabSpaces_LostFocus() {
    if (LeadingNumber(Utf8(txtTabSpaces)) >= 1) return;
    txtTabSpaces->setText(QStringLiteral("1"));
    OptionChangedByUser();  // the user's leaving the box made the change
}

void frmLinfuse::DefaultTags() { ui::LoadDefaultTags(lstTags); }

ReturnMode frmLinfuse::GetReturnMode() const {
    for (std::size_t i = 0; i < OptionTable.size(); ++i) {
        QRadioButton* const* button = std::get_if<QRadioButton*>(&optionControls_[i]);
        if (button && (*button)->isChecked()) return OptionTable[i].Button;
    }
    return linfuse::ReturnMode::None;
}

void frmLinfuse::SetReturnMode(linfuse::ReturnMode mode) {
    for (std::size_t i = 0; i < OptionTable.size(); ++i) {
        QRadioButton* const* button = std::get_if<QRadioButton*>(&optionControls_[i]);
        if (!button) continue;
        if (OptionTable[i].Button == mode) {
            (*button)->setChecked(true);  // auto-exclusive: clears the others
        } else if (mode == linfuse::ReturnMode::None) {
            // An auto-exclusive button refuses to clear the group's last set one.
            (*button)->setAutoExclusive(false);
            (*button)->setChecked(false);
            (*button)->setAutoExclusive(true);
        }
    }
}

void frmLinfuse::SetOptionValue(const OptionRow& row, const ControlValues& values) {
    const OptionControl& control = optionControls_[RowIndex(row)];
    if (QCheckBox* const* box = std::get_if<QCheckBox*>(&control)) (*box)->setChecked(values.*row.Flag);
    else if (QAction* const* item = std::get_if<QAction*>(&control)) (*item)->setChecked(values.*row.Flag);
    else if (QLineEdit* const* text = std::get_if<QLineEdit*>(&control))
        (*text)->setText(QString::fromStdString(values.*row.Text));
    else if (QMenu* const* menu = std::get_if<QMenu*>(&control)) ui::Choose(*menu, values.*row.Text);
    else SetReturnMode(values.Mode);
}

ControlValues frmLinfuse::ReadControlValues() const {
    ControlValues values;
    for (std::size_t i = 0; i < OptionTable.size(); ++i) {
        const OptionRow& row = OptionTable[i];
        const OptionControl& control = optionControls_[i];
        if (QCheckBox* const* box = std::get_if<QCheckBox*>(&control)) values.*row.Flag = (*box)->isChecked();
        else if (QAction* const* item = std::get_if<QAction*>(&control)) values.*row.Flag = (*item)->isChecked();
        else if (QLineEdit* const* text = std::get_if<QLineEdit*>(&control)) values.*row.Text = Utf8(*text);
        else if (QMenu* const* menu = std::get_if<QMenu*>(&control)) values.*row.Text = ui::ChosenText(*menu);
    }
    values.Mode = GetReturnMode();
    values.Tags = ui::ReadTagItems(lstTags);
    return values;
}
