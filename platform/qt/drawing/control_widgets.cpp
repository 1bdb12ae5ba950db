#include "platform/qt/drawing/control_widgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include "platform/qt/accessibility/accessible_controls.h"
#include "platform/qt/drawing/contrast.h"
#include "platform/qt/drawing/device_pixels.h"
#include "platform/qt/drawing/icon_resource.h"
#include "platform/qt/drawing/radio_indicator.h"
#include "platform/resources.h"

namespace {
constexpr int kIconPixels = 32;
// Device pixels to a logical one in the picture that the style's own radio circle is read off.
constexpr int kSamplePixels = 4;

// High-contrast palettes make Mid nearly the window's colour, because their own outlines are
// drawn in the text's; so do some of their styles' radio circles.
bool IsHighContrast(const QPalette& palette, const QStyle& style) {
    const QColor window = palette.color(QPalette::Window);
    return style.name().contains(QLatin1String("highcontrast"), Qt::CaseInsensitive) ||
           (ContrastRatio(palette.color(QPalette::WindowText), window) >= 15 &&
            ContrastRatio(palette.color(QPalette::Mid), window) < 1.5);
}

// Fits a radio button's circle inside its control, which the template makes 8 dialog units
// high, and inside its focus mark: the style's own circle is taller than 8 units of a small
// font.
class FittingIndicatorStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        return IsIndicator(metric) && widget ? std::min(size, widget->height()) : size;
    }
    // The style's own circle is drawn at its own size, and some styles (Adwaita) keep that size
    // whatever rectangle they are given; shrunk, its one-pixel ring fades. So the circle is read
    // off the style's own at its size and drawn again on the device pixels inside the focus
    // mark, with a ring of a whole line. The focus mark is the control's own: the style's second
    // one, around an empty caption, goes.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const bool radio = qobject_cast<const QRadioButton*>(widget);
        if (radio && element == PE_FrameFocusRect) return;
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!radio || element != PE_IndicatorRadioButton || !button) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const DevicePixels device(*painter);
        const int line = device.Line();
        const QRect room = device.Inside(widget->rect()).adjusted(line, line, -line, -line);
        const QRect place = device.Inside(option->rect);
        const int side = std::min(place.height(), room.height());
        const QRect circle(std::max(place.left(), room.left()),
                           room.top() + (room.height() - side) / 2, side, side);
        PaintIndicator(*painter, circle, line, OwnLook(*button, widget));
    }

private:
    IndicatorLook OwnLook(const QStyleOptionButton& button, const QWidget* widget) const {
        const QSize own(QProxyStyle::pixelMetric(PM_ExclusiveIndicatorWidth, &button, widget),
                        QProxyStyle::pixelMetric(PM_ExclusiveIndicatorHeight, &button, widget));
        const QColor background = button.palette.color(widget->backgroundRole());
        QImage picture(own * kSamplePixels, QImage::Format_RGB32);
        picture.setDevicePixelRatio(kSamplePixels);
        picture.fill(background);
        QStyleOptionButton natural = button;
        natural.rect = QRect(QPoint(0, 0), own);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            QProxyStyle::drawPrimitive(PE_IndicatorRadioButton, &natural, &painter, widget);
        }
        IndicatorLook look = ReadIndicatorLook(picture, background, button.state & State_On);
        // Where a line must reach 3:1, so must a clear circle, a little more where its smoothed
        // edge gives some away. A checked one is seen by its mark, which stands out against the
        // ring as the style has it.
        if (!(button.state & State_On) && IsHighContrast(button.palette, *baseStyle()))
            look.ring = WithContrast(look.ring, background,
                                     button.palette.color(QPalette::WindowText), 3.2);
        return look;
    }
    static bool IsIndicator(PixelMetric metric) {
        return metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight;
    }
};

QStyle* RadioStyle() {
    static QPointer<FittingIndicatorStyle> style;
    if (!style) {
        style = new FittingIndicatorStyle;
        style->setParent(qApp);
    }
    return style;
}

// The keyboard focus marked the classic way, with a dotted rectangle, however the focus came to
// the button; Qt's styles mark it only after a key.
void MarkFocus(QAbstractButton* button, int inset) {
    if (!button->hasFocus()) return;
    QPainter painter(button);
    const DevicePixels device(painter);
    device.DottedOutline(device.Inside(button->rect().adjusted(inset, inset, -inset, -inset)),
                         button->palette().color(QPalette::ButtonText));
}

// A radio button that, like the classic control, answers clicks anywhere in its rectangle, also
// where it has no text to show, and marks its focus around the whole of it. The dialog, not Qt,
// keeps its group exclusive, so that the field transfer can clear every button.
class RadioButton : public QRadioButton {
public:
    RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
        setAutoExclusive(false);
        setShortcut({});  // mnemonics are the dialog's
    }

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void paintEvent(QPaintEvent* event) override {
        QRadioButton::paintEvent(event);
        MarkFocus(this, 0);
    }
};

