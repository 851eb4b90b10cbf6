#include "Folders.h"

#include "Failure.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

namespace linfuse::ui {

QString DefaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents)) return documents;
    return QDir::homePath();
}

// chdir rather than QDir::setCurrent: a failure says why.
void EnterFolder(const QString& path) {
    if (path.isEmpty()) throw Failure::System(ENOENT);
    if (::chdir(QFile::encodeName(path).constData()) != 0) throw Failure::System(errno);
}

bool EnterFolderIfPossible(const QString& path) {
    try {
        EnterFolder(path);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

void EnterFolderOr(const QString& path, const QString& fallback) {
    if (!EnterFolderIfPossible(path)) EnterFolderIfPossible(fallback);
}

QString CurrentFolder() { return QDir::currentPath(); }

}  // namespace linfuse::ui
