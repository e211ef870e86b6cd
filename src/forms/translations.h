#pragma once

// Loads Qt's own Spanish texts (standard dialogs, context menus) from the system's Qt translations, so that
// nothing the program shows is in English. False when the translation is not installed (Debian's
// qt6-translations-l10n); the program then goes on with Qt's English texts. Needs the application object.
bool LoadQtTranslations();
