// The option controls' rules: the Zone controls, the tag controls, the Zone
// box feeding the slider, the tab modulus repair, and reading the controls.
#include "frmLinfuse.h"

#include "Numbers.h"
#include "TagList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <array>
#include <cmath>

using namespace linfuse;

namespace {

std::string Utf8(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

void frmLinfuse::SetZoneControls() {
    const bool zoneMode = optCrZone->isChecked();
    const bool reWrap = chkReWrap->isChecked();
    const bool inUse = zoneMode || reWrap;
    txtZone->setEnabled(inUse);
    sliZone->setVisible(inUse);

    static const QString zoneText = QStringLiteral("Keep line-returns in lines shorter than the Zone column");
    static const QString reWrapText =
        QStringLiteral("ReWrap the output window with CRs at words less than the Zone width");
    QString tip;
    if (zoneMode && reWrap) {
        tip = zoneText + QStringLiteral(" - and ") + reWrapText;
    } else if (zoneMode) {
        tip = zoneText;
    } else if (reWrap) {
        tip = reWrapText;
    } else {
        tip = QStringLiteral("Zone is used for CR Zone and ReWrap options");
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
    if (LeadingNumber(Utf8(txtTabSpaces)) < 1) txtTabSpaces->setText(QStringLiteral("1"));
}

void frmLinfuse::DefaultTags() { ui::LoadDefaultTags(lstTags); }

ReturnMode frmLinfuse::GetReturnMode() const {
    if (optCrKeepAll->isChecked()) return linfuse::ReturnMode::CrKeepAll;
    if (optCrDeleteAll->isChecked()) return linfuse::ReturnMode::CrDeleteAll;
    if (opt2Cr2Cr->isChecked()) return linfuse::ReturnMode::TwoCrTwoCr;
    if (optCrZone->isChecked()) return linfuse::ReturnMode::CrZone;
    return linfuse::ReturnMode::None;
}

void frmLinfuse::SetReturnMode(linfuse::ReturnMode mode) {
    const std::array<std::pair<linfuse::ReturnMode, QRadioButton*>, 4> buttons{{
        {linfuse::ReturnMode::CrKeepAll, optCrKeepAll},
        {linfuse::ReturnMode::CrDeleteAll, optCrDeleteAll},
        {linfuse::ReturnMode::TwoCrTwoCr, opt2Cr2Cr},
        {linfuse::ReturnMode::CrZone, optCrZone},
    }};
    for (const auto& [buttonMode, button] : buttons) {
        if (buttonMode == mode) {
            button->setChecked(true);  // auto-exclusive: clears the others
        } else if (mode == linfuse::ReturnMode::None) {
            // An auto-exclusive button refuses to clear the group's last set one.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
}

ControlValues frmLinfuse::ReadControlValues() const {
    ControlValues values;
    values.TrimSpace = chkTrimSpace->isChecked();
    values.TrimTab = chkTrimTab->isChecked();
    values.TrimChar = chkTrimChar->isChecked();
    values.LeadChar = Utf8(txtTrimChar);
    values.Mode = GetReturnMode();
    values.Zone = Utf8(txtZone);
    values.CrSpPad = chkCrSpPad->isChecked();
    values.nSp1Sp = chkNSp1Sp->isChecked();
    values.TabToSpaces = chkTabSpaces->isChecked();
    values.TabSpaces = Utf8(txtTabSpaces);
    values.UseTags = chkUseTags->isChecked();
    values.Tags = ui::ReadTagItems(lstTags);
    values.ReWrap = chkReWrap->isChecked();
    return values;
}
