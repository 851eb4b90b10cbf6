#pragma once
// The main window.
//
// Map of the layers (data flows one way, top to bottom):
//
//   option controls      the widgets below hold the option values themselves
//        |               (no options object stands between them and the store)
//        v
//   ControlValues        ReadControlValues(), taken once at the start of a run
//        |
//        v
//   ConversionEngine     RunText: "Begin", "Linfuse", "Tag", "Rewrap"
//        |
//        v
//   result text          engine_.ResultBytes() in UTF-8 with LF line ends,
//        |               then the buffers released; the output pane's
//        |               document is freed for the run and made again
//        v
//   "Clean-up"           the clipboard and rtfOutput (the text the pane reads
//                        back), the count boxes, the note of dropped letters,
//                        the bar hidden, the pointer back
//
// A result longer than OutputPaneLimit is held aside instead of shown: the
// output pane shows a notice, and the clipboard, Output File, Append and
// Exit take the held result (OutputText), not the pane's text.
//
// Text comes in through Paste In and Input File and leaves through the
// clipboard, Output File and Append; the panes keep CR LF inside, what leaves
// for Linux (clipboard, files) has LF line ends.
//
// Geometry is in twips and becomes pixels only where it is applied (Twips.h).
// The elements below the top band keep their own twips values (sliZoneTwips,
// rtfInputTwips, pbDoItTwips, rtfOutputTwips, lblDroppedLettersTwips), so the
// layout pass and the splitter work on exact numbers.
//
// Modal things each go through one seam, so that tests answer them:
// message boxes (MessageBoxes.h), file dialogs and the help viewer
// (CommonDialog.h).
//
// Start-up, shut-down, help and About are wired on from outside through the
// public handlers and the hooks ShutDownHandler and AboutHandler.

#include "CommonDialog.h"
#include "ControlValues.h"
#include "ConversionEngine.h"
#include "OptionControls.h"
#include "TextPane.h"
#include "TwipsBox.h"
#include "UndoState.h"
#include "WindowGeometry.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;
class frmTags;

namespace linfuse::ui {
// Begins every main window caption, names the help file and the settings.
inline constexpr const char* ProductName = "Linfuse";
}  // namespace linfuse::ui

class frmLinfuse : public QMainWindow {
    Q_OBJECT
public:
    explicit frmLinfuse(QWidget* parent = nullptr);
    ~frmLinfuse() override;

    // ---- Controls: C++ name = objectName ------------------------------------
    QPushButton* cmdInputFile;
    QLineEdit* txtLinesIn;
    QLabel* lblLines;
    QLineEdit* txtLinesOut;
    QPushButton* cmdPasteIn;
    QPushButton* cmdOutputFile;
    QPushButton* cmdAppendFile;
    QPushButton* cmdDoIt;

    QGroupBox* fraTrimLeft;
    QCheckBox* chkTrimSpace;
    QCheckBox* chkTrimTab;
    QCheckBox* chkTrimChar;
    QLineEdit* txtTrimChar;

    QGroupBox* fraCr;
    QRadioButton* optCrKeepAll;
    QRadioButton* optCrDeleteAll;
    QRadioButton* opt2Cr2Cr;
    QCheckBox* chkReWrap;
    QRadioButton* optCrZone;
    QLineEdit* txtZone;
    QCheckBox* chkCrSpPad;

    QGroupBox* fraTags;
    QCheckBox* chkUseTags;
    QPushButton* cmdEditTags;
    QListWidget* lstTags;  // checkable items: check box = checked flag

    QGroupBox* fraSpace;
    QCheckBox* chkNSp1Sp;

    QGroupBox* fraTabs;
    QCheckBox* chkTabSpaces;
    QLineEdit* txtTabSpaces;
    QLabel* lblTabSpaces;

    QPushButton* cmdHelp;
    QPushButton* cmdExit;

    QSlider* sliZone;
    linfuse::ui::TextPane* rtfInput;
    QProgressBar* pbDoIt;
    linfuse::ui::TextPane* rtfOutput;
    // Below the output pane, shown while the output lacks letters of its input.
    QLabel* lblDroppedLetters;

