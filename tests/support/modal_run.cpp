/*
 * Lets tests act on modal dialogs, whose `DoModal` call does not return while they are open: Qt
 * timers fire inside the dialog's own event loop and do the work from there. `RunModal` opens the
 * dialog itself, `NextDialog` waits for one that other code opens, and `MessageBoxAnswerer` keeps
 * pressing OK. What goes wrong in the first two is reported as a test failure rather than left to
 * hang. The functions at the end send keys and clicks to the widget that has the focus or lies at
 * a position.
 */
#include "tests/support/modal_run.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <typeinfo>

#include "platform/dialog.h"

namespace {
// How often a helper looks for its dialog before it gives up: far more than any dialog needs
// to appear, counted in polls so that a loaded machine only makes the wait longer.
constexpr int kPollsForADialog = 20000;

std::string NameOf(CDialog& dialog) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(dialog).name();
    // `__cxa_demangle` allocates its result with malloc; on failure it is null, which `free`
    // accepts.
    std::free(demangled);
    return name + " (template " + std::to_string(dialog.GetTemplateId()) + ")";
}

bool Shown(CDialog& dialog) {
    return WidgetOf(dialog) && WidgetOf(dialog)->isVisible();
}
}  // namespace

INT_PTR RunModal(CDialog& dialog, const std::function<void()>& whileOpen) {
    const std::string name = NameOf(dialog);
    bool opened = false, finished = false, gaveUp = false;
    int pollsLeft = kPollsForADialog;
    // Declared after what its handler touches, so it dies first: a dialog that never opens
    // never runs `whileOpen` after this call.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Shown(dialog)) {
            // With 20000 polls, the first 19999 misses return here and the last one gives up.
            if (--pollsLeft > 0) return;
            poll.stop();
            gaveUp = true;
            // Ends the modal loop although nothing showed, so that `DoModal` can return and the
            // failure be reported.
            dialog.EndDialog(-2);
            return;
        }
        // Stopped before `whileOpen`, which may run an event loop of its own where another tick
        // would start it again.
        poll.stop();
        opened = true;
        whileOpen();
        finished = true;
        // `whileOpen` may have closed the dialog already; its end code then stands.
        if (Shown(dialog)) dialog.EndDialog(-2);
    });
    poll.start(1);
    const INT_PTR result = dialog.DoModal();
    // Tested first, because `opened` is false here too and the next branch would report a dialog
    // that returned by itself.
    if (gaveUp) {
        ADD_FAILURE() << name << " did not show within " << kPollsForADialog << " polls";
    } else if (!opened) {
        ADD_FAILURE() << name << " never opened: its modal run returned " << result;
    } else if (!finished) {
        ADD_FAILURE() << "what the test does while " << name << " is open did not run to its end";
    }
    return result;
}

NextDialog::NextDialog(std::string what, std::function<void(CDialog&)> action)
    : m_what(std::move(what)),
      m_action(std::move(action)),
      m_alreadyOpen(QApplication::activeModalWidget()),
      m_pollsLeft(kPollsForADialog) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
    m_poll.start(1);
}

NextDialog::~NextDialog() {
    m_poll.stop();
    if (!m_opened) {
        ADD_FAILURE() << m_what << " never opened";
    } else if (!m_finished) {
        ADD_FAILURE() << "what the test does while " << m_what << " is open did not run to its end";
    }
}

void NextDialog::Poll() {
    QWidget* window = QApplication::activeModalWidget();
    CDialog* active = CDialog::GetActiveDialog();
    // A modal window that was open at construction, or that is not the active `CDialog`'s, counts
    // as a miss like no window at all.
    if (!window || !active || WidgetOf(*active) != window || window == m_alreadyOpen ||
        !window->isVisible()) {
        // Running out only stops the timer; the destructor reports the failure.
        if (--m_pollsLeft <= 0) m_poll.stop();
        return;
    }
    m_poll.stop();
    m_opened = true;
    CDialog& dialog = *active;
    m_action(dialog);
    m_finished = true;
    if (Shown(dialog)) dialog.EndDialog(IDCANCEL);
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QWidget* owner = box->parentWidget();
        // Recorded before the click, which closes the box.
        m_boxes.push_back({box->windowTitle(), box->text(), box->icon() == QMessageBox::Warning,
                           owner && QApplication::activeModalWidget() != owner});
        box->button(QMessageBox::Ok)->click();
    });
    m_timer.start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    m_timer.stop();
}

QStringList MessageBoxAnswerer::Texts() const {
    QStringList texts;
    for (const Box& box : m_boxes) texts << box.text;
    return texts;
}

QWidget* FocusedWidget(CWnd& dialog) {
    QWidget* window = WidgetOf(dialog);
    // `focusWidget` gives the window's own focus child even when the window is not the active one.
    return window && window->focusWidget() ? window->focusWidget() : window;
}

void PressKey(CWnd& dialog, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(FocusedWidget(dialog), Qt::Key(key), modifiers);
}

void TypeText(CWnd& dialog, const QString& text) {
    QTest::keyClicks(FocusedWidget(dialog), text);
}

QWidget* WidgetAt(CWnd& dialog, QPoint position) {
    QWidget* window = WidgetOf(dialog);
    QWidget* child = window->childAt(position);
    return child ? child : window;
}

void ClickAt(CWnd& dialog, QPoint position, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers) {
    QWidget* target = WidgetAt(dialog, position);
    // `mouseClick` takes the target's coordinates: for a child at (10, 20), a click at (15, 25) in
    // the dialog lands at (5, 5).
    QTest::mouseClick(target, button, modifiers, target->mapFrom(WidgetOf(dialog), position));
}
