#pragma once

// Loads Qt's own Spanish texts (standard dialogs, context menus) from the system's Qt translations, so that
// nothing the program shows is in English, then our own Spanish texts for the few that Qt's translation
// lacks (the file dialog's "Folder"). False when Qt's translation is not installed (Debian's
// qt6-translations-l10n); the program then goes on with Qt's English texts but for ours. Needs the
// application object.
bool LoadQtTranslations();