    QMenu* mnuFile;
    QAction* mnuFileInput;
    QAction* mnuFileOutput;
    QAction* mnuFileAppend;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditPasteIn;
    QAction* mnuEditUndo;
    QMenu* mnuOptions;
    QAction* mnuOptionsKeepLetters;
    QAction* mnuOptionsKeepQuotes;
    QAction* mnuOptionsKeepLists;
    QAction* mnuOptionsTagWords;
    QAction* mnuOptionsTidyEnds;
    QAction* mnuOptionsJoinHyphens;
    QMenu* mnuOptionsHyphenLanguage;
    QAction* mnuOptionsLive;  // a window setting, not a conversion option
    QMenu* mnuHelp;
    QAction* mnuHelpTopics;
    QAction* mnuHelpUse;
    QAction* mnuHelpAbout;

    linfuse::ui::CommonDialog* dlgWinDialog;

    // The moving elements' geometry in twips, relative to the client area.
    linfuse::ui::TwipsBox sliZoneTwips;
    linfuse::ui::TwipsBox rtfInputTwips;
    linfuse::ui::TwipsBox pbDoItTwips;
    linfuse::ui::TwipsBox rtfOutputTwips;
    linfuse::ui::TwipsBox lblDroppedLettersTwips;

    // The tag editor, created hidden with the window; shown by Edit.
    frmTags* Tags() const;

    // ---- Commands (Click handlers; menu twins run the same) ------------------
    void cmdDoIt_Click();        // Go: one conversion run with its Clean-up
    void cmdPasteIn_Click();     // also mnuEditPasteIn and Ctrl+V anywhere
    void cmdInputFile_Click();   // also mnuFileInput
    void cmdOutputFile_Click();  // also mnuFileOutput
    void cmdAppendFile_Click();  // also mnuFileAppend
    void cmdEditTags_Click();
    void cmdExit_Click();        // runs ShutDownHandler
    void mnuFileExit_Click();    // runs ShutDownHandler
    void cmdHelp_Click();        // help topic 4, as mnuHelpUse and F1
    void mnuHelpTopics_Click();  // help topic 1
    void mnuHelpUse_Click();     // help topic 4
    void mnuHelpAbout_Click();   // runs AboutHandler
    // Takes back the last Paste In, Input File or Go (also Ctrl+V's Paste
    // In); Ctrl+Z where the focus is in no pane or text box, which keep
    // Ctrl+Z for their own editing.
    void mnuEditUndo_Click();

    // Convert as Options Change waits for Go above this input size, where a
    // run takes longer than a pause between two keys.
    static constexpr int LiveInputLimit = 2'000'000;

    // The longest result, in characters, that the output pane shows: a pane
    // takes about two bytes a character and Go about eight bytes a character
    // of the input at its peak, so that a longer one would need gigabytes.
    static constexpr qsizetype DefaultOutputPaneLimit = 200'000'000;
    // Tests set a small one.
    qsizetype OutputPaneLimit = DefaultOutputPaneLimit;

    // ---- Option rules --------------------------------------------------------
    void SetZoneControls();         // Zone box, slider and Zone tooltip
    void chkUseTags_Click();        // the tag controls rule
    void txtZone_Change();          // slider := Zone box's number
    void txtTabSpaces_LostFocus();  // tab modulus below 1 becomes "1"
    void DefaultTags();             // the built-in tags, all checked

    // Start-up's preparation of Append: start-up tooltip, button and menu
    // item disabled until an Output File has been written.
    void PrepareAppend();

    // The control of each option table row, at the row's place.
    const linfuse::ui::OptionControlList& OptionControls() const { return optionControls_; }
    // The row's value in values into its control; an option button's row
    // sets the whole return mode.
    void SetOptionValue(const linfuse::OptionRow& row, const linfuse::ControlValues& values);

    // The option controls as one run reads them.
    linfuse::ControlValues ReadControlValues() const;
    linfuse::ReturnMode GetReturnMode() const;
    // Also sets no button at all (ReturnMode::None).
    void SetReturnMode(linfuse::ReturnMode mode);

    // ---- Layout and splitter -------------------------------------------------
    void Form_Resize();  // the layout pass
    // y: the pointer's vertical position in the client area, in twips.
    void Form_MouseMove(Qt::MouseButtons buttons, double y);
    void Form_MouseUp();
    bool SplitterDragging = false;
    double LastMouseY = 0;

    // ---- Window geometry in twips ----------------------------------------------
    // Top/Left: the frame's position; Width/Height: the outer (frame) size.
    double Top() const;
    double Left() const;
    double Width() const;
    double Height() const;
    void SetTop(double twips);
    void SetLeft(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);

    QString Caption() const;
    void SetCaption(const QString& caption);

