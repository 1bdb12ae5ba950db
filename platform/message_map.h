#pragma once

#include <functional>
#include <vector>

#include "platform/base/types.h"

// Static message maps: each class lists (message, notification code, control id) -> handler and
// names its base class's map; dispatch runs the first match, own class before bases.

class CCmdTarget;

struct AFX_MSGMAP_ENTRY {
    UINT message;
    UINT code;  // WM_COMMAND only
    UINT id;    // WM_COMMAND only
    std::function<void(CCmdTarget&, WPARAM, LPARAM)> handler;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* base;
    std::vector<AFX_MSGMAP_ENTRY> entries;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }

    // Runs the first entry of the map chain that matches; false when none does.
    bool OnCmdMsg(UINT message, WPARAM wParam, LPARAM lParam);
};

template <class T>
AFX_MSGMAP_ENTRY ON_COMMAND_CODE(UINT code, UINT id, void (T::*handler)()) {
    return {WM_COMMAND, code, id, [handler](CCmdTarget& target, WPARAM, LPARAM) {
                (static_cast<T&>(target).*handler)();
            }};
}

template <class T>
AFX_MSGMAP_ENTRY ON_COMMAND(UINT id, void (T::*handler)()) {
    return ON_COMMAND_CODE(0, id, handler);
}

template <class T>
AFX_MSGMAP_ENTRY ON_BN_CLICKED(UINT id, void (T::*handler)()) {
    return ON_COMMAND_CODE(BN_CLICKED, id, handler);
}

template <class T>
AFX_MSGMAP_ENTRY ON_STN_CLICKED(UINT id, void (T::*handler)()) {
    return ON_COMMAND_CODE(STN_CLICKED, id, handler);
}

template <class T>
AFX_MSGMAP_ENTRY ON_EN_CHANGE(UINT id, void (T::*handler)()) {
    return ON_COMMAND_CODE(EN_CHANGE, id, handler);
}

template <class T>
AFX_MSGMAP_ENTRY ON_WM_SYSCOMMAND(void (T::*handler)(UINT id, LPARAM param)) {
    return {WM_SYSCOMMAND, 0, 0, [handler](CCmdTarget& target, WPARAM wParam, LPARAM lParam) {
                (static_cast<T&>(target).*handler)(UINT(wParam), lParam);
            }};
}
