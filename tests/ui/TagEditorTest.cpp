// The tag editor on real windows: a QListWidget stands in for the main
// window's lstTags, inside a plain QWidget as the main window.
#include "BuiltInTags.h"
#include "TagList.h"
#include "Twips.h"
#include "frmTags.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using linfuse::BuiltInTagList;
using linfuse::TagItem;
using linfuse::TagLess;
using namespace linfuse::ui;

namespace {

std::vector<std::string> Texts(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

int Row(const QListWidget* list, const char* text) {
    const auto found = list->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.size() == 1 ? list->row(found.front()) : -1;
}

class TagEditor : public ::testing::Test {
protected:
    void SetUp() override {
        mainWindow.resize(400, 300);
        lstTags->setGeometry(10, 10, 200, 250);
        LoadDefaultTags(lstTags);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
        ShowEditor();
    }

    void ShowEditor() {
        editor.show();
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    }

    void SwitchTo(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void ClearInMainWindow(const char* text) {
        const int row = Row(lstTags, text);
        ASSERT_GE(row, 0) << text;
        lstTags->setCurrentRow(row);
        QTest::keyClick(lstTags, Qt::Key_Space);  // the check box of the current item
        ASSERT_FALSE(IsChecked(lstTags, row)) << text;
    }

    void CtrlClick(const char* text) {
        QListWidgetItem* item = editor.lstEditTags->item(Row(editor.lstEditTags, text));
        ASSERT_NE(item, nullptr) << text;
        editor.lstEditTags->scrollToItem(item);
        QTest::mouseClick(editor.lstEditTags->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          editor.lstEditTags->visualItemRect(item).center());
    }

    void ExpectListsAligned() { EXPECT_EQ(Texts(editor.lstEditTags), Texts(lstTags)); }

    std::vector<TagItem> Tags() const { return ReadTagItems(lstTags); }

    QWidget mainWindow;
    QListWidget* lstTags = new QListWidget(&mainWindow);
    QAction* keepLetters = new QAction(&mainWindow);
    frmTags editor{lstTags, [this] { LoadDefaultTags(lstTags); }, keepLetters, &mainWindow};
};

// The same margin as the main window's buttons: the style's frame.
TEST_F(TagEditor, NoButtonCaptionIsClipped) {
    for (const QPushButton* button : {editor.cmdNewTag, editor.cmdDeleteTag, editor.cmdDefaultTags, editor.cmdReturn}) {
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 4, button->width())
            << button->objectName().toStdString();
    }
}

// ---- Entering a tag --------------------------------------------------------

struct EnterCase {
    const char* typed;
    bool added;  // a new item in both lists
};

TEST_F(TagEditor, EnteringByButtonOrEnterChecksAnExistingTagOrAddsANewOne) {
    const EnterCase cases[] = {
        {"From:", false},  // there, but clear: checked again, nothing added
        {"from:", true},   // differs in case: a tag of its own
        {"", false},       // ignored
        {"  ", true},      // blanks belong to the tag
    };
    for (const bool byButton : {false, true}) {
        for (const EnterCase& c : cases) {
            SCOPED_TRACE(std::string("typed \"") + c.typed + (byButton ? "\" by button" : "\" by Enter"));
            LoadDefaultTags(lstTags);
            SetChecked(lstTags, Row(lstTags, "From:"), false);
            SetChecked(lstTags, Row(lstTags, "Sent:"), false);
            editor.Refresh();
            std::vector<TagItem> expected = Tags();
            if (c.added) {
                expected.push_back({c.typed, true});
                std::stable_sort(expected.begin(), expected.end(),
                                 [](const TagItem& a, const TagItem& b) { return TagLess(a.Text, b.Text); });
            } else if (*c.typed) {
                expected[static_cast<std::size_t>(Row(lstTags, c.typed))].Checked = true;
            }

            QTest::keyClicks(editor.txtNewTag, QString::fromUtf8(c.typed));
            if (byButton) QTest::mouseClick(editor.cmdNewTag, Qt::LeftButton);
            else QTest::keyClick(editor.txtNewTag, Qt::Key_Return);

            EXPECT_EQ(Tags(), expected);
            EXPECT_TRUE(editor.txtNewTag->text().isEmpty());
            ExpectListsAligned();
        }
    }
}

TEST_F(TagEditor, EscapeEmptiesTheBoxWithoutAddingAndKeepsTheEditorOpen) {
    const std::vector<TagItem> before = Tags();
    QTest::keyClicks(editor.txtNewTag, "Date:");
    QTest::keyClick(editor.txtNewTag, Qt::Key_Escape);
    QCoreApplication::processEvents();

    EXPECT_TRUE(editor.txtNewTag->text().isEmpty());
    EXPECT_EQ(Tags(), before);
    ExpectListsAligned();
    EXPECT_TRUE(editor.isVisible());
}

// ---- Deleting --------------------------------------------------------------

TEST_F(TagEditor, DeleteKeyRemovesTheSelectedTagsFromBothListsAndKeepsTheOthersFlags) {
    SetChecked(lstTags, Row(lstTags, "Sent:"), false);
    SetChecked(lstTags, Row(lstTags, "To:"), false);
    editor.Refresh();

    QTest::keyClick(editor.lstEditTags, Qt::Key_Delete);  // nothing selected
    EXPECT_EQ(lstTags->count(), 8);

    // Two neighbours among them: an upward walk would skip the second.
    for (const char* text : {"Bcc:", "Cc:", "Subject:"}) CtrlClick(text);
    ASSERT_EQ(editor.lstEditTags->selectedItems().size(), 3);
    QTest::keyClick(editor.lstEditTags, Qt::Key_Delete);

    const std::vector<TagItem> expected = {
        {"----- Original", true}, {"-----Original", true}, {"From:", true}, {"Sent:", false}, {"To:", false}};
    EXPECT_EQ(Tags(), expected);
    ExpectListsAligned();
}

TEST_F(TagEditor, DeleteButtonRemovesTheSelectedTags) {
    CtrlClick("Bcc:");
    CtrlClick("To:");
    QTest::mouseClick(editor.cmdDeleteTag, Qt::LeftButton);
    EXPECT_EQ(Row(lstTags, "Bcc:"), -1);
    EXPECT_EQ(Row(lstTags, "To:"), -1);
    EXPECT_EQ(lstTags->count(), 6);
    ExpectListsAligned();
}

// ---- Default tags ----------------------------------------------------------

TEST_F(TagEditor, LoadDefaultTagsDropsCustomTagsAndChecksTheEightBuiltIns) {
    for (const char* text : {"Date:", "reply-to:", "Zed"}) {
        QTest::keyClicks(editor.txtNewTag, text);
        QTest::keyClick(editor.txtNewTag, Qt::Key_Return);
    }
    SetChecked(lstTags, Row(lstTags, "From:"), false);
    SetChecked(lstTags, Row(lstTags, "Bcc:"), false);
    QTest::keyClicks(editor.txtNewTag, "typed, not entered");
    ASSERT_EQ(lstTags->count(), 11);

    QTest::mouseClick(editor.cmdDefaultTags, Qt::LeftButton);

    EXPECT_EQ(Tags(), BuiltInTagList());
    ExpectListsAligned();
    EXPECT_TRUE(editor.txtNewTag->text().isEmpty());
}

// ---- Order -----------------------------------------------------------------

TEST_F(TagEditor, BothListsOrderMixedCaseAndPunctuationAlike) {
    for (const char* text : {"b", "B", "a", "_x", "[y", "zed", "Zed", "~", "A:", "-- ", "1:"}) {
        QTest::keyClicks(editor.txtNewTag, text);
        QTest::keyClick(editor.txtNewTag, Qt::Key_Return);
    }
    ExpectListsAligned();
    const std::vector<std::string> texts = Texts(lstTags);
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_FALSE(TagLess(texts[i], texts[i - 1])) << texts[i];
    EXPECT_LT(Row(lstTags, "a"), Row(lstTags, "B"));  // Qt's own sorting would put "B" first
}

TEST_F(TagEditor, EnteringInTheMiddleKeepsTheOtherItemsFlags) {
    SetChecked(lstTags, Row(lstTags, "Bcc:"), false);
    SetChecked(lstTags, Row(lstTags, "Subject:"), false);
    std::vector<TagItem> expected = Tags();

    QTest::keyClicks(editor.txtNewTag, "Date:");
    QTest::keyClick(editor.txtNewTag, Qt::Key_Return);

    expected.insert(expected.begin() + Row(lstTags, "Date:"), TagItem{"Date:", true});
    EXPECT_EQ(Tags(), expected);
    EXPECT_EQ(expected[static_cast<std::size_t>(Row(lstTags, "Date:")) - 1].Text, "Cc:");
}

// ---- Activation ------------------------------------------------------------

TEST_F(TagEditor, ComingBackFromTheMainWindowRebuildsTheEditor) {
    CtrlClick("Cc:");
    QTest::keyClicks(editor.txtNewTag, "half typed");

    SwitchTo(&mainWindow);
    ClearInMainWindow("Sent:");
    SwitchTo(&editor);

    EXPECT_TRUE(editor.txtNewTag->text().isEmpty());
    EXPECT_TRUE(editor.lstEditTags->selectedItems().isEmpty());
    ExpectListsAligned();
    EXPECT_FALSE(IsChecked(lstTags, Row(lstTags, "Sent:")));
}

TEST_F(TagEditor, ComingBackFromAnotherProgramKeepsTheEditorAsItWas) {
    CtrlClick("Cc:");
    QTest::keyClicks(editor.txtNewTag, "half typed");

    // The program loses its active window to another program, then the user
    // comes back straight to the editor.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(editor.isActiveWindow());

    EXPECT_EQ(editor.txtNewTag->text(), "half typed");
    ASSERT_EQ(editor.lstEditTags->selectedItems().size(), 1);
    EXPECT_EQ(editor.lstEditTags->selectedItems().front()->text(), "Cc:");

    // Only that one return is skipped: from the main window it refreshes again.
    SwitchTo(&mainWindow);
    SwitchTo(&editor);
    EXPECT_TRUE(editor.txtNewTag->text().isEmpty());
    EXPECT_TRUE(editor.lstEditTags->selectedItems().isEmpty());
}

TEST_F(TagEditor, ShowingRebuildsFromTheMainList) {
    QTest::mouseClick(editor.cmdReturn, Qt::LeftButton);
    ASSERT_FALSE(editor.isVisible());
    lstTags->clear();
    AddSortedItem(lstTags, "Only:", true);

    ShowEditor();
    EXPECT_EQ(Texts(editor.lstEditTags), std::vector<std::string>{"Only:"});
}

TEST_F(TagEditor, ReturnShowsTheMainWindowAndHidesTheEditor) {
    mainWindow.hide();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    QTest::mouseClick(editor.cmdReturn, Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
}

// ---- Window and layout -----------------------------------------------------

TEST_F(TagEditor, ToolWindowWithCaptionOnlyAndDesignPlaces) {
    EXPECT_EQ(editor.windowTitle(), "Linfuse - Edit Line Tags");
    const Qt::WindowFlags flags = editor.windowFlags();
    EXPECT_EQ(editor.windowType(), Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    for (const Qt::WindowType absent : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags & absent) << absent;
    EXPECT_EQ(editor.lstEditTags->selectionMode(), QAbstractItemView::ExtendedSelection);

    struct Place {
        QWidget* control;
        const char* name;
        const char* caption;
        double left, top, width;
    };
    const Place places[] = {
        {editor.cmdNewTag, "cmdNewTag", "Enter New Tag ------>", 120, 120, 1695},
        {editor.txtNewTag, "txtNewTag", nullptr, 1920, 120, -1},
        {editor.cmdDeleteTag, "cmdDeleteTag", "Delete Selected Tags", 120, 600, 1695},
        {editor.lstEditTags, "lstEditTags", nullptr, 1920, 480, -1},
        {editor.cmdDefaultTags, "cmdDefaultTags", "Load Default Tags", 120, 1080, 1695},
        {editor.cmdReturn, "cmdReturn", "Return to Linfuse", 120, 1560, 1695},
    };
    const double pixel = TwipsPerPixel();
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->objectName(), p.name);
        EXPECT_EQ(editor.findChild<QWidget*>(p.name), p.control);
        if (p.caption) {
            EXPECT_EQ(static_cast<QPushButton*>(p.control)->text(), p.caption);
        }
        EXPECT_NEAR(ToTwips(p.control->x()), p.left, pixel / 2);
        EXPECT_NEAR(ToTwips(p.control->y()), p.top, pixel / 2);
        if (p.width > 0) {
            EXPECT_NEAR(ToTwips(p.control->width()), p.width, pixel / 2);
        }
    }
}

struct SizeCase {
    double width, height;  // asked for, outer, in twips
    double expectedWidth, expectedHeight;
};

TEST_F(TagEditor, ResizeKeepsTheMinimumAndTheListFollowsTheWindow) {
    const SizeCase cases[] = {
        {1500, 900, 3700, 2400},   // both below: back to the minimum
        {3000, 5000, 3700, 5000},  // only the width below
        {8000, 2000, 8000, 2400},  // only the height below
        {9000, 6000, 9000, 6000},  // larger than designed
    };
    const double pixel = TwipsPerPixel();
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const QSize frame = editor.frameGeometry().size() - editor.size();
        editor.resize(ToPixels(c.width) - frame.width(), ToPixels(c.height) - frame.height());

        const auto settled = [&] {
            return std::abs(ToTwips(editor.frameGeometry().width()) - c.expectedWidth) < pixel &&
                   std::abs(ToTwips(editor.frameGeometry().height()) - c.expectedHeight) < pixel;
        };
        EXPECT_TRUE(QTest::qWaitFor(settled, 2000));
        const double width = ToTwips(editor.frameGeometry().width());
        const double height = ToTwips(editor.frameGeometry().height());
        EXPECT_GE(width, 3700);
        EXPECT_GE(height, 2400);
        EXPECT_NEAR(width - ToTwips(editor.lstEditTags->width()), 2200, pixel);
        EXPECT_NEAR(height - ToTwips(editor.lstEditTags->height()), 900, pixel);
        EXPECT_EQ(editor.txtNewTag->width(), editor.lstEditTags->width());
        EXPECT_NEAR(ToTwips(editor.lstEditTags->x()), 1920, pixel / 2);
        EXPECT_NEAR(ToTwips(editor.lstEditTags->y()), 480, pixel / 2);
    }
}

}  // namespace
