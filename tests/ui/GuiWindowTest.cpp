// The window's controls, menus and captions, and the hooks that start-up
// and shut-down hang on it.
#include "WindowFixture.h"

#include "Clipboard.h"
#include "TextPane.h"
#include "WindowStyle.h"
#include "WrappingCheckBox.h"
#include "frmTags.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

namespace linfuse::test {
namespace {

using GuiWindow = WindowTest;

TEST_F(GuiWindow, EveryControlCarriesItsNameAndCaption) {
    struct Named {
        const char* name;
        const char* caption;
    };
    // clang-format off
    const Named controls[] = {
        {"cmdInputFile", "Input File"}, {"cmdPasteIn", "Paste In"},     {"cmdOutputFile", "Output File"},
        {"cmdAppendFile", "Append"},    {"cmdDoIt", "Go"},              {"chkTrimSpace", "Space"},
        {"chkTrimTab", "Tab"},          {"chkTrimChar", "char"},        {"optCrKeepAll", "no linfuse"},
        {"optCrDeleteAll", "No CR"},    {"opt2Cr2Cr", "2+CR>2CR"},      {"chkReWrap", "ReWrap"},
        {"optCrZone", "Zone"},          {"chkCrSpPad", "Space pad"},    {"chkUseTags", "Use Tags"},
        {"cmdEditTags", "Edit"},        {"chkNSp1Sp", "nSp->1Sp"},      {"chkTabSpaces", "mod"},
        {"cmdHelp", "Help"},            {"cmdExit", "Exit"},
    };
    // clang-format on
    for (const Named& c : controls) {
        auto* button = Window().findChild<QAbstractButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    }
    const Named frames[] = {{"fraTrimLeft", "Trim Leading"},
                            {"fraCr", "Linfuse Returns"},
                            {"fraTags", "Tag Returns"},
                            {"fraSpace", "Multi-Spaces"},
                            {"fraTabs", "Tab to Spaces"}};
    for (const Named& f : frames) {
        auto* frame = Window().findChild<QGroupBox*>(QString::fromLatin1(f.name));
        ASSERT_NE(frame, nullptr) << f.name;
        EXPECT_EQ(frame->title(), QString::fromUtf8(f.caption));
    }
    const Named boxes[] = {{"txtTrimChar", ">"},
                           {"txtZone", " 56"},
                           {"txtTabSpaces", "8"},
                           {"txtLinesIn", "9999"},
                           {"txtLinesOut", "9999"}};
    for (const Named& b : boxes) {
        auto* box = Window().findChild<QLineEdit*>(QString::fromLatin1(b.name));
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(box->text(), QString::fromUtf8(b.caption));
    }
    EXPECT_EQ(Window().findChild<QLabel*>("lblLines")->text(), QStringLiteral("lines"));
    EXPECT_EQ(Window().findChild<QLabel*>("lblTabSpaces")->text(), QStringLiteral(" Sp"));
    EXPECT_NE(Window().findChild<QListWidget*>("lstTags"), nullptr);
    EXPECT_NE(Window().findChild<QSlider*>("sliZone"), nullptr);
    EXPECT_NE(Window().findChild<QProgressBar*>("pbDoIt"), nullptr);
    EXPECT_NE(Window().findChild<ui::TextPane*>("rtfInput"), nullptr);
    EXPECT_NE(Window().findChild<ui::TextPane*>("rtfOutput"), nullptr);
    EXPECT_NE(Window().findChild<ui::CommonDialog*>("dlgWinDialog"), nullptr);
    EXPECT_EQ(Window().txtZone->alignment(), Qt::AlignCenter);
}

TEST_F(GuiWindow, MenusHoldTheirItemsInOrderWithShortcuts) {
    struct Item {
        const char* name;
        const char* text;
        QKeySequence shortcut;
    };
    struct Menu {
        const char* name;
        const char* title;
        std::vector<Item> items;
    };
    // clang-format off
    const Menu menus[] = {
        {"mnuFile", "&File",
         {{"mnuFileInput", "Input File...", QKeySequence(Qt::CTRL | Qt::Key_O)},
          {"mnuFileOutput", "Output File...", QKeySequence(Qt::CTRL | Qt::Key_S)},
          {"mnuFileAppend", "Append File...", {}},
          {"mnuFileExit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q)}}},
        {"mnuEdit", "&Edit",
         {{"mnuEditPasteIn", "Paste In", QKeySequence(Qt::CTRL | Qt::Key_V)},
          {"mnuEditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)}}},
        {"mnuOptions", "&Options",
         {{"mnuOptionsKeepLetters", "Keep All Letters", {}},
          {"mnuOptionsKeepQuotes", "Keep Quote Levels", {}},
          {"mnuOptionsKeepLists", "Keep Lists and Signatures", {}},
          {"mnuOptionsTagWords", "Tags Match Whole Names", {}},
          {"mnuOptionsTidyEnds", "Tidy Line Ends", {}},
          {"mnuOptionsJoinHyphens", "Join Hyphenated Words", {}},
          {"mnuOptionsHyphenLanguage", "Hyphenation Language", {}},
          {"", "", {}},  // a separator
          {"mnuOptionsLive", "Convert as Options Change", {}}}},
        {"mnuHelp", "&Help",
         {{"mnuHelpTopics", "Topics", {}},
          {"mnuHelpUse", "How to use", QKeySequence(Qt::Key_F1)},
          {"mnuHelpAbout", "About", {}}}},
    };
    // clang-format on
    const QList<QAction*> bar = Window().menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(std::size(menus)));
    for (qsizetype m = 0; m < bar.size(); ++m) {
        QMenu* menu = bar[m]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(menus[m].name));
        EXPECT_EQ(menu->title(), QString::fromLatin1(menus[m].title));
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(menus[m].items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(menus[m].items[static_cast<std::size_t>(i)].name));
            EXPECT_EQ(items[i]->text(), QString::fromLatin1(menus[m].items[static_cast<std::size_t>(i)].text));
            EXPECT_EQ(items[i]->shortcut(), menus[m].items[static_cast<std::size_t>(i)].shortcut);
        }
    }
}

// What a check or option button needs before its caption.
int IndicatorAndSpacing(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const QStyle* style = button->style();
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, button);
    const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                           &option, button);
    return indicator + spacing;
}

int NeededWidth(const QAbstractButton* button) {
    return IndicatorAndSpacing(button) + button->fontMetrics().horizontalAdvance(button->text());
}

// Up to the first later sibling (drawn over it) that stands across its
// caption's line, or its own width.
int VisibleWidth(const QWidget* control) {
    int visible = control->width();
    const QObjectList& siblings = control->parent()->children();
    const int middle = control->geometry().center().y();
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
        if (!sibling || sibling->x() <= control->x()) continue;
        if (sibling->y() <= middle && middle <= sibling->geometry().bottom()) {
            visible = std::min(visible, sibling->x() - control->x());
        }
    }
    return visible;
}

TEST_F(GuiWindow, NoCaptionIsClippedWithTheTopBandFont) {
    EXPECT_EQ(Window().chkCrSpPad->font().pointSize(), 8);
    for (QAbstractButton* button : Window().centralWidget()->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button)) {
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 4, button->width())
                << button->objectName().toStdString();
        } else if (qobject_cast<ui::WrappingCheckBox*>(button)) {
            const QRect lines = button->fontMetrics().boundingRect(
                QRect(0, 0, button->width() - IndicatorAndSpacing(button), 1000), Qt::TextWordWrap, button->text());
            EXPECT_LE(lines.height(), button->height()) << button->objectName().toStdString();
        } else {
            EXPECT_LE(NeededWidth(button), VisibleWidth(button)) << button->objectName().toStdString();
        }
    }
    for (QGroupBox* frame : Window().findChildren<QGroupBox*>()) {
        EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()) + 8, frame->width())
            << frame->objectName().toStdString();
    }
    for (QPushButton* button : Window().Tags()->findChildren<QPushButton*>()) {
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 4, button->width())
            << button->text().toStdString();
    }
}

