#include "platform/qt/session/translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallTranslations(const QLocale& locale) {
    // Qt's from the system (Debian's qt6-translations-l10n), the framework's from our resources.
    static QTranslator qt, framework;
    for (QTranslator* translator : {&qt, &framework}) {
        QCoreApplication::removeTranslator(translator);
    }
    if (qt.load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    if (framework.load(locale, "framework", "_", ":/translations"))
        QCoreApplication::installTranslator(&framework);
    // Qt's translation for a right-to-left language would mirror the windows; their layout and
    // texts are fixed and Czech.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
