#pragma once

class QWidget;

// What assistive technology hears of the dialog controls where Qt's own interfaces say
// something else: radio buttons that the dialog, not Qt, keeps exclusive are radio buttons with
// a checked state, not check boxes; a read-only edit field is read-only, not editable; a push
// button's shortcut is its mnemonic, not Qt's; a frame is the label of what it names.
//
// Call it once the control is built and its flags are set: Qt may have made an interface for it
// while it was being built, from what it was then.
void UseAccessibleInterfaceOfControl(QWidget* control);

// Ties a fixed text or a frame to the control it names, so that a screen reader reads one with
// the other: the control is labelled by it, it is the label for the control.
void RelateLabelToControl(QWidget* label, QWidget* control);
