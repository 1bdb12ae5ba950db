#pragma once

class QWidget;

// What assistive technology hears of the dialog controls where Qt's own interfaces say
// something else: radio buttons that the dialog, not Qt, keeps exclusive are radio buttons with
// a checked state, not check boxes, and a read-only edit field is read-only, not editable.
//
// Call it once the control is built and its flags are set: Qt may have made an interface for it
// while it was being built, from what it was then.
void UseAccessibleInterfaceOfControl(QWidget* control);
