#include "ReliabilitySupport.h"

#include "Unprivileged.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace linfuse::test {
namespace {

constexpr const char* childVariable = "LINFUSE_TEST_CHILD";

std::string CurrentTestFilter() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
}

}  // namespace

bool InTestChild() { return std::getenv(childVariable) != nullptr; }

QString TestChildValue() { return QString::fromLocal8Bit(qgetenv(childVariable)); }

bool ChildRun::Passed() const {
    return !Crashed && Code == 0 && Output.contains(QStringLiteral("[  PASSED  ] 1 test."));
}

ChildRun RunThisTestInChild(const QString& value, std::vector<std::string> argv) {
    if (argv.empty()) argv.push_back(std::filesystem::read_symlink("/proc/self/exe"));
    argv.push_back(CurrentTestFilter());
    QStringList arguments;
    for (auto it = argv.begin() + 1; it != argv.end(); ++it) arguments << QString::fromStdString(*it);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), value);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QString::fromStdString(argv.front()), arguments);
    ChildRun run;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        run.Output = QStringLiteral("the child did not finish: ") + child.errorString();
        return run;
    }
    run.Crashed = child.exitStatus() == QProcess::CrashExit;
    run.Code = child.exitCode();
    run.Output = QString::fromLocal8Bit(child.readAll());
    return run;
}

PermissionsBind RunWherePermissionsBind() {
    if (InTestChild()) return PermissionsBind::Here;
    const auto self = UnprivilegedArgv({std::filesystem::read_symlink("/proc/self/exe")});
    if (!self) return PermissionsBind::Nowhere;
    if (self->size() == 1) return PermissionsBind::Here;
    const ChildRun run = RunThisTestInChild(QStringLiteral("unprivileged"), *self);
    EXPECT_TRUE(run.Passed()) << run.Output.toStdString();
    return PermissionsBind::InChild;
}

}  // namespace linfuse::test
