// Under the German translation every text of the main window and the tag
// editor reads otherwise than in English, save the few names that are the
// same in both languages: a text left out of tr() or out of the translation
// would show in English among German ones. The texts that appear only
// later (after a run, a result too long for the output pane, a failed
// command, a question, or in a window made
// without dictionaries) are brought out and compared too.
#include "WindowFixture.h"

#include "Clipboard.h"
#include "TextPane.h"
#include "frmTags.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace linfuse::test {
namespace {

// Each text keyed by where it shows.
using Texts = std::map<QString, QString>;

// Names, symbols and abbreviations that German writes as English does, and
// the tests' own dictionaries, which the hyphenation submenu names by file.
const std::set<QString> SameInBothLanguages{
    QStringLiteral("Linfuse"), QStringLiteral("Tab"), QStringLiteral("2+CR>2CR"), QStringLiteral("nSp->1Sp"),
    QStringLiteral("Zone"),    QStringLiteral("mod"), QStringLiteral("de_TEST"),  QStringLiteral("en_TEST"),
};

// A control's place: its name, or for an unnamed one (a submenu's items)
// its parent's name and its place among the parent's children.
QString Where(const QObject* object) {
    if (!object->objectName().isEmpty()) return object->objectName();
    const QObject* parent = object->parent();
    if (!parent) return QStringLiteral("?");
    return Where(parent) + QLatin1Char('#') + QString::number(parent->children().indexOf(object));
}

// Qt's own parts of a control (a menu bar's extension button, a line edit's
// actions) carry Qt's texts, not the program's.
bool QtsOwn(const QObject* object) {
    for (; object; object = object->parent())
        if (object->objectName().startsWith(QLatin1String("qt_"))) return true;
    return false;
}

void Add(Texts& texts, const QString& where, const QString& text) {
    if (!text.isEmpty()) texts[where] = text;
}

// Every caption, title and tip of a top-level window and of its menus.
void AddWindowTexts(Texts& texts, QWidget* window, const QString& name) {
    Add(texts, name + QStringLiteral(" title"), window->windowTitle());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (QtsOwn(widget)) continue;
        const QString where = Where(widget);
        Add(texts, where + QStringLiteral(" tip"), widget->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) Add(texts, where, button->text());
        if (auto* label = qobject_cast<QLabel*>(widget)) Add(texts, where, label->text());
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) Add(texts, where, frame->title());
        if (auto* menu = qobject_cast<QMenu*>(widget)) Add(texts, where, menu->title());
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        if (QtsOwn(action) || action->isSeparator()) continue;
        const QString where = Where(action) + QStringLiteral(" item");
        Add(texts, where, action->text());
        Add(texts, where + QStringLiteral(" tip"), action->toolTip());
    }
}

class GuiTranslation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        ui::SetMessageBoxes(&messages_);
        ui::SetFilePicker(&files_);
    }
    void TearDown() override {
        ui::SetMessageBoxes(nullptr);
        ui::SetFilePicker(nullptr);
    }

    // Every text the window shows, in the language of the translators
    // installed now.
    Texts WindowTexts() {
        messages_ = {};
        Texts texts;
        frmLinfuse window;
        messages_.window = &window;
        window.ShutDownHandler = [] { return true; };
        window.DefaultTags();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        AddWindowTexts(texts, &window, QStringLiteral("window"));
        Add(texts, QStringLiteral("input pane"), window.rtfInput->Text());
        Add(texts, QStringLiteral("output pane"), window.rtfOutput->Text());
        AddZoneTips(texts, window);
        AddRunTexts(texts, window);
        AddFailureTexts(texts, window);
        AddEditorTexts(texts, window);
        AddTextsWithoutDictionaries(texts);
        return texts;
    }

