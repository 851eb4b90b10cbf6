// The main window's controls at their design places, its menus, and the
// wiring of events to the handlers.
#include "frmLinfuse.h"

#include "ChoiceMenu.h"
#include "DesignFont.h"
#include "Dictionary.h"
#include "TextPane.h"
#include "Twips.h"
#include "WrappingCheckBox.h"
#include "frmTags.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <limits>

using namespace linfuse;
using namespace linfuse::ui;

namespace {

struct Place {
    double left, top, width, height;
};

// Buttons, check and option buttons, labels, frames and text boxes all take
// (text, parent).
template <class Control>
Control* Make(QWidget* parent, const char* name, const char* text, const char* tip, Place place) {
    auto* control = new Control(QString::fromUtf8(text), parent);
    control->setObjectName(QString::fromLatin1(name));
    if (tip) control->setToolTip(QString::fromUtf8(tip));
    PlaceTwips(control, place.left, place.top, place.width, place.height);
    return control;
}

QLineEdit* CountBox(QWidget* parent, const char* name, const char* tip, Place place) {
    auto* box = Make<QLineEdit>(parent, name, "9999", tip, place);
    box->setFrame(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

}  // namespace

frmLinfuse::frmLinfuse(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmLinfuse"));
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("frmLinfuseSurface"));
    surface_->setFont(linfuse::ui::DesignFont());
    // Splitter hover: moves must arrive with no button held.
    surface_->setMouseTracking(true);
    setCentralWidget(surface_);

    BuildTopBand(surface_);
    BuildTrimFrame(surface_);
    BuildReturnsFrame(surface_);
    BuildTagsFrame(surface_);
    BuildSpaceAndTabFrames(surface_);
    BuildLowerElements(surface_);
    BuildMenus();
    dlgWinDialog = new CommonDialog(this);
    // One per row of the option table, in its order.
    // clang-format off
    optionControls_ = {chkTrimSpace,   chkTrimTab,   chkTrimChar,  txtTrimChar, optCrKeepAll,
                       optCrDeleteAll, opt2Cr2Cr,    optCrZone,    txtZone,     chkCrSpPad,
                       chkNSp1Sp,      chkTabSpaces, txtTabSpaces, chkUseTags,  mnuOptionsKeepLetters,
                       mnuOptionsJoinHyphens, mnuOptionsHyphenLanguage,
                       chkReWrap};
    // clang-format on

    SetDesignValues();
    ConnectHandlers();
    ClaimPasteShortcut();
    surface_->installEventFilter(this);
    txtTabSpaces->installEventFilter(this);

    tags_ = new frmTags(
        lstTags, [this] { DefaultTags(); }, this);
    ShutDownHandler = [this] {
        PutOutputOnClipboard();
        QCoreApplication::quit();
        return true;
    };

    SetCaption(QString::fromLatin1(ProductName));
    SetWidth(10320);
    SetHeight(4425);
    PrepareAppend();
    chkUseTags_Click();
    SetZoneControls();
    txtZone_Change();
}

frmLinfuse::~frmLinfuse() {
    // The editor has no owner; it goes with the window that created it,
    // hidden first so that its focus leaves it while it is still whole.
    if (tags_ && !tags_->parent()) {
        tags_->hide();
        delete tags_;
    }
}

void frmLinfuse::BuildTopBand(QWidget* s) {
    cmdInputFile = Make<QPushButton>(s, "cmdInputFile", "Input File",
                                     "Read text from a File into the upper input window", {120, 120, 855, 375});
    txtLinesIn = CountBox(s, "txtLinesIn", "Number of input lines", {360, 480, 375, 195});
    lblLines = Make<QLabel>(s, "lblLines", "lines", nullptr, {840, 480, 375, 255});
    txtLinesOut = CountBox(s, "txtLinesOut", "Nuber of output lines", {1320, 480, 375, 195});
    cmdPasteIn = Make<QPushButton>(s, "cmdPasteIn", "Paste In",
                                   "Transfer text from the Windows Paste Buffer into the upper input window",
                                   {120, 720, 855, 375});
    cmdOutputFile = Make<QPushButton>(s, "cmdOutputFile", "Output File",
                                      "Write text from the lower output window into a File", {1080, 120, 975, 375});
    cmdAppendFile = Make<QPushButton>(s, "cmdAppendFile", "Append", nullptr, {1080, 720, 975, 375});
    cmdDoIt = Make<QPushButton>(s, "cmdDoIt", "Go",
                                "Use the selected options to translate text from the upper input window "
                                "to the lower output window",
                                {2160, 120, 375, 975});
    cmdHelp = Make<QPushButton>(s, "cmdHelp", "Help", "How to use Linfuse", {9720, 120, 495, 375});
    cmdExit = Make<QPushButton>(s, "cmdExit", "Exit",
                                "Copy text from the lower output window into the Windows Paste Buffer, "
                                "save all options, and exit the program",
                                {9720, 720, 495, 375});
}

void frmLinfuse::BuildTrimFrame(QWidget* s) {
    fraTrimLeft = Make<QGroupBox>(s, "fraTrimLeft", "Trim Leading", nullptr, {2640, 0, 1095, 1095});
    QWidget* f = fraTrimLeft;
    chkTrimSpace = Make<QCheckBox>(f, "chkTrimSpace", "Space", "Trim off leading spaces", {120, 240, 855, 255});
    chkTrimTab = Make<QCheckBox>(f, "chkTrimTab", "Tab", "Trim off leading tabs", {120, 480, 855, 195});
    chkTrimChar = Make<QCheckBox>(f, "chkTrimChar", "char", "Trim off this leading char", {120, 720, 615, 195});
    txtTrimChar = Make<QLineEdit>(f, "txtTrimChar", "", "The leading char to trim", {720, 675, 255, 285});
}

void frmLinfuse::BuildReturnsFrame(QWidget* s) {
    fraCr = Make<QGroupBox>(s, "fraCr", "Linfuse Returns", nullptr, {3720, 0, 2415, 1095});
    QWidget* f = fraCr;
    optCrKeepAll = Make<QRadioButton>(f, "optCrKeepAll", "no linfuse", "Keep all line-returns", {120, 240, 1215, 195});
    optCrDeleteAll = Make<QRadioButton>(f, "optCrDeleteAll", "No CR", "Remove all line-returns", {120, 480, 1095, 195});
    opt2Cr2Cr = Make<QRadioButton>(f, "opt2Cr2Cr", "2+CR>2CR",
                                   "Delete isolated line-returns and keep double consecutive line-returns "
                                   "as a new paragraph",
                                   {120, 720, 1215, 255});
    chkReWrap = Make<QCheckBox>(f, "chkReWrap", "ReWrap",
                                "ReWrap the lower output window with CRs at words less than the Zone width",
                                {1200, 240, 975, 255});
    optCrZone = Make<QRadioButton>(f, "optCrZone", "Zone", "Delete all line-returns in columns greater than the Zone",
                                   {960, 480, 855, 195});
    txtZone = Make<QLineEdit>(f, "txtZone", "", "Keep line-returns in lines shorter than the Zone column",
                              {1680, 480, 495, 285});
    txtZone->setAlignment(Qt::AlignCenter);
    chkCrSpPad = Make<QCheckBox>(f, "chkCrSpPad", "Space pad",
                                 "Insert a Space pad where a line-return has been deleted", {1200, 720, 1095, 195});
}

void frmLinfuse::BuildTagsFrame(QWidget* s) {
    fraTags = Make<QGroupBox>(s, "fraTags", "Tag Returns", nullptr, {6120, 0, 2175, 1095});
    QWidget* f = fraTags;
    chkUseTags = Make<WrappingCheckBox>(f, "chkUseTags", "Use Tags", "Start a new line at text matching checked Tags",
                                        {120, 240, 735, 480});
    cmdEditTags = Make<QPushButton>(f, "cmdEditTags", "Edit", "Edit the list of Tags", {120, 720, 495, 300});
    lstTags = new QListWidget(f);
    lstTags->setObjectName(QStringLiteral("lstTags"));
    lstTags->setToolTip(QStringLiteral("Start a new line if text matches a checked Tag"));
    lstTags->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceTwips(lstTags, 840, 240, 1215, 735);
}

void frmLinfuse::BuildSpaceAndTabFrames(QWidget* s) {
    fraSpace = Make<QGroupBox>(s, "fraSpace", "Multi-Spaces", nullptr, {8280, 0, 1335, 495});
    chkNSp1Sp = Make<QCheckBox>(fraSpace, "chkNSp1Sp", "nSp->1Sp",
                                "Collapse multiple consecutive spaces to a single space", {120, 240, 1095, 195});
    fraTabs = Make<QGroupBox>(s, "fraTabs", "Tab to Spaces", nullptr, {8280, 480, 1335, 615});
    QWidget* f = fraTabs;
    chkTabSpaces =
        Make<QCheckBox>(f, "chkTabSpaces", "mod", "Translate tabs to the mod number of spaces for uniform alignment",
                        {120, 240, 735, 195});
    txtTabSpaces =
        Make<QLineEdit>(f, "txtTabSpaces", "", "The modulus column for tab to space translation", {720, 240, 255, 285});
    lblTabSpaces = Make<QLabel>(f, "lblTabSpaces", " Sp", nullptr, {960, 240, 255, 255});
}

void frmLinfuse::BuildLowerElements(QWidget* s) {
    sliZone = new QSlider(Qt::Horizontal, s);
    sliZone->setObjectName(QStringLiteral("sliZone"));
    sliZone->setToolTip(QStringLiteral("Adjust slider to set the Zone value for Zone and ReWrap options"));
    // Wide until the first layout pass sets the range, so that a restored
    // Zone is not clamped before the window knows its width.
    sliZone->setRange(2, std::numeric_limits<int>::max());
    sliZoneTwips.Attach(sliZone, 120, 1080, 10215, 255);

    rtfInput = new TextPane(QStringLiteral("rtfInput"), QStringLiteral("Input Window"), s);
    rtfInputTwips.Attach(rtfInput, 120, 1320, 10095, 1455);

    pbDoIt = new QProgressBar(s);
    pbDoIt->setObjectName(QStringLiteral("pbDoIt"));
    pbDoIt->setTextVisible(false);
    pbDoIt->setVisible(false);
    pbDoItTwips.Attach(pbDoIt, 120, 2760, 10095, 135);

    rtfOutput = new TextPane(QStringLiteral("rtfOutput"), QStringLiteral("Output Window"), s);
    rtfOutputTwips.Attach(rtfOutput, 120, 2880, 10095, 1455);
    // While shown during a run the bar lies over the splitter band.
    pbDoIt->raise();
}

void frmLinfuse::BuildMenus() {
    auto menu = [this](const char* name, const char* title) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(title));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [](QMenu* m, const char* name, const char* text, QKeySequence shortcut = {}) {
        QAction* a = m->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        return a;
    };
    mnuFile = menu("mnuFile", "&File");
    mnuFileInput = item(mnuFile, "mnuFileInput", "Input File...");
    mnuFileOutput = item(mnuFile, "mnuFileOutput", "Output File...");
    mnuFileAppend = item(mnuFile, "mnuFileAppend", "Append File...");
    mnuFileExit = item(mnuFile, "mnuFileExit", "E&xit");
    mnuEdit = menu("mnuEdit", "&Edit");
    mnuEditPasteIn = item(mnuEdit, "mnuEditPasteIn", "Paste In", QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuOptions = menu("mnuOptions", "&Options");
    mnuOptionsKeepLetters = item(mnuOptions, "mnuOptionsKeepLetters", "Keep All Letters");
    mnuOptionsKeepLetters->setCheckable(true);
    mnuOptionsJoinHyphens = item(mnuOptions, "mnuOptionsJoinHyphens", "Join Hyphenated Words");
    mnuOptionsJoinHyphens->setCheckable(true);
    mnuOptionsHyphenLanguage = mnuOptions->addMenu(QStringLiteral("Hyphenation Language"));
    mnuOptionsHyphenLanguage->setObjectName(QStringLiteral("mnuOptionsHyphenLanguage"));
    mnuOptionsHyphenLanguage->menuAction()->setObjectName(QStringLiteral("mnuOptionsHyphenLanguage"));
    FillLanguageMenu(mnuOptionsHyphenLanguage, InstalledLanguages(DictionaryFolder()));
    mnuOptionsJoinHyphens->setEnabled(mnuOptionsHyphenLanguage->menuAction()->isEnabled());
    mnuOptionsJoinHyphens->setToolTip(mnuOptionsHyphenLanguage->menuAction()->toolTip());
    mnuOptions->setToolTipsVisible(true);
    mnuHelp = menu("mnuHelp", "&Help");
    mnuHelpTopics = item(mnuHelp, "mnuHelpTopics", "Topics");
    mnuHelpUse = item(mnuHelp, "mnuHelpUse", "How to use", QKeySequence(Qt::Key_F1));
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", "About");
}

// Before the settings load, the values of a fresh settings store.
void frmLinfuse::SetDesignValues() {
    const ControlValues fresh;
    for (const OptionRow& row : OptionTable) SetOptionValue(row, fresh);
}

void frmLinfuse::ConnectHandlers() {
    auto click = [this](QPushButton* button, void (frmLinfuse::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    click(cmdDoIt, &frmLinfuse::cmdDoIt_Click);
    click(cmdPasteIn, &frmLinfuse::cmdPasteIn_Click);
    click(cmdInputFile, &frmLinfuse::cmdInputFile_Click);
    click(cmdOutputFile, &frmLinfuse::cmdOutputFile_Click);
    click(cmdAppendFile, &frmLinfuse::cmdAppendFile_Click);
    click(cmdEditTags, &frmLinfuse::cmdEditTags_Click);
    click(cmdExit, &frmLinfuse::cmdExit_Click);
    click(cmdHelp, &frmLinfuse::cmdHelp_Click);

    auto trigger = [this](QAction* action, void (frmLinfuse::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    trigger(mnuFileInput, &frmLinfuse::cmdInputFile_Click);
    trigger(mnuFileOutput, &frmLinfuse::cmdOutputFile_Click);
    trigger(mnuFileAppend, &frmLinfuse::cmdAppendFile_Click);
    trigger(mnuFileExit, &frmLinfuse::mnuFileExit_Click);
    trigger(mnuEditPasteIn, &frmLinfuse::cmdPasteIn_Click);
    trigger(mnuHelpTopics, &frmLinfuse::mnuHelpTopics_Click);
    trigger(mnuHelpUse, &frmLinfuse::mnuHelpUse_Click);
    trigger(mnuHelpAbout, &frmLinfuse::mnuHelpAbout_Click);

    for (QAbstractButton* zoneFlag :
         std::initializer_list<QAbstractButton*>{optCrKeepAll, optCrDeleteAll, opt2Cr2Cr, optCrZone, chkReWrap}) {
        connect(zoneFlag, &QAbstractButton::toggled, this, &frmLinfuse::SetZoneControls);
    }
    connect(chkUseTags, &QCheckBox::toggled, this, &frmLinfuse::chkUseTags_Click);
    connect(txtZone, &QLineEdit::textChanged, this, &frmLinfuse::txtZone_Change);
}

// QLineEdit and QPlainTextEdit take Ctrl+V for themselves; in this window it
// is Paste In's shortcut wherever the focus is.
void frmLinfuse::ClaimPasteShortcut() {
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);
    for (QPlainTextEdit* pane : findChildren<QPlainTextEdit*>()) pane->installEventFilter(this);
}

bool frmLinfuse::IsPasteKey(QEvent* event) const {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_V);
}

bool frmLinfuse::eventFilter(QObject* watched, QEvent* event) {
    if (IsPasteKey(event)) {
        event->ignore();  // not overridden: the window's shortcut runs
        return true;
    }
    if (watched == surface_) return SurfaceEvent(event);
    if (watched == txtTabSpaces && event->type() == QEvent::FocusOut) {
        // A menu opening or another window becoming active is no focus loss
        // here: a run from a menu must see the value as typed.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::MenuBarFocusReason) {
            txtTabSpaces_LostFocus();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
