#include "platform/qt/session/user_time.h"

#include <QCoreApplication>
#include <QInputEvent>

namespace {
// One for the process, as the display's input is.
std::uint32_t g_latest = 0;

class InputTimes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
                // X11's times are 32 bits wide, and Qt passes them on as they came.
                if (const auto stamp = static_cast<QInputEvent*>(event)->timestamp(); stamp != 0)
                    g_latest = std::uint32_t(stamp);
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

void NoteUserInputTimes() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new InputTimes(application));
}

std::uint32_t LatestUserInputTime() {
    return g_latest;
}
