#include "WindowFixture.h"

#include "Clipboard.h"
#include "Twips.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTest>

namespace linfuse::test {

ShownMessage RecordingMessageBoxes::Seen(ui::MessageIcon icon, const QString& title, const QString& text) const {
    return {icon, title, text, window ? window->MousePointer() : frmLinfuse::Pointer::Default,
            window && window->pbDoIt->isVisible()};
}

void RecordingMessageBoxes::Show(QWidget*, ui::MessageIcon icon, const QString& title, const QString& text) {
    shown.push_back(Seen(icon, title, text));
}

bool RecordingMessageBoxes::Ask(QWidget*, const QString& title, const QString& text) {
    asked.push_back(Seen(ui::MessageIcon::None, title, text));
    return answer;
}

std::optional<QString> ScriptedFilePicker::Pick(QWidget*, const ui::FileRequest& request) {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    const QString answer = answers.front();
    answers.pop_front();
    if (answer.isEmpty()) return std::nullopt;
    return answer;
}

void RecordingHelpViewer::Show(const QString& helpFile, int context, int command) {
    calls.push_back({helpFile, context, command});
}

void WindowTest::SetUp() {
    ASSERT_TRUE(temp.isValid());
    savedCurrentFolder_ = QDir::currentPath();
    ui::SetMessageBoxes(&messages);
    ui::SetFilePicker(&files);
    ui::SetHelpViewer(&help);
    ui::ClearClipboard();

    window_ = std::make_unique<frmLinfuse>();
    messages.window = window_.get();
    window_->ShutDownHandler = [] { return true; };
    window_->DefaultTags();
    window_->SetLeft(0);
    window_->SetTop(0);
    window_->SetWidth(10500);
    window_->SetHeight(6800);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->Form_Resize();
    window_->SplitterDragging = false;
}

void WindowTest::TearDown() {
    window_.reset();
    ui::SetMessageBoxes(nullptr);
    ui::SetFilePicker(nullptr);
    ui::SetHelpViewer(nullptr);
    QDir::setCurrent(savedCurrentFolder_);
}

void WindowTest::ResizeTwips(double width, double height) {
    const QSize frame = window_->frameGeometry().size() - window_->size();
    const QSize wanted(ui::ToPixels(width) - frame.width(), ui::ToPixels(height) - frame.height());
    window_->resize(wanted);
    const QSize expected = wanted.expandedTo(window_->minimumSize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->size() == expected; }, 5000));
    QCoreApplication::processEvents();
}

QPoint WindowTest::SurfacePoint(double xTwips, double yTwips) const {
    return QPoint(ui::ToPixels(xTwips), ui::ToPixels(yTwips));
}

QPoint WindowTest::WindowPoint(double xTwips, double yTwips) const {
    return window_->centralWidget()->mapTo(window_.get(), SurfacePoint(xTwips, yTwips));
}

QString WindowTest::TempPath(const char* name) const { return temp.filePath(QString::fromLatin1(name)); }

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace linfuse::test
