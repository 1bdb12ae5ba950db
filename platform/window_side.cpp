/*
 * Builds and tears down a window's list of child controls, each tied to its widget, template and
 * parent; pointers AddControl returns last until Detach.
 */
#include "platform/window_side.h"

CWnd* WindowSide::AddControl(CWnd& window, const ControlTemplate& control, QWidget* widget) {
    auto child = std::make_unique<CWnd>();
    child->m_widget = widget;
    child->m_pParent = &window;
    child->m_control = &control;
    window.m_controls.push_back(std::move(child));
    return window.m_controls.back().get();
}

void WindowSide::Detach(CWnd& window) {
    window.m_controls.clear();
    window.m_systemMenu.reset();
    window.m_widget = nullptr;
}