// The note of dropped letters whole on its line across the output pane,
// with a seven-digit count, in the window at its smallest.
TEST_F(GuiWindow, NoPartOfTheDroppedLettersNoteIsClipped) {
    frmLinfuse& w = Window();
    w.rtfInput->SetText(QString(1000000, QChar(0xE9)));
    QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
    const QLabel* note = w.lblDroppedLetters;
    ASSERT_TRUE(note->isVisible());
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->contentsRect().width())
        << note->text().toStdString();
    EXPECT_LE(note->fontMetrics().height(), note->contentsRect().height());
}

// The line a frame draws around its inside, in the frame's coordinates.
QRect FrameLine(const QGroupBox* frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame);
}

// Each indicator whole inside its box, and inside its frame's line, not on it.
TEST_F(GuiWindow, NoIndicatorIsCutOrDrawnOnAFrameLine) {
    for (QAbstractButton* button : Window().centralWidget()->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button)) continue;
        SCOPED_TRACE(button->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect indicator = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        EXPECT_TRUE(button->rect().contains(indicator))
            << indicator.height() << " px indicator in a " << button->height() << " px box";
        const auto* frame = qobject_cast<const QGroupBox*>(button->parentWidget());
        ASSERT_NE(frame, nullptr);
        const QRect inside = FrameLine(frame).adjusted(1, 1, -1, -1);
        EXPECT_TRUE(inside.contains(indicator.translated(button->pos())));
    }
}

