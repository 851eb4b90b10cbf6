#include "LifecycleFixture.h"

#include "Clipboard.h"
#include "CommonDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace linfuse::test {

void RecordingMessageBoxes::Show(QWidget*, ui::MessageIcon icon, const QString& title, const QString& text) {
    shown.push_back({icon, title, text});
}

void LifecycleTest::SetUp() {
    ASSERT_TRUE(temp.isValid());
    savedCurrentFolder_ = QDir::currentPath();
    savedHome_ = qgetenv("HOME");
    savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("home"))));
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("config"))));
    qputenv("HOME", QFile::encodeName(TempPath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(TempPath(QStringLiteral("config"))));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, TempPath(QStringLiteral("config")));
    ui::SetMessageBoxes(&messages);
    ui::ClearClipboard();
}

void LifecycleTest::TearDown() {
    lifecycle_.reset();
    window_.reset();
    ui::SetMessageBoxes(nullptr);
    QDir::setCurrent(savedCurrentFolder_);
    qputenv("HOME", savedHome_);
    qputenv("XDG_CONFIG_HOME", savedConfigHome_);
}

void LifecycleTest::StartUp(const QString& commandLine) {
    lifecycle_.reset();
    window_.reset();
    window_ = std::make_unique<frmLinfuse>();
    lifecycle_ = std::make_unique<app::Lifecycle>(*window_, [this] { ++ends_; });
    lifecycle_->StartUp(commandLine);
}

void LifecycleTest::Show() {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void LifecycleTest::ClickExit() {
    if (!window_->isVisible()) Show();
    QTest::mouseClick(window_->cmdExit, Qt::LeftButton);
}

QString LifecycleTest::SettingsFile() const { return TempPath(QStringLiteral("config/Linfuse/Linfuse.conf")); }

void LifecycleTest::Store(const StoredSettings& values) {
    QSettings file(SettingsFile(), QSettings::IniFormat);
    for (const auto& [path, text] : values) file.setValue(path, text);
    file.sync();
    ASSERT_EQ(file.status(), QSettings::NoError);
}

// Through a copy: within this process QSettings shares what the program's
// store holds in memory, and the file on disk is what counts.
std::unique_ptr<QSettings> LifecycleTest::FileOnDisk() const {
    const QString copy = TempPath(QStringLiteral("read-%1.conf").arg(++reads_));
    if (QFileInfo(SettingsFile()).isFile()) {
        EXPECT_TRUE(QFile::copy(SettingsFile(), copy));
    }
    return std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

StoredSettings LifecycleTest::Stored() const {
    const std::unique_ptr<QSettings> file = FileOnDisk();
    StoredSettings values;
    for (const QString& path : file->allKeys()) values[path] = file->value(path).toString();
    return values;
}

QVariant LifecycleTest::Stored(const QString& path) const { return FileOnDisk()->value(path); }

QString LifecycleTest::Documents() const { return TempPath(QStringLiteral("home/Documents")); }

QString LifecycleTest::TempPath(const QString& name) const { return QDir(temp.path()).filePath(name); }

std::vector<QString> LifecycleTest::Messages() const {
    std::vector<QString> texts;
    for (const ShownMessage& message : messages.shown)
        texts.push_back(message.title + QStringLiteral(": ") + message.text);
    return texts;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace linfuse::test
