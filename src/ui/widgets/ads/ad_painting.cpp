#include "ui/widgets/ads/ad_painting.h"

#include "core/l10n/l10n.h"
#include "core/theme/app_fonts.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

QString adBadgeText(const UiContext &ui) {
    return ui.language().locale().toUpper(L10n(ui.language()).t(QStringLiteral("advertisement")));
}

void paintAdBadge(QPainter *painter, const UiContext &ui, const QRectF &picture, Qt::LayoutDirection direction,
                  const QColor &textColor, const QColor &boxColor, qreal inset) {
    TextStyle style = ui.textStyle(TextRole::LabelMedium);
    style.size = 10;
    style.weight = 800;
    style.letterSpacing = 0.6;
    const QFont font = textFont(style, ui.language(), ui.textScale());
    const QString text = adBadgeText(ui);
    const QFontMetricsF metrics(font);
    const QSizeF size(std::ceil(metrics.horizontalAdvance(text)) + 14, std::ceil(metrics.height()) + 6);
    QRectF box(QPointF(picture.right() - inset - size.width(), picture.top() + inset), size);
    if (direction == Qt::RightToLeft) {
        box.moveLeft(picture.left() + inset);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(boxColor);
    painter->drawRoundedRect(box, 6, 6);
    painter->setFont(font);
    painter->setPen(textColor);
    painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

bool adReadsRightToLeft(const AdCreative &creative) { return AppLanguage::fromCode(QStringView(creative.language)).rtl(); }

void AdParagraph::setText(const QString &text, bool rightToLeft) {
    _text = text;
    // A right-to-left mark up front sets the paragraph's direction; it takes no room.
    _layout.setText(rightToLeft ? QChar(0x200F) + text : text);
}

AdParagraph::AdParagraph(TextRole role, std::optional<qreal> size, std::optional<int> weight, std::optional<qreal> lineHeight)
    : _role(role), _size(size), _weight(weight), _lineHeight(lineHeight) {}

qreal AdParagraph::layOut(const UiContext &ui, qreal width, Qt::LayoutDirection direction) {
    TextStyle style = ui.textStyle(_role);
    if (_size) {
        style.size = *_size;
    }
    if (_weight) {
        style.weight = *_weight;
    }
    if (_lineHeight) {
        style.height = *_lineHeight;
    }
    const QFont font = textFont(style, ui.language(), ui.textScale());
    _layout.setFont(font);
    _layout.setLineHeight(style.lineHeight(QFontMetricsF(font), ui.textScale()));
    _layout.setDefaultDirection(direction);
    _layout.layOut(std::max<qreal>(0, width));
    return _layout.height();
}

} // namespace quorvane::ui
