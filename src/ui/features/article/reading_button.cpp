#include "ui/features/article/reading_button.h"

#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kHeight = 48;
constexpr qreal kRadius = 16;
constexpr qreal kIconSize = 20;
constexpr qreal kGap = 8;
constexpr qreal kPadding = 18;

} // namespace

ReadingButton::ReadingButton(UiContext *context, Kind kind, QString icon, QString label, std::function<void()> onTap,
                             QWidget *parent)
    : TapTarget(context, parent), _kind(kind), _icon(std::move(icon)), _label(std::move(label)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_label);
    setOnTap(std::move(onTap));
}

void ReadingButton::setIcon(const QString &icon) {
    if (icon != _icon) {
        _icon = icon;
        update();
    }
}

void ReadingButton::setLabel(const QString &label) {
    if (label != _label) {
        _label = label;
        setAccessibleName(label);
        updateGeometry();
        update();
    }
}

void ReadingButton::setAccented(bool accented) {
    if (accented != _accented) {
        _accented = accented;
        update();
    }
}

QSize ReadingButton::sizeHint() const {
    const QFontMetricsF metrics(context()->font(TextRole::LabelLarge));
    const qreal width = kPadding * 2 + kIconSize + kGap + metrics.horizontalAdvance(_label);
    return {int(std::ceil(width)), int(kHeight)};
}

QSize ReadingButton::minimumSizeHint() const { return {int(kPadding * 2 + kIconSize), int(kHeight)}; }

QPainterPath ReadingButton::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    return path;
}

void ReadingButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    const bool filled = _kind == Kind::Filled;
    const QColor content = filled ? QColor(Qt::white) : (_accented ? colors.accent : colors.ink);
    if (filled) {
        painter.fillPath(tapShape(), colors.accent);
    } else {
        painter.setPen(QPen(_accented ? colors.accent : colors.line, 1));
        painter.drawPath(tapShape());
    }

    const QFont font = context()->font(TextRole::LabelLarge);
    const QFontMetricsF metrics(font);
    const qreal available = width() - 2 * kPadding - kIconSize - kGap;
    const QString label = metrics.elidedText(_label, Qt::ElideRight, std::max<qreal>(available, 0));
    const qreal contentWidth = kIconSize + kGap + metrics.horizontalAdvance(label);
    const qreal start = (width() - contentWidth) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The icon leads: on the left in left-to-right layouts, on the right otherwise.
    const qreal iconLeft = rtl ? width() - start - kIconSize : start;
    const qreal textLeft = rtl ? start : start + kIconSize + kGap;
    IconPainter::paint(&painter, QRectF(iconLeft, (height() - kIconSize) / 2, kIconSize, kIconSize), _icon, content,
                        rtl && IconPainter::isDirectional(_icon));
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(QRectF(textLeft, 0, contentWidth - kIconSize - kGap + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute | Qt::TextSingleLine, label);

    QColor ink = filled ? QColor(Qt::white) : colors.accent;
    ink.setAlphaF(filled ? 0.22 : 0.12);
    paintInk(&painter, ink);
}

} // namespace quorvane::ui