// A push button that marks its focus inside its edge.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        MarkFocus(this, 3);
    }
};

// A frame drawn the classic way: an etched line whose top runs through the middle of the
// caption, which stands a character in from the left. Fusion puts the caption above the frame.
class GroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

private:
    // The palette's Mid, where a user can tell it from the window; in high contrast, toward the
    // text's colour until it reaches 3:1, the least for a line.
    QColor DarkLine() const {
        const QColor mid = palette().color(QPalette::Mid);
        const QColor window = palette().color(QPalette::Window);
        const QColor text = palette().color(QPalette::WindowText);
        return IsHighContrast(palette(), *style()) ? WithContrast(mid, window, text, 3) : mid;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        {
            const DevicePixels device(painter);
            const QRect outer = device.Inside(QRect(0, top, width(), height() - top));
            const int line = device.Line();
            // Etched: the dark line, and the light one a line below and right of it.
            device.Outline(outer.adjusted(0, 0, -line, -line), DarkLine());
            device.Outline(outer.adjusted(line, line, 0, 0), palette().color(QPalette::Light));
        }
        if (title().isEmpty()) return;
        const int indent = metrics.averageCharWidth();
        const QRect caption(indent, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
    }
};

QWidget* CreateButton(const ControlTemplate& control, const QString& text, QWidget* parent) {
    auto* button = new PushButton(text, parent);
    // Enter and mnemonics are the dialog's to route; Qt's own default-button logic stays out.
    button->setAutoDefault(false);
    button->setDefault(control.kind == ControlKind::DefPushButton);
    button->setShortcut({});
    return button;
}

namespace {
// A text wider than its field shows whole as the field's tooltip, as a clipped label's does. The
// field draws its text inside its frame and a margin of 2 pixels a side.
void ShowWholeTextWhenClipped(QLineEdit* edit) {
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    const int room = edit->width() - 2 * frame - 4 - margins.left() - margins.right();
    const QString text = edit->text();
    edit->setToolTip(edit->fontMetrics().horizontalAdvance(text) > room ? text : QString());
}
}  // namespace

QWidget* CreateEdit(const ControlTemplate& control, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(control.flags & ES_READONLY);
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [edit] { ShowWholeTextWhenClipped(edit); });
    return edit;
}

QWidget* CreateIcon(const ControlTemplate& control, QWidget* parent) {
    auto* picture = new QLabel(parent);
    const QString text = QString::fromUtf8(control.text);
    if (HICON icon = text.startsWith('#') ? LoadIcon(text.mid(1).toUInt()) : nullptr) {
        picture->setPixmap(icon->icon.pixmap(kIconPixels, kIconPixels));
    }
    return picture;
}

QWidget* CreateWidget(const ControlTemplate& control, QWidget* parent) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            return CreateButton(control, text, parent);
        case ControlKind::AutoRadioButton: {
            auto* radio = new RadioButton(text, parent);
            radio->setStyle(RadioStyle());
            return radio;
        }
        case ControlKind::Edit:
            return CreateEdit(control, text, parent);
        case ControlKind::GroupBox: {
            // A frame takes no clicks, as the classic one: they go to what it surrounds.
            auto* frame = new GroupFrame(text, parent);
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            return frame;
        }
        case ControlKind::Static: {
            auto* label = new QLabel(text, parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::Icon:
            return CreateIcon(control, parent);
    }
    return new QWidget(parent);
}

Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::AutoRadioButton:
        case ControlKind::Edit:
            return (control.flags & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
        default:
            return Qt::NoFocus;
    }
}
}  // namespace

QWidget* CreateControlWidget(const ControlTemplate& control, QWidget* parent) {
    QWidget* widget = CreateWidget(control, parent);
    widget->setFocusPolicy(FocusPolicyOf(control));
    if (control.accessibleName)
        widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
    UseAccessibleInterfaceOfControl(widget);
    return widget;
}

void SetStaticText(QWidget* widget, const QString& text) {
    auto* label = static_cast<QLabel*>(widget);
    label->setText(text);
    const bool fits = label->fontMetrics().horizontalAdvance(text) <= label->width();
    label->setToolTip(fits ? QString() : text);
}

bool RefusesTypedText(const ControlTemplate& control, const QString& text) {
    if (control.kind != ControlKind::Edit || !(control.flags & ES_NUMBER)) return false;
    for (QChar c : text) {
        if (c.isPrint() && !(c >= '0' && c <= '9')) return true;
    }
    return false;
}
