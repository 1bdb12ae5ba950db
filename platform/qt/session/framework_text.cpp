#include <QCoreApplication>

#include "platform/resources.h"

std::string FrameworkText(const char* english) {
    return QCoreApplication::translate("Framework", english).toStdString();
}