    // Set by Output File (before its write), used by Append; not saved.
    const QString& OutputFileName() const { return outputFileName_; }

    // The window surface's pointer (the splitter's and the run's shapes).
    enum class Pointer { Default, Hourglass, SizeNS };
    Pointer MousePointer() const { return pointer_; }
    void SetMousePointer(Pointer pointer);

    // Shut-down step 1: the clipboard emptied, then given OutputText(); an
    // empty output leaves a clipboard without text as it is. Returns whether
    // the clipboard holds the output.
    bool PutOutputOnClipboard();

    // The output as the clipboard, Output File, Append and Exit hand it out:
    // the output pane's text, or the result held aside while the pane shows
    // the notice in its place.
    QString OutputText() const;
    bool OutputHeldAside() const { return outputAside_; }

    // The run's two text buffers. Go releases the source buffer when the run
    // ends and the result buffer once Clean-up has the result as text, so
    // that neither is held beside the panes; shut-down releases them too.
    linfuse::ConversionEngine& Engine() { return engine_; }

    // Help topic n through dlgWinDialog (HelpContext, HelpCommand 1, ShowHelp).
    void ShowHelpTopic(int context);

    // ---- Hooks for start-up and shut-down ---------------------------------------
    // Run by cmdExit, mnuFileExit and the close box; returns whether the
    // program ended. A close whose shut-down did not end keeps the window open.
    // Until set: the output goes to the clipboard and the program quits.
    std::function<bool()> ShutDownHandler;
    // Run by Help > About; does nothing until set.
    std::function<void()> AboutHandler;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTopBand(QWidget* surface);
    void BuildTrimFrame(QWidget* surface);
    void BuildReturnsFrame(QWidget* surface);
    void BuildTagsFrame(QWidget* surface);
    void BuildSpaceAndTabFrames(QWidget* surface);
    void BuildLowerElements(QWidget* surface);
    void BuildMenus();
    void ConnectHandlers();
    void ConnectLiveConversion();
    bool LiveConversionOn() const;
    void OptionChangedByUser();
    void LiveTimer_Timer();
    bool RepeatedLiveFailure();
    void ClaimPasteShortcut();
    void SetDesignValues();

    bool RunShutDown();
    // Go; before: what Go changes as it stood, kept for Undo once the run
    // is about to change it (none: the command that runs Go keeps its own).
    void RunGo(std::optional<linfuse::ui::UndoState> before);
    linfuse::ui::UndoState ReadUndoState();
    // The input pane in UTF-8, shared with whoever holds the last one read
    // while the pane has not changed since.
    std::shared_ptr<const std::string> InputUtf8();
    // The output as Undo keeps it: what ShowOutput was given while the pane
    // has not changed since, else the pane's text.
    QByteArray OutputUtf8();
    void KeepForUndo(linfuse::ui::UndoState before);
    void ReportRunFailure(const std::string& text, const std::string& title);
    void CleanUp(const linfuse::RunResult& result);
    // The output pane given text (UTF-8), or the notice while text is held aside.
    void ShowOutput(const QByteArray& text);
    void RestoreOutputPane(const QByteArray& text, const linfuse::ui::TextPane::Place& place);
    void EndRun();
    void ShowDroppedLetters(std::int64_t dropped);
    bool SurfaceEvent(QEvent* event);
    bool IsPasteKey(QEvent* event) const;

    linfuse::ConversionEngine engine_;
    linfuse::ui::OptionControlList optionControls_{};
    QWidget* surface_ = nullptr;
    QPointer<frmTags> tags_;
    QString outputFileName_;
    // What ShowOutput was given: the result held aside while outputAside_,
    // else the pane's text while its revision is shownRevision_.
    QByteArray shownOutput_;
    quint64 shownRevision_ = 0;
    bool outputAside_ = false;
    std::weak_ptr<const std::string> readInput_;  // the input pane at readInputRevision_
    quint64 readInputRevision_ = 0;
    Pointer pointer_ = Pointer::Default;
    bool ended_ = false;
    bool reportingResizeError_ = false;
    std::optional<linfuse::ui::UndoState> undo_;
    QTimer* liveTimer_ = nullptr;
    bool running_ = false;           // inside Go, its failure report included
    bool liveRun_ = false;           // the run in progress came from the timer
    bool liveFailureShown_ = false;  // since the last run that converted

    linfuse::ui::WindowGeometry geometry_{this};
};
