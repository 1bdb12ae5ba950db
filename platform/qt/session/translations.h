#pragma once

class QLocale;

// Puts Qt's own texts (edit menus, message box buttons) and the framework's (its messages, the
// window menu, the help viewer) into the language of `locale`, where a translation exists;
// otherwise they stay English. Replaces what an earlier call installed. The program's own texts
// are never translated.
void InstallTranslations(const QLocale& locale);
