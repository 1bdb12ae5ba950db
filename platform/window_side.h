#pragma once

#include <memory>
#include <vector>

#include "platform/wnd.h"

class QWidget;

// The Qt side of a window: the widget that shows it, and its controls in window order. For the
// framework's own files, and for tests that drive the widgets.
class WindowSide {
public:
    static QWidget* Widget(const CWnd& window) { return window.m_widget; }
    static const std::vector<std::unique_ptr<CWnd>>& Controls(const CWnd& window) {
        return window.m_controls;
    }
    static const ControlTemplate* Template(const CWnd& window) { return window.m_control; }

    static void Attach(CWnd& window, QWidget* widget) { window.m_widget = widget; }
    static CWnd* AddControl(CWnd& window, const ControlTemplate& control, QWidget* widget);
    // Drops the controls and the window menu when the widget goes.
    static void Detach(CWnd& window);
};

inline QWidget* WidgetOf(const CWnd& window) {
    return WindowSide::Widget(window);
}
inline const std::vector<std::unique_ptr<CWnd>>& ControlsOf(const CWnd& window) {
    return WindowSide::Controls(window);
}
inline const ControlTemplate* TemplateOf(const CWnd& window) {
    return WindowSide::Template(window);
}
