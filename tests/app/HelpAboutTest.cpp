// Help and About: the commands open the shipped help book at their topics
// in the viewer, and About shows the version through the message-box seam.
#include "AboutBox.h"
#include "HelpBook.h"
#include "LifecycleFixture.h"
#include "LineBreakBoxes.h"
#include "TextPane.h"
#include "frmTags.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>

#include <functional>

namespace linfuse::test {
namespace {

QString SourceBook() { return qEnvironmentVariable("LINFUSE_SOURCE_DIR") + QStringLiteral("/app/help/Linfuse.hlp"); }
QString BuiltBook() { return qEnvironmentVariable("LINFUSE_BINARY_DIR") + QStringLiteral("/app/Linfuse.hlp"); }

QString PageHtml(int topic) {
    QFile page(app::HelpTopicPage(SourceBook(), topic));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    return QString::fromUtf8(page.readAll());
}

class settingsHelp : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        ui::SetHelpViewer(&viewer);
    }
    void TearDown() override {
        ui::SetHelpViewer(nullptr);
        LifecycleTest::TearDown();
    }
    QString ShownPage() const {
        return viewer.Window() && viewer.Window()->isVisible() ? viewer.Browser()->source().toLocalFile() : QString();
    }
    app::HelpBookViewer viewer;
};

struct HelpCommand {
    const char* name;
    std::function<void(frmLinfuse&)> run;
    int topic;
    const char* title;
};

