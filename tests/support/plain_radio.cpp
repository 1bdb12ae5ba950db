// A window of two plain radio buttons, one clear and one checked, as the style draws them at its
// own size: what the look check holds Vorl's die circles against. Prints each one's circle in the
// window's device pixels ("clear x y w h", "checked x y w h") once the window is shown.
#include <QApplication>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <cstdio>

namespace {
void PrintCircle(const char* name, QRadioButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect circle =
        button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    const QRectF logical(button->mapTo(button->window(), circle.topLeft()), circle.size());
    const qreal ratio = button->devicePixelRatioF();
    std::printf("%s %ld %ld %ld %ld\n", name, std::lround(logical.x() * ratio),
                std::lround(logical.y() * ratio), std::lround(logical.width() * ratio),
                std::lround(logical.height() * ratio));
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plain radio"));
    auto* layout = new QVBoxLayout(&window);
    auto* clear = new QRadioButton(QStringLiteral("1k4"));
    auto* checked = new QRadioButton(QStringLiteral("1k8"));
    for (QRadioButton* button : {clear, checked}) {
        button->setAutoExclusive(false);
        button->setFocusPolicy(Qt::NoFocus);  // no focus mark over the circle
        layout->addWidget(button);
    }
    checked->setChecked(true);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        PrintCircle("clear", clear);
        PrintCircle("checked", checked);
        std::fflush(stdout);
    });
    return application.exec();
}
