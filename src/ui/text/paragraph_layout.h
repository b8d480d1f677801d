#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QPainter;
class QTextLayout;

namespace quorvane::ui {

// A stretch of text marked in another colour, on a tinted background or in another weight. Positions
// count UTF-16 code units; an invalid colour or a weight of 0 leaves that part unchanged.
struct TextHighlight {
    int start = 0;
    int length = 0;
    QColor background;
    QColor foreground;
    int weight = 0; // 100 … 900, as QFont::Weight
};

// A stretch of text that can be tapped; `payload` is handed back when it is.
struct TextLink {
    int start = 0;
    int length = 0;
    QVariant payload;
};

// Plain text laid out in lines of a fixed line height, wrapped at a width, cut after a number of lines
// with an ellipsis. It is what TextView paints, and what painted lists use for their rows.
//
// The text takes its base direction from its first strong character (an Arabic title reads right to
// left in an English window), else from the default direction; mixed scripts take their fonts from the
// font's fallback families. Lines are `lineHeight` apart, the glyphs centred in each line.
// Text is never interpreted as markup.
class ParagraphLayout {
public:
    ParagraphLayout();
    ~ParagraphLayout();
    ParagraphLayout(ParagraphLayout &&) noexcept;
    ParagraphLayout &operator=(ParagraphLayout &&) noexcept;

    void setText(const QString &text);
    const QString &text() const { return _text; }
    void setFont(const QFont &font);
    const QFont &font() const { return _font; }
    // Distance between baselines; 0 uses the font's own line spacing.
    void setLineHeight(qreal lineHeight);
    // At most this many lines, the last one ending in an ellipsis when text is left over; 0 for no limit.
    void setMaxLines(int maxLines);
    int maxLines() const { return _maxLines; }
    // Qt::AlignLeading (the default), AlignTrailing, AlignHCenter, AlignLeft or AlignRight; leading and
    // trailing follow the paragraph's direction.
    void setAlignment(Qt::Alignment alignment);
    // The direction for text without strong characters (digits, punctuation, empty text).
    void setDefaultDirection(Qt::LayoutDirection direction);
    void setHighlights(QList<TextHighlight> highlights);
    void setLinks(QList<TextLink> links);
    const QList<TextLink> &links() const { return _links; }
    // The colour of link text that no highlight recolours.
    void setLinkColor(const QColor &color);

    // Lays the text out `width` wide. Cheap when nothing changed since the last call at that width.
    void layOut(qreal width);
    qreal width() const { return _width; }
    // Valid after layOut(): lines × line height; an empty text takes one line.
    qreal height() const { return _height; }
    int lineCount() const;
    bool isElided() const { return _elided; }
    // The text shown on `line`, with the ellipsis when it is the cut last line.
    QString lineText(int line) const;
    // The direction the text was laid out in.
    Qt::LayoutDirection direction() const { return _direction; }

    // The width of the longest paragraph on one line; independent of layOut().
    qreal naturalWidth() const;

    // Draws the laid-out text with its top-left corner at `topLeft`; text without a highlight colour is
    // drawn in `color`.
    void draw(QPainter *painter, const QPointF &topLeft, const QColor &color) const;

    // Where the characters of [start, start + length) are drawn, relative to the top-left corner: one
    // rectangle per visual run and line, each a line high. Characters cut off by the ellipsis have none.
    QList<QRectF> rangeRects(int start, int length) const;
    // An underline for each rectangle of rangeRects: `gap` below the lowest point the glyphs of its line
    // reach, whatever script's font drew them (ideographs sit lower than Latin letters).
    QList<QLineF> underlines(int start, int length, qreal gap) const;
    // The link drawn under `point` (relative to the top-left corner), if any.
    std::optional<TextLink> linkAt(const QPointF &point) const;

private:
    void invalidate();
    qreal effectiveLineHeight() const;
    void buildLayout(QTextLayout &layout, const QString &text, int offset, int kept, bool wrap) const;
    int layOutBody(qreal width, int limit); // limit < 0: every line
    qreal lineTop(int index) const;
    // The width of `text` on one line; with `offset`, `text` starts there in the whole text and is
    // measured with the highlights' weights.
    qreal measure(const QString &text, Qt::LayoutDirection direction, int offset = -1) const;
    QString elide(int from, qreal width, int *kept) const;
    Qt::LayoutDirection directionOf(const QString &text) const;

    QString _text;       // as given
    QString _shaped;     // newlines turned into line separators, same positions
    QFont _font;
    qreal _lineHeight = 0;
    int _maxLines = 0;
    Qt::Alignment _alignment = Qt::AlignLeading;
    Qt::LayoutDirection _defaultDirection = Qt::LeftToRight;
    QList<TextHighlight> _highlights;
    QList<TextLink> _links;
    QColor _linkColor;

    bool _dirty = true;
    qreal _width = -1;
    qreal _height = 0;
    bool _elided = false;
    Qt::LayoutDirection _direction = Qt::LeftToRight;
    std::unique_ptr<QTextLayout> _body;     // every line but a cut last one
    std::unique_ptr<QTextLayout> _lastLine; // the cut last line with its ellipsis
    int _lastLineStart = 0;                 // where the cut line begins in the text
    int _lastLineKept = 0;                  // how many characters of the text it keeps
    mutable std::optional<qreal> _naturalWidth;
};

} // namespace quorvane::ui
