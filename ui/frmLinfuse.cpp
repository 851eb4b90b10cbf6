// The main window's controls at their design places, its menus, and the
// wiring of events to the handlers.
#include "frmLinfuse.h"

#include "ChoiceMenu.h"
#include "CountBox.h"
#include "DesignFont.h"
#include "Dictionary.h"
#include "DroppedLettersNote.h"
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
// (text, parent). An empty tip is none.
template <class Control>
Control* Make(QWidget* parent, const char* name, const QString& text, const QString& tip, Place place) {
    auto* control = new Control(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty()) control->setToolTip(tip);
    PlaceTwips(control, place.left, place.top, place.width, place.height);
    return control;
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
    optionControls_ = {chkTrimSpace,
                       chkTrimTab,
                       chkTrimChar,
                       txtTrimChar,
                       optCrKeepAll,
                       optCrDeleteAll,
                       opt2Cr2Cr,
                       optCrZone,
                       txtZone,
                       chkCrSpPad,
                       chkNSp1Sp,
                       chkTabSpaces,
                       txtTabSpaces,
                       chkUseTags,
                       mnuOptionsKeepLetters,
                       mnuOptionsKeepQuotes,
                       mnuOptionsKeepLists,
                       mnuOptionsTagWords,
                       mnuOptionsTidyEnds,
                       mnuOptionsJoinHyphens,
                       mnuOptionsHyphenLanguage,
                       chkReWrap};

    SetDesignValues();
    ConnectHandlers();
    ConnectLiveConversion();
    ClaimPasteShortcut();
    surface_->installEventFilter(this);
    txtTabSpaces->installEventFilter(this);

    tags_ = new frmTags(
        lstTags, [this] { DefaultTags(); }, mnuOptionsKeepLetters, this);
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
    cmdInputFile = Make<QPushButton>(s, "cmdInputFile", tr("Input File"),
                                     tr("Read text from a File into the upper input window"), {120, 120, 855, 375});
    // The input count widens to the band's left margin, the output count up
    // to the right edge of Output File above it.
    txtLinesIn = new CountBox(QStringLiteral("txtLinesIn"), tr("Number of input lines"), {360, 480, 375, 195, 120}, s);
    lblLines = Make<QLabel>(s, "lblLines", tr("lines"), QString(), {840, 480, 375, 255});
    txtLinesOut =
        new CountBox(QStringLiteral("txtLinesOut"), tr("Nuber of output lines"), {1320, 480, 375, 195, 2055}, s);
    cmdPasteIn = Make<QPushButton>(s, "cmdPasteIn", tr("Paste In"),
                                   tr("Transfer text from the Windows Paste Buffer into the upper input window"),
                                   {120, 720, 855, 375});
    cmdOutputFile = Make<QPushButton>(s, "cmdOutputFile", tr("Output File"),
                                      tr("Write text from the lower output window into a File"), {1080, 120, 975, 375});
    cmdAppendFile = Make<QPushButton>(s, "cmdAppendFile", tr("Append"), QString(), {1080, 720, 975, 375});
    cmdDoIt = Make<QPushButton>(s, "cmdDoIt", tr("Go"),
                                tr("Use the selected options to translate text from the upper input window "
                                   "to the lower output window"),
                                {2160, 120, 375, 975});
    cmdHelp = Make<QPushButton>(s, "cmdHelp", tr("Help"), tr("How to use Linfuse"), {9720, 120, 495, 375});
    cmdExit = Make<QPushButton>(s, "cmdExit", tr("Exit"),
                                tr("Copy text from the lower output window into the Windows Paste Buffer, "
                                   "save all options, and exit the program"),
                                {9720, 720, 495, 375});
}

void frmLinfuse::BuildTrimFrame(QWidget* s) {
    fraTrimLeft = Make<QGroupBox>(s, "fraTrimLeft", tr("Trim Leading"), QString(), {2640, 0, 1095, 1095});
    QWidget* f = fraTrimLeft;
    chkTrimSpace = Make<QCheckBox>(f, "chkTrimSpace", tr("Space"), tr("Trim off leading spaces"), {120, 240, 855, 255});
    chkTrimTab = Make<QCheckBox>(f, "chkTrimTab", tr("Tab"), tr("Trim off leading tabs"), {120, 480, 855, 195});
    chkTrimChar = Make<QCheckBox>(f, "chkTrimChar", tr("char"), tr("Trim off this leading char"), {120, 720, 615, 195});
    txtTrimChar = Make<QLineEdit>(f, "txtTrimChar", QString(), tr("The leading char to trim"), {720, 675, 255, 285});
}

