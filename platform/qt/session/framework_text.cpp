/*
 * Looks texts up in Qt's installed translators; untranslated ones stay English.
 */
#include <QCoreApplication>

#include "platform/resources.h"

std::string AfxFrameworkText(const char* english) {
    return QCoreApplication::translate("Framework", english).toStdString();
}
