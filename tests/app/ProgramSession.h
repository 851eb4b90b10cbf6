#pragma once
// The real program, build/app/linfuse, as a process under an Xvfb of the
// test's own, with its own home, documents and settings folders, and xclip
// as the other side of the clipboard. Every wait is for a condition, with a
// deadline generous enough for a machine whose every core is busy, and a
// failure names what was awaited.

#include "QtPrint.h"
#include "X11Windows.h"
#include "XvfbServer.h"

#include <QByteArray>
#include <QProcess>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace linfuse::test {

class ProgramSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program in folder with these arguments; dropCaps makes a
    // root process obey file modes.
    void Start(const QStringList& arguments = {}, const QString& folder = {}, bool dropCaps = false);
    // The visible window with exactly this title, waited for.
    XWindowId WaitForWindow(const QString& title);
    bool WindowShown(const QString& title) { return windows_->Find(title).has_value(); }
    std::optional<XWindowId> FindWindow(const QString& title) { return windows_->Find(title); }
    void Close(XWindowId window) { windows_->Close(window); }
    // Key presses as a person types them, into the window given the focus.
    void Type(XWindowId window, const QStringList& keys);
    // The program's exit status once it ended; -1 when it did not end in
    // time or was killed by a signal (a failure names which).
    int WaitForEnd();
    bool Running() const { return program_.state() == QProcess::Running; }
    // Whether the program ends within ms.
    bool EndsWithin(int ms) { return program_.waitForFinished(ms) || program_.state() == QProcess::NotRunning; }
    // For the program and the tools started after this.
    void SetVariable(const QString& name, const QString& value);
    // What the program wrote on standard error so far.
    QByteArray ErrorOutput() { return said_ += program_.readAllStandardError(); }

    // The clipboard through wl-copy and wl-paste from here on, not xclip.
    void UseWaylandClipboard() { wayland_ = true; }
    // Returns once the clipboard's owner answers with text.
    void SetClipboard(const QByteArray& text);
    QByteArray Clipboard();
    // Waits until the clipboard holds text; a failure shows what it held.
    void ExpectClipboard(const QByteArray& text);

    QString SettingsFile() const;
    void Store(const std::map<QString, QString>& values);
    std::map<QString, QString> Stored() const;
    QString Home() const { return temp_.filePath(QStringLiteral("home")); }
    QString Documents() const { return Home() + QStringLiteral("/Documents"); }
    QString TempPath(const QString& name) const { return temp_.filePath(name); }
    QString DisplayName() const { return QString::fromStdString(server_->Display()); }

    // Looks until ready() or the deadline, pausing for the display's next
    // change between looks; false at the deadline.
    bool WaitFor(const std::function<bool()>& ready);
    // A tool's standard output; empty when it failed.
    QByteArray Output(const QString& program, const QStringList& arguments);
    // A tool fed on standard input. xclip -i leaves a process behind that
    // serves the selection: none of our pipes may stay open in it.
    void Feed(const QString& program, const QStringList& arguments, const QByteArray& input);

private:
    bool Finish(QProcess& tool, const QString& program);

    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<X11Windows> windows_;
    QTemporaryDir temp_;
    QProcess program_;
    QByteArray said_;
    QByteArray toolSaid_;  // what the last clipboard tool that failed wrote to standard error
    bool wayland_ = false;
};

}  // namespace linfuse::test
