#include "ui/features/home/home_label.h"

#include "ui/features/home/home_style.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui::home {

HomeLabel::HomeLabel(UiContext *context, TextRole role, std::optional<qreal> size, std::optional<int> weight, Tone tone,
                     QWidget *parent)
    : QWidget(parent), _context(context), _role(role), _size(size), _weight(weight), _tone(tone) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _context->follow(this);
}

void HomeLabel::setText(const QString &text) {
    if (text == _text) {
        return;
    }
    _text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void HomeLabel::setTone(Tone tone) {
    if (tone != _tone) {
        _tone = tone;
        update();
    }
}

void HomeLabel::setAlignment(Qt::Alignment alignment) {
    _alignment = alignment;
    update();
}

QFont HomeLabel::font() const { return homeFont(*_context, _role, _size, _weight); }

QColor HomeLabel::color() const {
    const AppColors &colors = _context->theme().colors();
    switch (_tone) {
    case Tone::Ink:
        return colors.ink;
    case Tone::Muted:
        return colors.muted;
    case Tone::Accent:
        return colors.accent;
    case Tone::White:
        return Qt::white;
    case Tone::FaintWhite:
        return withAlpha(Qt::white, 0.55);
    }
    return colors.ink;
}

QString HomeLabel::shownText() const {
    return QFontMetricsF(font()).elidedText(_text, Qt::ElideRight, width() + 0.5);
}

QSize HomeLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {int(std::ceil(metrics.horizontalAdvance(_text))) + 1, int(std::ceil(metrics.height()))};
}

QSize HomeLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void HomeLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color());
    Qt::Alignment horizontal = _alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignLeading || horizontal == 0) {
        horizontal = isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    } else if (horizontal == Qt::AlignTrailing) {
        horizontal = isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight;
    }
    painter.drawText(rect(), int(horizontal | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine), shownText());
}

} // namespace quorvane::ui::home
