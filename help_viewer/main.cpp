// The help viewer: shows one topic of a help file in a window of its own, the way the program
// asks for it: vorl-help <help file> <context number> [<x>,<y>,<width>,<height>], the last the
// window to open centred over. While it runs, each line on its input is a further context number
// to show, with the time of the user's press that asked after it where the program knows one; it
// ends when its input ends, with the program that asked.

#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSocketNotifier>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "help_viewer/activation.h"
#include "help_viewer/first_size.h"
#include "help_viewer/help_file.h"
#include "platform/qt/session/compositor_decorations.h"
#include "platform/qt/session/translations.h"
#include "platform/text/escaped_line.h"
#include "platform/text/help_topics.h"

namespace {
QString Page(const QString& body) {
    return "<html><body>" + body + "</body></html>";
}

// The rectangle "x,y,width,height" that Vorl gives, or nothing.
std::optional<QRect> Rectangle(const QString& text) {
    const QStringList parts = text.split(',');
    if (parts.size() != 4) return std::nullopt;
    int value[4];
    for (int i = 0; i < 4; ++i) {
        bool number = false;
        value[i] = parts[i].toInt(&number);
        if (!number) return std::nullopt;
    }
    return QRect(value[0], value[1], value[2], value[3]);
}

// The screen the window opens on: the one under the dialog, or the nearest to it.
const QScreen* ScreenFor(const QWidget& window, const std::optional<QRect>& over) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> geometries;
    for (const QScreen* screen : screens) geometries.append(screen->geometry());
    const qsizetype nearest = over ? NearestScreen(geometries, over->center()) : -1;
    return nearest >= 0 ? screens[nearest] : window.screen();
}

// Sizes the window for its text on the screen it opens on.
void SizeForTheText(QTextBrowser& window, const std::optional<QRect>& over) {
    const QScreen* screen = ScreenFor(window, over);
    const int margins = int(2 * window.document()->documentMargin()) + 2 * window.frameWidth();
    const QSize chrome(margins + window.verticalScrollBar()->sizeHint().width(), margins);
    window.resize(FirstSize(window.fontMetrics(), chrome, screen->availableGeometry()));
}

// Puts the window centred over the rectangle, inside the work area of its screen; without a
// rectangle the placing is the window manager's.
void CentreOver(QWidget& window, const std::optional<QRect>& over) {
    if (!over) return;
    QRect placed(QPoint(), window.frameGeometry().size());
    placed.moveCenter(over->center());
    if (const QScreen* screen = ScreenFor(window, over)) {
        const QRect area = screen->availableGeometry();
        placed.moveLeft(
            std::max(area.left(), std::min(placed.left(), area.right() - placed.width() + 1)));
        placed.moveTop(
            std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height() + 1)));
    }
    window.move(placed.topLeft());
}

class HelpWindow : public QTextBrowser {
public:
    // The path as the bytes that the system gave, which need not be UTF-8.
    explicit HelpWindow(const QByteArray& path) : m_path(path) {
        setOpenExternalLinks(false);
        setWindowTitle(QCoreApplication::translate("HelpViewer", "Help"));
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(close, &QShortcut::activated, this, &QWidget::close);
        m_document = ReadHelpFile(path, m_failure);
        if (const std::string title = HelpTitle(Text()); !title.empty()) {
            setWindowTitle(QString::fromStdString(title));
        }
    }

