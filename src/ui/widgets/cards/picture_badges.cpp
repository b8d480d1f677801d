#include "ui/widgets/cards/picture_badges.h"

#include "core/theme/story_colors.h"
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
constexpr qreal kDot = 6;
constexpr qreal kIcon = 13;
constexpr qreal kGap = 5;

TextStyle badgeStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelMedium, 11, 800); }

qreal badgeHeight(const UiContext &ui) {
    const QFontMetricsF metrics(fontOf(ui, badgeStyle(ui)));
    return std::max(kHeight, std::ceil(metrics.height()) + 6);
}

// A pill with a mark (drawn by `mark` into its box) before the label.
template <typename Mark>
void paintPill(QPainter *painter, const QRectF &rect, const UiContext &ui, qreal markSize, Mark mark,
               const QString &label, const QColor &background, Qt::LayoutDirection direction) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    const bool rtl = direction == Qt::RightToLeft;
    const QRectF content = rect.adjusted(kPaddingX, 0, -kPaddingX, 0);
    const QRectF markBox(rtl ? content.right() - markSize : content.left(), rect.center().y() - markSize / 2, markSize,
                         markSize);
    mark(markBox);
    const QRectF textBox = rtl ? content.adjusted(0, 0, -(markSize + kGap), 0) : content.adjusted(markSize + kGap, 0, 0, 0);
    painter->setFont(fontOf(ui, badgeStyle(ui)));
    painter->setPen(Qt::white);
    painter->setLayoutDirection(direction);
    painter->drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, label);
    painter->restore();
}

} // namespace

QSizeF BreakingBadge::size(const UiContext &ui, const QString &label) {
    const QFontMetricsF metrics(fontOf(ui, badgeStyle(ui)));
    return {std::ceil(2 * kPaddingX + kDot + kGap + metrics.horizontalAdvance(label)), badgeHeight(ui)};
}

void BreakingBadge::paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const QString &label,
                          Qt::LayoutDirection direction) {
    paintPill(
        painter, rect, ui, kDot,
        [painter](const QRectF &box) {
            painter->setBrush(Qt::white);
            painter->drawEllipse(box);
        },
        label, QColor::fromRgba(brand::breaking), direction);
}

QSizeF PictureBadge::size(const UiContext &ui, const QString &icon, const QString &label) {
    const QFontMetricsF metrics(fontOf(ui, badgeStyle(ui)));
    return {std::ceil(2 * kPaddingX + kIcon + kGap + metrics.horizontalAdvance(label)), badgeHeight(ui)};
}

void PictureBadge::paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const QString &icon,
                         const QString &label, const QColor &background, Qt::LayoutDirection direction) {
    paintPill(
        painter, rect, ui, kIcon, [&](const QRectF &box) { IconPainter::paint(painter, box, icon, Qt::white); }, label,
        background, direction);
}

} // namespace quorvane::ui
