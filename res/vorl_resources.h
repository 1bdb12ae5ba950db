#pragma once

#include "platform/dialog_template.h"

extern const DialogTemplate kAboutDialog;
extern const DialogTemplate kVorlDialog;

// Makes Vorl's dialogs, strings and icon known to the framework by their ids.
void RegisterVorlResources();
