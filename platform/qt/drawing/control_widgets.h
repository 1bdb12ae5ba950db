#pragma once

#include "platform/dialog_template.h"

class QString;
class QWidget;

// The Qt widget that shows a template control, with its text, focus policy and edit flags.
// Placement and notifications are the dialog window's.
QWidget* CreateControlWidget(const ControlTemplate& control, QWidget* parent);

// Sets a fixed text; a text that does not fit shows whole as the tooltip.
void SetStaticText(QWidget* label, const QString& text);

// Whether typing this text into the edit field is refused (digits-only fields).
bool RefusesTypedText(const ControlTemplate& control, const QString& text);
