/*
 * Collects radio buttons in one walk over the siblings, starting afresh at each group start until
 * the control is met.
 */
#include "platform/radio_group.h"

#include "platform/wnd.h"

std::vector<CWnd*> AfxGetRadioGroup(const CWnd& control) {
    std::vector<CWnd*> group;
    const CWnd* parent = control.GetParent();
    if (!parent) return group;
    bool found = false;
    for (CWnd* sibling = parent->GetTopWindow(); sibling; sibling = sibling->GetNextWindow()) {
        if (sibling->IsGroupStart()) {
            // With groups A B and C D, asking for B stops at C.
            if (found) break;
            group.clear();
        }
        if (sibling == &control) found = true;
        if (sibling->IsRadioButton()) group.push_back(sibling);
    }
    return group;
}
