#pragma once

#include "core/data/ad_creatives.h"
#include "core/theme/text_styles.h"
#include "ui/text/paragraph_layout.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace quorvane::ui {

class UiContext;

// What the advertising views share: the "advertisement" badge and their painted texts.

// Whether the texts of `creative` read right to left (the language it is written in does).
bool adReadsRightToLeft(const AdCreative &creative);

// The badge's text: the interface language's word for an advertisement, in capitals.
QString adBadgeText(const UiContext &ui);
// The badge in the top end corner of `picture`, `inset` from its edges: small extra-bold letters in
// `textColor` on a rounded `boxColor` box.
void paintAdBadge(QPainter *painter, const UiContext &ui, const QRectF &picture, Qt::LayoutDirection direction,
                  const QColor &textColor, const QColor &boxColor, qreal inset = 10);

// A paragraph in a theme style with a size and weight of its own, laid out for the context's language
// and text scale. Keeps its layout between paints.
class AdParagraph {
public:
    AdParagraph(TextRole role, std::optional<qreal> size = {}, std::optional<int> weight = {},
                std::optional<qreal> lineHeight = {});

    // `rightToLeft`: the paragraph reads right to left whatever its first letters are (an Arabic body
    // that starts with a Latin brand name; a Latin brand in a right-to-left window).
    void setText(const QString &text, bool rightToLeft = false);
    const QString &text() const { return _text; }
    void setMaxLines(int lines) { _layout.setMaxLines(lines); }
    void setSize(qreal size) { _size = size; }
    // Lays the text out `width` wide and gives its height.
    qreal layOut(const UiContext &ui, qreal width, Qt::LayoutDirection direction);
    // Draws it at `topLeft` after layOut().
    void draw(QPainter *painter, QPointF topLeft, const QColor &color) const { _layout.draw(painter, topLeft, color); }
    const ParagraphLayout &layout() const { return _layout; }
    bool isEmpty() const { return _layout.text().isEmpty(); }

private:
    TextRole _role;
    std::optional<qreal> _size;
    std::optional<int> _weight;
    std::optional<qreal> _lineHeight; // a multiple of the size, instead of the style's
    QString _text;
    ParagraphLayout _layout;
};

} // namespace quorvane::ui
