#pragma once

class QLocale;

// Puts Qt's own texts (edit menus, message box buttons) and the framework's (its messages, the
// window menu, the help viewer) into the language of `locale`, where a translation exists;
// otherwise they stay English. Replaces what an earlier call installed. The program's own texts
// are never translated, and the windows stay left to right in every language.
void InstallTranslations(const QLocale& locale);