private:
    // The Zone box's tip names the options that use it.
    static void AddZoneTips(Texts& texts, frmLinfuse& window) {
        for (const bool zone : {false, true}) {
            for (const bool reWrap : {false, true}) {
                (zone ? window.optCrZone : window.optCrKeepAll)->setChecked(true);
                window.chkReWrap->setChecked(reWrap);
                Add(texts, QStringLiteral("txtZone tip, zone %1 rewrap %2").arg(zone).arg(reWrap),
                    window.txtZone->toolTip());
            }
        }
    }

    // Paste In's caption, and the note of one letter dropped and of more.
    static void AddRunTexts(Texts& texts, frmLinfuse& window) {
        ui::PutTextOnClipboard(QStringLiteral("caf\u00E9 na\u00EFve \u20AC"));
        window.cmdPasteIn_Click();
        Add(texts, QStringLiteral("caption after Paste In"), window.windowTitle());
        Add(texts, QStringLiteral("note of 3"), window.lblDroppedLetters->text());
        window.rtfInput->SetText(QStringLiteral("caf\u00E9"));
        window.cmdDoIt_Click();
        Add(texts, QStringLiteral("note of 1"), window.lblDroppedLetters->text());
        window.OutputPaneLimit = 2;
        window.cmdDoIt_Click();
        Add(texts, QStringLiteral("output pane above its limit"), window.rtfOutput->Text());
        window.OutputPaneLimit = frmLinfuse::DefaultOutputPaneLimit;
    }

    // Each file command's failure on a file in a missing folder (Append
    // takes the file Output File failed to write).
    void AddFailureTexts(Texts& texts, frmLinfuse& window) {
        const QString missing = temp_.filePath(QStringLiteral("no folder/mail.txt"));
        const std::pair<const char*, void (frmLinfuse::*)()> commands[] = {
            {"Input File", &frmLinfuse::cmdInputFile_Click},
            {"Output File", &frmLinfuse::cmdOutputFile_Click},
            {"Append", &frmLinfuse::cmdAppendFile_Click},
        };
        for (const auto& [name, command] : commands) {
            files_.answers = {missing};
            messages_.shown.clear();
            (window.*command)();
            EXPECT_EQ(messages_.shown.size(), 1u) << name;
            for (const ShownMessage& shown : messages_.shown) {
                Add(texts, QString::fromLatin1(name) + QStringLiteral(" failure title"), shown.title);
                Add(texts, QString::fromLatin1(name) + QStringLiteral(" failure text"), shown.text);
            }
        }
        files_.answers = {temp_.filePath(QStringLiteral("out.txt"))};
        window.cmdOutputFile_Click();
        Add(texts, QStringLiteral("cmdAppendFile tip after Output File"), window.cmdAppendFile->toolTip());
    }

    // The editor, its language menu and the question that follows German tags.
    void AddEditorTexts(Texts& texts, frmLinfuse& window) {
        window.cmdEditTags_Click();
        frmTags* editor = window.Tags();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        AddWindowTexts(texts, editor, QStringLiteral("editor"));
        editor->findChild<QAction*>(QStringLiteral("mnuTagLanguageGerman"))->trigger();
        EXPECT_EQ(messages_.asked.size(), 1u);
        for (const ShownMessage& asked : messages_.asked) {
            Add(texts, QStringLiteral("question title"), asked.title);
            Add(texts, QStringLiteral("question text"), asked.text);
        }
        editor->hide();
    }

    // The hyphenation items' tip where no dictionary is installed.
    static void AddTextsWithoutDictionaries(Texts& texts) {
        const QTemporaryDir empty;
        const QByteArray tests = qgetenv("LINFUSE_DICTIONARY_DIR");
        qputenv("LINFUSE_DICTIONARY_DIR", empty.path().toLocal8Bit());
        const auto bare = std::make_unique<frmLinfuse>();
        qputenv("LINFUSE_DICTIONARY_DIR", tests);
        for (const QAction* item : {bare->mnuOptionsJoinHyphens, bare->mnuOptionsHyphenLanguage->menuAction()})
            Add(texts, item->objectName() + QStringLiteral(" tip without dictionaries"), item->toolTip());
    }

    QTemporaryDir temp_;
    RecordingMessageBoxes messages_;
    ScriptedFilePicker files_;
};

TEST_F(GuiTranslation, EveryWindowTextReadsOtherwiseInGerman) {
    const Texts english = WindowTexts();
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(LINFUSE_GERMAN_TRANSLATION)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    const Texts translated = WindowTexts();
    QCoreApplication::removeTranslator(&german);

    EXPECT_GT(english.size(), 100u) << "the walk found the window's texts";
    for (const auto& [where, text] : english) {
        SCOPED_TRACE(where.toStdString() + ": " + text.toStdString());
        const auto found = translated.find(where);
        ASSERT_NE(found, translated.end()) << "no German text there";
        if (SameInBothLanguages.count(text)) {
            EXPECT_EQ(found->second, text);
        } else {
            EXPECT_NE(found->second, text) << "left in English";
        }
    }
    EXPECT_EQ(translated.size(), english.size());
}

}  // namespace
}  // namespace linfuse::test
