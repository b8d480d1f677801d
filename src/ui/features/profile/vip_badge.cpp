/*
 * Paints a fixed-size pill with an icon and a short label, both in gold over a translucent gold
 * fill. The size hint and the painting share one font and the same horizontal offsets, so a change
 * to either must be made in both.
 */
#include "ui/features/profile/vip_badge.h"

#include "ui/features/profile/profile_style.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"

#include <QPainter>

namespace quorvane::ui {

namespace {
constexpr qreal kIconSize = 16;
const QString kLabel = QStringLiteral("VIP");
} // namespace

VipBadge::VipBadge(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The symbol stays before the letters in every language.
    setLayoutDirection(Qt::LeftToRight);
    _context->follow(this);
}

QFont VipBadge::labelFont() const {
    QFont font = _context->font(TextRole::LabelLarge);
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}

QSize VipBadge::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    // From left to right: 10 px margin, the icon, a 4 px gap, the text and a 12 px margin. Text 30
    // px wide gives 72. The height is at least 30, so an 18 px font stays at 30 and a 24 px one
    // gives 34.
    return {int(10 + kIconSize + 4 + metrics.horizontalAdvance(kLabel) + 12), std::max(30, metrics.height() + 10)};
}

void VipBadge::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor gold = QColor::fromRgba(profile::vipGold);
    QColor tint = gold;
    // The fill is more opaque on the dark theme; the outline, icon and text keep the full gold.
    tint.setAlphaF(_context->theme().isDark() ? 0.22 : 0.14);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(gold, 1));
    painter.setBrush(tint);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QRectF icon(10, (height() - kIconSize) / 2, kIconSize, kIconSize);
    IconPainter::paint(&painter, icon, u"workspace_premium", gold);
    painter.setFont(labelFont());
    painter.setPen(gold);
    // The icon ends at x = 26, so the text starts at 30, matching the gap counted in sizeHint.
    painter.drawText(QRectF(icon.right() + 4, 0, width() - icon.right() - 4, height()),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine, kLabel);
}

} // namespace quorvane::ui
