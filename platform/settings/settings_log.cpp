/*
 * Defines the settings logging category, enabled from warnings upwards by default.
 */
#include "platform/settings/settings_log.h"

Q_LOGGING_CATEGORY(lcSettings, "vorl.settings", QtWarningMsg)
