#pragma once
// Running the current test again in a child process of this test binary,
// for what the window's own process cannot do: obey file permission bits
// while it runs as root, or be killed in the middle of a write.

#include "Unprivileged.h"

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>
#include <vector>

// Texts as texts in test failures, not as arrays of 2-byte objects.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << '"' << bytes.toStdString() << '"'; }

namespace linfuse::test {

// True in a child process that RunThisTestInChild started; the value is
// what the parent handed it.
bool InTestChild();
QString TestChildValue();

struct ChildRun {
    bool Crashed = false;  // ended by a signal
    int Code = -1;         // the exit status, or the signal
    QString Output;        // standard output and error together

    bool Passed() const;  // exit status 0 after running exactly one test
};

// argv is the program that runs this binary (argv[0]) and its leading
// arguments; the binary runs only the current test.
ChildRun RunThisTestInChild(const QString& value, std::vector<std::string> argv = {});

// Where the body of the current test obeys file permission bits: Here for an
// ordinary user and in the child, InChild when it ran in a child under capsh
// (whose failure fails this test), Nowhere when root cannot give them up.
enum class PermissionsBind { Here, InChild, Nowhere };
PermissionsBind RunWherePermissionsBind();

}  // namespace linfuse::test