TEST_F(settingsHelp, TheViewerOpensWideEnoughForItsWidestTable) {
    QTemporaryDir book;
    ASSERT_TRUE(QDir(book.path()).mkpath(QStringLiteral("Linfuse.help")));
    QFile page(book.filePath(QStringLiteral("Linfuse.help/topic-1.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(
        "<html><body><p>A narrow paragraph.</p>"
        "<table width=\"720\"><tr><td>wider than the viewer's first width</td></tr></table></body></html>");
    page.close();
    viewer.Show(book.filePath(QStringLiteral("Linfuse.hlp")), 1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.Window()));
    EXPECT_LE(viewer.Browser()->document()->size().width(), viewer.Browser()->viewport()->width());
    // The book's own pages fit as they open.
    for (const int topic : {1, 4}) {
        SCOPED_TRACE(topic);
        viewer.Show(SourceBook(), topic, 1);
        EXPECT_LE(viewer.Browser()->document()->size().width(), viewer.Browser()->viewport()->width());
    }
}

TEST_F(settingsHelp, EveryHelpCommandOpensItsTopic) {
    const std::vector<HelpCommand> commands{
        {"F1 in the window", [](frmLinfuse& w) { QTest::keyClick(&w, Qt::Key_F1); }, 4, "How to use Linfuse"},
        {"F1 in the input pane", [](frmLinfuse& w) { QTest::keyClick(w.rtfInput->View(), Qt::Key_F1); }, 4,
         "How to use Linfuse"},
        {"F1 in the tab box", [](frmLinfuse& w) { QTest::keyClick(w.txtTabSpaces, Qt::Key_F1); }, 4,
         "How to use Linfuse"},
        {"Help button", [](frmLinfuse& w) { QTest::mouseClick(w.cmdHelp, Qt::LeftButton); }, 4, "How to use Linfuse"},
        {"Help > How to use", [](frmLinfuse& w) { w.mnuHelpUse->trigger(); }, 4, "How to use Linfuse"},
        {"Help > Topics", [](frmLinfuse& w) { w.mnuHelpTopics->trigger(); }, 1, "Contents"},
    };
    StartUp();
    Window().dlgWinDialog->HelpFile = SourceBook();
    for (const HelpCommand& command : commands) {
        SCOPED_TRACE(command.name);
        if (viewer.Window()) viewer.Window()->hide();
        Show();
        command.run(Window());
        EXPECT_EQ(ShownPage(), app::HelpTopicPage(SourceBook(), command.topic));
        EXPECT_EQ(viewer.Window()->windowTitle(),
                  QStringLiteral("Linfuse Help - ") + QString::fromLatin1(command.title));
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(settingsHelp, AMissingBookShowsTheViewersNoticeAndNoMessage) {
    StartUp();
    Window().dlgWinDialog->HelpFile = TempPath(QStringLiteral("Linfuse.hlp"));
    Window().mnuHelpUse->trigger();
    ASSERT_TRUE(viewer.Window() && viewer.Window()->isVisible());
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Help topic 4 is not in the help book")))
        << viewer.Browser()->toPlainText().toStdString();
    EXPECT_TRUE(Messages().empty());
}

// The build puts the book beside the program, where the help file path leads.
TEST_F(settingsHelp, TheBookLiesBesideTheProgramAndItsLinksLeadToPagesAndPlaces) {
    for (int topic : {1, 4}) {
        const QString page = app::HelpTopicPage(BuiltBook(), topic);
        EXPECT_TRUE(QFile::exists(page)) << page.toStdString();
        static const QRegularExpression link(QStringLiteral("href=\"(topic-\\d+\\.html)(?:#(\\w+))?\""));
        for (const auto& match : link.globalMatch(PageHtml(topic))) {
            SCOPED_TRACE(match.captured(0).toStdString());
            const int target = match.captured(1).mid(6).chopped(5).toInt();
            ASSERT_TRUE(QFile::exists(app::HelpTopicPage(SourceBook(), target)));
            if (!match.captured(2).isEmpty()) {
                EXPECT_TRUE(
                    PageHtml(target).contains(QStringLiteral("name=\"") + match.captured(2) + QLatin1Char('"')));
            }
        }
    }
}

TEST_F(settingsHelp, HowToUseNamesEveryControlByItsCaption) {
    StartUp();
    Window().dlgWinDialog->HelpFile = SourceBook();
    Window().mnuHelpUse->trigger();
    const QString page = viewer.Browser()->toPlainText();
    QStringList captions;
    for (const QAbstractButton* button : Window().findChildren<QAbstractButton*>()) captions << button->text();
    for (const QAbstractButton* button : Window().Tags()->findChildren<QAbstractButton*>()) captions << button->text();
    for (const QGroupBox* frame : Window().findChildren<QGroupBox*>()) captions << frame->title();
    // The languages of the installed dictionaries are names, not captions.
    const auto isLanguage = [](const QAction* item) { return !item->data().toString().isEmpty(); };
    for (const QAction* item : Window().findChildren<QAction*>())
        if (!item->text().isEmpty() && !isLanguage(item)) captions << QString(item->text()).remove(QLatin1Char('&'));
    ASSERT_GT(captions.size(), 30);
    for (const QString& caption : captions) EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
}

QString Unescaped(QString html) {
    return QTextDocumentFragment::fromHtml(QStringLiteral("<pre>") + html + QStringLiteral("</pre>")).toPlainText();
}

QString WithoutTrailingBlanks(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral(" +(?=\n|$)"));
    return QString(text).remove(QLatin1Char('\r')).remove(blanks).trimmed();
}

// The page's "after" is what Linfuse makes of its "before" at its first start
// (trailing pad spaces do not show on the page).
TEST_F(settingsHelp, HowToUseShowsAMailBeforeAndAfterAsLinfuseConvertsIt) {
    static const QRegularExpression block(QStringLiteral("<pre>\\n(.*?)</pre>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (const auto& match : block.globalMatch(PageHtml(4))) blocks << Unescaped(match.captured(1));
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_TRUE(blocks[0].startsWith(QStringLiteral("> ")));

    StartUp();
    Window().rtfInput->SetText(blocks[0]);
    Window().cmdDoIt_Click();
    EXPECT_EQ(WithoutTrailingBlanks(Window().rtfOutput->Text()), WithoutTrailingBlanks(blocks[1]));
}

TEST_F(settingsHelp, AboutShowsTheVersionInFiveLinesJoinedByBareReturns) {
    StartUp();
    Window().mnuHelpAbout->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    const ShownMessage& about = messages.shown[0];
    EXPECT_EQ(about.icon, ui::MessageIcon::None);
    EXPECT_EQ(about.title, QStringLiteral("About Linfuse"));
    EXPECT_FALSE(about.text.contains(QLatin1Char('\n')));
    const QStringList lines = about.text.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 5) << about.text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Linfuse Ver 1.7  Build(50)"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^For Linux \\S+ \\(Qt 6\\.\\d+\\.\\d+\\)$")).match(lines[1]).hasMatch())
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("Linfuse e-mail lines, trim leading spaces and tabs"));
    EXPECT_EQ(lines[3], QStringLiteral(LINFUSE_LEGAL_NOTICE));
    EXPECT_EQ(lines[4], QStringLiteral("Get updates at " LINFUSE_UPDATES_ADDRESS));
}

TEST(settingsLineBreakBoxes, ShowABareReturnAsALineBreak) {
    RecordingMessageBoxes shown;
    app::LineBreakBoxes boxes(shown);
    boxes.Show(nullptr, ui::MessageIcon::None, QStringLiteral("T"), QStringLiteral("a\rb\r\nc\r"));
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].text, QStringLiteral("a\nb\r\nc\n"));
}

}  // namespace
}  // namespace linfuse::test
