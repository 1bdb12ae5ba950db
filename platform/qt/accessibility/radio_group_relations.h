#pragma once

class QWidget;
template <typename T>
class QList;

// Screen readers tell "2 of 5" of a radio button from its member-of relation to the buttons of
// its group, which Qt 6.4 cannot give: its accessibility bridge knows no such relation. These
// add it where the bridge answers a screen reader.

// Ties the buttons of one group to each other, in window order.
void RelateRadioGroup(const QList<QWidget*>& group);

// Puts the relation where the bridge answers, once the bridge is on the accessibility bus; safe
// to call again and again, and cheap once done.
void ExposeRadioGroups();
