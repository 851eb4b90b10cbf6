#pragma once
// The window's texts in the user's language, from a translation beside the
// program ("linfuse_de.qm" for German); English where there is none. Qt's
// own texts (the message boxes' buttons, the file dialogs) come from Qt's
// translations where they are installed (qt6-translations-l10n), so that a
// German window does not ask its questions with English buttons. The
// filter's messages are never translated: scripts read them.

class QCoreApplication;

namespace linfuse::app {

// The translators are the application's children.
void InstallTranslation(QCoreApplication& application);

}  // namespace linfuse::app
