#pragma once

#include <memory>

#include "platform/dialog_template.h"

class CWnd;

// The window of one modal run of a dialog, as the back end shows it.
class CModalWindow {
public:
    virtual ~CModalWindow() = default;

    virtual void FocusFirstTabStop() = 0;
    virtual void PlaceBeforeShowing() = 0;
    // Returns at once when `ended` is already true.
    virtual void RunUntilEnded(const bool& ended) = 0;
    virtual void EndModalLoop(int result) = 0;
};

// Made by the back end: the window of `dialog` with the controls of `layout`, attached to it until
// the window goes, and owned by `owner`'s window, or else by the window that owns message boxes.
std::unique_ptr<CModalWindow> AfxCreateModalWindow(CWnd& dialog, const DialogTemplate& layout,
                                                   CWnd* owner);