void frmLinfuse::BuildReturnsFrame(QWidget* s) {
    fraCr = Make<QGroupBox>(s, "fraCr", tr("Linfuse Returns"), QString(), {3720, 0, 2415, 1095});
    QWidget* f = fraCr;
    optCrKeepAll =
        Make<QRadioButton>(f, "optCrKeepAll", tr("no linfuse"), tr("Keep all line-returns"), {120, 240, 1215, 195});
    optCrDeleteAll =
        Make<QRadioButton>(f, "optCrDeleteAll", tr("No CR"), tr("Remove all line-returns"), {120, 480, 1095, 195});
    opt2Cr2Cr = Make<QRadioButton>(f, "opt2Cr2Cr", tr("2+CR>2CR"),
                                   tr("Delete isolated line-returns and keep double consecutive line-returns "
                                      "as a new paragraph"),
                                   {120, 720, 1215, 255});
    chkReWrap = Make<QCheckBox>(f, "chkReWrap", tr("ReWrap"),
                                tr("ReWrap the lower output window with CRs at words less than the Zone width"),
                                {1200, 240, 975, 255});
    optCrZone =
        Make<QRadioButton>(f, "optCrZone", tr("Zone"), tr("Delete all line-returns in columns greater than the Zone"),
                           {960, 480, 855, 195});
    txtZone = Make<QLineEdit>(f, "txtZone", QString(), tr("Keep line-returns in lines shorter than the Zone column"),
                              {1680, 480, 495, 285});
    txtZone->setAlignment(Qt::AlignCenter);
    chkCrSpPad = Make<QCheckBox>(f, "chkCrSpPad", tr("Space pad"),
                                 tr("Insert a Space pad where a line-return has been deleted"), {1200, 720, 1095, 195});
}

void frmLinfuse::BuildTagsFrame(QWidget* s) {
    fraTags = Make<QGroupBox>(s, "fraTags", tr("Tag Returns"), QString(), {6120, 0, 2175, 1095});
    QWidget* f = fraTags;
    chkUseTags = Make<WrappingCheckBox>(f, "chkUseTags", tr("Use Tags"),
                                        tr("Start a new line at text matching checked Tags"), {120, 240, 735, 480});
    cmdEditTags = Make<QPushButton>(f, "cmdEditTags", tr("Edit"), tr("Edit the list of Tags"), {120, 720, 495, 300});
    lstTags = new QListWidget(f);
    lstTags->setObjectName(QStringLiteral("lstTags"));
    lstTags->setToolTip(tr("Start a new line if text matches a checked Tag"));
    lstTags->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceTwips(lstTags, 840, 240, 1215, 735);
}

void frmLinfuse::BuildSpaceAndTabFrames(QWidget* s) {
    fraSpace = Make<QGroupBox>(s, "fraSpace", tr("Multi-Spaces"), QString(), {8280, 0, 1335, 495});
    chkNSp1Sp = Make<QCheckBox>(fraSpace, "chkNSp1Sp", tr("nSp->1Sp"),
                                tr("Collapse multiple consecutive spaces to a single space"), {120, 240, 1095, 195});
    fraTabs = Make<QGroupBox>(s, "fraTabs", tr("Tab to Spaces"), QString(), {8280, 480, 1335, 615});
    QWidget* f = fraTabs;
    chkTabSpaces =
        Make<QCheckBox>(f, "chkTabSpaces", tr("mod"),
                        tr("Translate tabs to the mod number of spaces for uniform alignment"), {120, 240, 735, 195});
    txtTabSpaces = Make<QLineEdit>(f, "txtTabSpaces", QString(), tr("The modulus column for tab to space translation"),
                                   {720, 240, 255, 285});
    lblTabSpaces = Make<QLabel>(f, "lblTabSpaces", tr(" Sp"), QString(), {960, 240, 255, 255});
}

