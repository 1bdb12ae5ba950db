// The help viewer: shows one topic of a help file in a window of its own, the way the program
// asks for it: vorl-help <help file> <context number>.

#include <QApplication>
#include <QFile>
#include <QTextBrowser>

#include "platform/help_topics.h"

namespace {
QString Page(const QString& body) {
    return "<html><body>" + body + "</body></html>";
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString path = arguments.value(1);
    const unsigned context = arguments.value(2).toUInt();

    QTextBrowser window;
    window.resize(520, 480);
    window.setOpenExternalLinks(false);
    window.setWindowTitle("Help");

    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        window.setHtml(
            Page("<p>The help file <i>" + path.toHtmlEscaped() + "</i> could not be opened.</p>"));
    } else {
        const QByteArray document = file.readAll();
        const std::string_view text(document.constData(), std::size_t(document.size()));
        if (const std::string title = HelpTitle(text); !title.empty()) {
            window.setWindowTitle(QString::fromStdString(title));
        }
        if (const auto topic = HelpTopic(text, context)) {
            window.setHtml(Page(QString::fromStdString(*topic)));
        } else {
            window.setHtml(Page("<p>The help file has no topic for the context " +
                                QString::number(context) + ".</p>"));
        }
    }
    window.show();
    return application.exec();
}