    void ShowTopic(unsigned context, std::optional<std::uint32_t> userTime = std::nullopt) {
        const auto topic = m_failure.isEmpty() ? HelpTopic(Text(), context) : std::nullopt;
        if (!m_failure.isEmpty()) {
            setHtml(Page("<p>" +
                         QCoreApplication::translate("HelpViewer",
                                                     "The help file %1 could not be opened: %2.")
                             .arg("<i>" +
                                      QString::fromStdString(EscapedLine(m_path.toStdString()))
                                          .toHtmlEscaped() +
                                      "</i>",
                                  m_failure.toHtmlEscaped()) +
                         "</p>"));
        } else if (topic && HtmlNesting(*topic) > kDeepestHelpNesting) {
            setHtml(Page(
                "<p>" +
                QCoreApplication::translate(
                    "HelpViewer", "The help topic for the context %1 nests deeper than %2 levels.")
                    .arg(context)
                    .arg(kDeepestHelpNesting) +
                "</p>"));
        } else if (topic) {
            setHtml(Page(QString::fromStdString(*topic)));
        } else {
            setHtml(Page("<p>" +
                         QCoreApplication::translate(
                             "HelpViewer", "The help file has no topic for the context %1.")
                             .arg(context) +
                         "</p>"));
        }
        ActivateForTheUser(*this, userTime);
    }

    // Sized for its text and centred over `over`; once more when the window manager has framed
    // it, since only then is the frame's size known.
    void PlaceOver(const std::optional<QRect>& over) {
        m_over = over;
        SizeForTheText(*this, over);
        CentreOver(*this, over);
        m_placeWhenFramed = over && frameGeometry().size() == size();
    }

protected:
    bool event(QEvent* event) override {
        if (m_placeWhenFramed && frameGeometry().size() != size() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Expose)) {
            m_placeWhenFramed = false;
            CentreOver(*this, m_over);
        }
        return QTextBrowser::event(event);
    }

private:
    std::string_view Text() const {
        return {m_document.constData(), std::size_t(m_document.size())};
    }

    QByteArray m_path;
    QByteArray m_document;
    QString m_failure;  // why the file could not be read, or empty
    std::optional<QRect> m_over;
    bool m_placeWhenFramed = false;
};

// Reads the requests on standard input, one context number a line.
class Requests : public QObject {
public:
    explicit Requests(HelpWindow& window)
        : m_window(window), m_notifier(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { Read(); });
    }

private:
    void Read() {
        char chunk[256];
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) return;
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        // Only what arrived is searched, so a long line costs no more than its length.
        qsizetype searchFrom = m_pending.size();
        m_pending.append(chunk, qsizetype(got));
        qsizetype start = 0;
        for (qsizetype end; (end = m_pending.indexOf('\n', searchFrom)) >= 0;) {
            // "context" or "context time", the time of the user's press that asked.
            const QList<QByteArray> fields =
                m_pending.mid(start, end - start).simplified().split(' ');
            bool ok = fields.size() <= 2;
            const unsigned context = ok ? fields[0].toUInt(&ok) : 0;
            std::optional<std::uint32_t> userTime;
            if (ok && fields.size() == 2) {
                userTime = fields[1].toUInt(&ok);
            }
            if (ok) m_window.ShowTopic(context, userTime);
            start = searchFrom = end + 1;
        }
        m_pending.remove(0, start);
    }

    HelpWindow& m_window;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
};
}  // namespace

int main(int argc, char** argv) {
    ChooseHowTitleBarsAreDrawn();
    QApplication application(argc, argv);
    // Vorl's help, under Vorl's name and icon where the desktop groups windows by their entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(VORL_DESKTOP_ENTRY));
    // The same on X11: the window class that Qt makes of the application's name, and the
    // instance name, which it takes from RESOURCE_NAME before the program's file name.
    QCoreApplication::setApplicationName(QStringLiteral("vorl"));
    if (qEnvironmentVariableIsEmpty("RESOURCE_NAME")) qputenv("RESOURCE_NAME", "vorl");
    InstallTranslations(QLocale());
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own icon, where it is installed.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vorl")));
    // Qt has taken its own options out of argv, as out of arguments().
    HelpWindow window(argc > 1 ? QByteArray(argv[1]) : QByteArray());
    const std::optional<QRect> over = Rectangle(arguments.value(3));
    window.PlaceOver(over);
    Requests requests(window);
    window.ShowTopic(arguments.value(2).toUInt());
    return application.exec();
}