void frmLinfuse::BuildLowerElements(QWidget* s) {
    sliZone = new QSlider(Qt::Horizontal, s);
    sliZone->setObjectName(QStringLiteral("sliZone"));
    sliZone->setToolTip(tr("Adjust slider to set the Zone value for Zone and ReWrap options"));
    // Wide until the first layout pass sets the range, so that a restored
    // Zone is not clamped before the window knows its width.
    sliZone->setRange(2, std::numeric_limits<int>::max());
    sliZoneTwips.Attach(sliZone, 120, 1080, 10215, 255);

    rtfInput = new TextPane(QStringLiteral("rtfInput"), tr("Input Window"), s);
    rtfInputTwips.Attach(rtfInput, 120, 1320, 10095, 1455);

    pbDoIt = new QProgressBar(s);
    pbDoIt->setObjectName(QStringLiteral("pbDoIt"));
    pbDoIt->setTextVisible(false);
    pbDoIt->setVisible(false);
    pbDoItTwips.Attach(pbDoIt, 120, 2760, 10095, 135);

    rtfOutput = new TextPane(QStringLiteral("rtfOutput"), tr("Output Window"), s);
    rtfOutputTwips.Attach(rtfOutput, 120, 2880, 10095, 1455);

    lblDroppedLetters = new QLabel(s);
    lblDroppedLetters->setObjectName(QStringLiteral("lblDroppedLetters"));
    lblDroppedLetters->setVisible(false);
    lblDroppedLettersTwips.Attach(lblDroppedLetters, 120, 4335 + DroppedLettersNoteGap, 10095,
                                  DroppedLettersNoteHeight - DroppedLettersNoteGap);
    // While shown during a run the bar lies over the splitter band.
    pbDoIt->raise();
}

void frmLinfuse::BuildMenus() {
    auto menu = [this](const char* name, const QString& title) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [](QMenu* m, const char* name, const QString& text, QKeySequence shortcut = {}) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        return a;
    };
    // The Options menu's items each stand for a flag.
    const auto checkItem = [&item, this](const char* name, const QString& caption) {
        QAction* a = item(mnuOptions, name, caption);
        a->setCheckable(true);
        return a;
    };
    mnuFile = menu("mnuFile", tr("&File"));
    mnuFileInput = item(mnuFile, "mnuFileInput", tr("Input File..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileOutput = item(mnuFile, "mnuFileOutput", tr("Output File..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileAppend = item(mnuFile, "mnuFileAppend", tr("Append File..."));
    mnuFileExit = item(mnuFile, "mnuFileExit", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    mnuEdit = menu("mnuEdit", tr("&Edit"));
    mnuEditPasteIn = item(mnuEdit, "mnuEditPasteIn", tr("Paste In"), QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuEditUndo = item(mnuEdit, "mnuEditUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEditUndo->setEnabled(false);
    mnuOptions = menu("mnuOptions", tr("&Options"));
    mnuOptionsKeepLetters = checkItem("mnuOptionsKeepLetters", tr("Keep All Letters"));
    mnuOptionsKeepQuotes = checkItem("mnuOptionsKeepQuotes", tr("Keep Quote Levels"));
    mnuOptionsKeepLists = checkItem("mnuOptionsKeepLists", tr("Keep Lists and Signatures"));
    mnuOptionsTagWords = checkItem("mnuOptionsTagWords", tr("Tags Match Whole Names"));
    mnuOptionsTidyEnds = checkItem("mnuOptionsTidyEnds", tr("Tidy Line Ends"));
    mnuOptionsJoinHyphens = checkItem("mnuOptionsJoinHyphens", tr("Join Hyphenated Words"));
    mnuOptionsHyphenLanguage = mnuOptions->addMenu(tr("Hyphenation Language"));
    mnuOptionsHyphenLanguage->setObjectName(QStringLiteral("mnuOptionsHyphenLanguage"));
    mnuOptionsHyphenLanguage->menuAction()->setObjectName(QStringLiteral("mnuOptionsHyphenLanguage"));
    FillLanguageMenu(mnuOptionsHyphenLanguage, InstalledLanguages(DictionaryFolder()));
    // Greyed with the submenu, and saying why; an item in use needs no tip.
    if (!mnuOptionsHyphenLanguage->menuAction()->isEnabled()) {
        mnuOptionsJoinHyphens->setEnabled(false);
        mnuOptionsJoinHyphens->setToolTip(mnuOptionsHyphenLanguage->menuAction()->toolTip());
    }
    mnuOptions->setToolTipsVisible(true);
    mnuOptions->addSeparator();
    mnuOptionsLive = checkItem("mnuOptionsLive", tr("Convert as Options Change"));
    mnuHelp = menu("mnuHelp", tr("&Help"));
    mnuHelpTopics = item(mnuHelp, "mnuHelpTopics", tr("Topics"));
    mnuHelpUse = item(mnuHelp, "mnuHelpUse", tr("How to use"), QKeySequence(Qt::Key_F1));
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", tr("About"));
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
    trigger(mnuEditUndo, &frmLinfuse::mnuEditUndo_Click);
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
