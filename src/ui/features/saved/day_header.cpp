#include "ui/features/saved/day_header.h"

#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/cards/story_row.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kTop = 18; // above a header, but the first
constexpr qreal kFirstTop = 4;
constexpr qreal kBottom = 6;
constexpr qreal kGap = 8;  // between the label and the count

TextStyle labelStyle(const UiContext &ui) { return styleOf(ui, TextRole::TitleMedium, 16, 700); }
TextStyle countStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelLarge, 13.5, 700); }
qreal lineOf(const UiContext &ui) { return std::ceil(lineHeightOf(ui, labelStyle(ui))); }

} // namespace

qreal DayHeader::height(const UiContext &ui, bool first) { return (first ? kFirstTop : kTop) + lineOf(ui) + kBottom; }

void DayHeader::paint(QPainter *painter, const QRectF &box, const UiContext &ui, Qt::LayoutDirection direction,
                      const QString &label, int count) {
    const QFont labelFont = fontOf(ui, labelStyle(ui));
    const QFont countFont = fontOf(ui, countStyle(ui));
    const qreal line = lineOf(ui);
    const qreal top = box.bottom() - kBottom - line;
    const QString number = QString::number(count);
    const qreal numberWidth = QFontMetricsF(countFont).horizontalAdvance(number) + 1;
    // Aligned with the rows' content, which starts after their padding.
    const qreal start = StoryRowPainter::kPaddingX;
    const qreal labelWidth = std::min(QFontMetricsF(labelFont).horizontalAdvance(label) + 1,
                                      std::max(0.0, box.width() - numberWidth - kGap - 2 * start));
    const bool rtl = direction == Qt::RightToLeft;
    QRectF labelBox(box.left() + start, top, labelWidth, line);
    QRectF numberBox(labelBox.right() + kGap, top, numberWidth, line);
    if (rtl) {
        labelBox.moveRight(box.right() - start);
        numberBox.moveRight(labelBox.left() - kGap);
    }
    const AppColors &colors = ui.theme().colors();
    const int align = int(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft)) | Qt::TextSingleLine;
    painter->save();
    painter->setLayoutDirection(direction);
    painter->setFont(labelFont);
    painter->setPen(colors.ink);
    painter->drawText(labelBox, align, QFontMetricsF(labelFont).elidedText(label, Qt::ElideRight, labelBox.width()));
    painter->setFont(countFont);
    painter->setPen(colors.muted);
    painter->drawText(numberBox, align, number);
    painter->restore();
}

} // namespace quorvane::ui
