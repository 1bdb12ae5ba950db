#pragma once

#include <QLoggingCategory>

// The settings store's lines for the user: why a store failed, or what may still go wrong with
// one that succeeded. Warnings, shown on stderr unless QT_LOGGING_RULES turns them off.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
