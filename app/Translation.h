#pragma once
// The window's texts in the user's language, from a translation beside the
// program ("linfuse_de.qm" for German); English where there is none. The
// filter's messages are never translated: scripts read them.

class QCoreApplication;

namespace linfuse::app {

void InstallTranslation(QCoreApplication& application);

}  // namespace linfuse::app
