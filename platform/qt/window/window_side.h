#pragma once

#include <memory>
#include <vector>

#include "platform/wnd.h"

class QWidget;

// The Qt side of a window: the widget that shows it, and its controls in window order. For the
// back end's own files, and for tests that drive the widgets.
QWidget* WidgetOf(const CWnd& window);

inline const std::vector<std::unique_ptr<CWnd>>& ControlsOf(const CWnd& window) {
    return window.GetControls();
}
inline const ControlTemplate* TemplateOf(const CWnd& window) {
    return window.GetTemplate();
}

// Shows `window` in `widget` until the window's Detach.
void AttachWidget(CWnd& window, QWidget* widget);
CWnd* AddControlWidget(CWnd& window, const ControlTemplate& control, QWidget* widget);