TEST(GuiWindowStyle, IsFusionWithTheDesktopsPalette) {
    const QPalette desktop = QApplication::palette();
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(desktop);
        ui::UseWindowStyle();
    });
    QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
    ui::UseWindowStyle();
    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), dark.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), dark.color(QPalette::Button));
}

TEST_F(GuiWindow, CloseWhoseShutDownDidNotEndKeepsTheWindowOpen) {
    frmLinfuse& w = Window();
    int runs = 0;
    w.ShutDownHandler = [&] {
        ++runs;
        return false;
    };
    w.close();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    w.mnuFileExit->trigger();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(w.isVisible());

    w.ShutDownHandler = [&] {
        ++runs;
        return true;
    };
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(runs, 4);  // the close that follows runs no second shut-down
    EXPECT_FALSE(w.isVisible());
}

TEST(GuiWindowDefaults, ExitPutsTheOutputOnTheClipboardUntilAShutDownIsSet) {
    frmLinfuse w;
    w.rtfOutput->SetText(QStringLiteral("result\r\nlines"));
    ui::SetClipboardText(QStringLiteral("other"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(ui::ClipboardText(), QStringLiteral("result\nlines"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(GuiWindow, HelpCommandsShowTheirTopicsThroughTheDialog) {
    frmLinfuse& w = Window();
    w.dlgWinDialog->HelpFile = QStringLiteral("/opt/linfuse/Linfuse.hlp");
    w.mnuHelpTopics->trigger();
    w.mnuHelpUse->trigger();
    QTest::mouseClick(w.cmdHelp, Qt::LeftButton);
    QTest::keyClick(w.rtfInput->View(), Qt::Key_F1);
    ASSERT_EQ(help.calls.size(), 4u);
    const int contexts[] = {1, 4, 4, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(help.calls[i].context, contexts[i]);
        EXPECT_EQ(help.calls[i].command, 1);
        EXPECT_EQ(help.calls[i].file, QStringLiteral("/opt/linfuse/Linfuse.hlp"));
    }
    int abouts = 0;
    w.AboutHandler = [&] { ++abouts; };
    w.mnuHelpAbout->trigger();
    EXPECT_EQ(abouts, 1);
}

TEST_F(GuiWindow, EditShowsTheTagEditorWithoutOwnerAndBringsItToTheFront) {
    frmLinfuse& w = Window();
    ASSERT_NE(w.Tags(), nullptr);
    EXPECT_FALSE(w.Tags()->isVisible());
    QTest::mouseClick(w.cmdEditTags, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.Tags()));
    EXPECT_FALSE(w.Tags()->isModal());
    EXPECT_EQ(w.Tags()->parentWidget(), nullptr);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.cmdEditTags, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.Tags()));
}

TEST_F(GuiWindow, PanesStartWithTheirNamesInACourierStyleFont) {
    frmLinfuse w;
    EXPECT_EQ(w.rtfInput->Text(), QStringLiteral("Input Window"));
    EXPECT_EQ(w.rtfOutput->Text(), QStringLiteral("Output Window"));
    const QFont font = w.rtfInput->View()->font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
}

// The panes choose a face of their own: nothing of the window's font, which
// is condensed where the design face is missing, may reach them.
TEST_F(GuiWindow, ThePanesTakeNothingOfTheWindowFont) {
    const ui::TextPane alone(QStringLiteral("alone"), QString(), nullptr);
    const QFontMetricsF own(alone.View()->font());
    for (const ui::TextPane* pane : {Window().rtfInput, Window().rtfOutput}) {
        const QFontMetricsF shown(pane->View()->font());
        EXPECT_DOUBLE_EQ(shown.horizontalAdvance(QStringLiteral("Mm")), own.horizontalAdvance(QStringLiteral("Mm")))
            << pane->objectName().toStdString();
    }
}

}  // namespace
}  // namespace linfuse::test
