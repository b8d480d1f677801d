#include "ui/widgets/blocks/tag_pill.h"

#include "ui/icons/icon_painter.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPaddingX = 9;
constexpr qreal kHeight = 22;
constexpr qreal kIconSize = 12;
constexpr qreal kIconGap = 4;
constexpr qreal kTextSize = 11;

TextStyle pillStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelMedium, kTextSize, 800); }

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(alpha);
    return color;
}

} // namespace

QSizeF TagPillPainter::size(const UiContext &ui, const TagPillLook &look) {
    const QFontMetricsF metrics(fontOf(ui, pillStyle(ui)));
    qreal width = std::ceil(metrics.horizontalAdvance(look.label)) + 2 * kPaddingX;
    if (!look.icon.isEmpty()) {
        width += kIconSize + kIconGap;
    }
    const qreal height = std::max(kHeight * std::max<qreal>(1, ui.textScale()), std::ceil(metrics.height()) + 6);
    return {width, height};
}

QPainterPath TagPillPainter::shape(const QRectF &rect) {
    QPainterPath path;
    const qreal radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void TagPillPainter::paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const TagPillLook &look,
                           Qt::LayoutDirection direction) {
    const bool dark = ui.theme().isDark();
    QColor background;
    QColor foreground;
    QColor border;
    if (look.filled) {
        background = look.color;
        foreground = Qt::white;
    } else {
        background = withAlpha(look.color, dark ? 0.18 : 0.09);
        foreground = dark ? ui.theme().colors().ink : look.color;
        border = withAlpha(look.color, 0.14);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal radius = rect.height() / 2;
    painter->setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    painter->setBrush(background);
    painter->drawRoundedRect(border.isValid() ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect, radius, radius);

    QRectF content = rect.adjusted(kPaddingX, 0, -kPaddingX, 0);
    if (!look.icon.isEmpty()) {
        const bool rtl = direction == Qt::RightToLeft;
        const qreal iconX = rtl ? content.right() - kIconSize : content.left();
        IconPainter::paint(painter, QRectF(iconX, rect.center().y() - kIconSize / 2, kIconSize, kIconSize), look.icon,
                           foreground);
        content = rtl ? content.adjusted(0, 0, -(kIconSize + kIconGap), 0) : content.adjusted(kIconSize + kIconGap, 0, 0, 0);
    }
    const QFont font = fontOf(ui, pillStyle(ui));
    painter->setFont(font);
    painter->setPen(foreground);
    const QString text = QFontMetricsF(font).elidedText(look.label, Qt::ElideRight, content.width() + 0.5);
    painter->setLayoutDirection(direction);
    painter->drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

TagPill::TagPill(UiContext *context, TagPillLook look, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _look(std::move(look)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_look.label);
    setOnTap(std::move(onTap));
}

void TagPill::setLook(TagPillLook look) {
    _look = std::move(look);
    setAccessibleName(_look.label);
    updateGeometry();
    update();
}

QSize TagPill::sizeHint() const { return TagPillPainter::size(*context(), _look).toSize(); }

QPainterPath TagPill::tapShape() const { return TagPillPainter::shape(QRectF(rect())); }

void TagPill::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    TagPillPainter::paint(&painter, QRectF(rect()), *context(), _look, layoutDirection());
    paintInk(&painter, _look.filled || context()->theme().isDark() ? QColor(255, 255, 255, 60) : withAlpha(_look.color, 0.16));
}

} // namespace quorvane::ui
