#pragma once

#include "core/theme/text_styles.h"
#include "ui/text/link_clicks.h"
#include "ui/text/paragraph_layout.h"

#include <QWidget>

#include <array>
#include <optional>
#include <utility>

namespace quorvane::ui {

class UiContext;

// Plain text in a style of its own (size, weight, letter spacing, line height and colour given here,
// not by a theme role): the reading view's title and body paragraphs. The font faces come from the
// interface language, the size is multiplied by the reader's text scale.
//
// Link ranges are drawn in the accent colour with a dotted accent underline, show the clicking hand
// and emit linkActivated() when pressed and released on the same link. Height-for-width.
class ReadingText : public QWidget {
    Q_OBJECT
public:
    ReadingText(UiContext *context, TextStyle style, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _paragraph.text(); }
    void setStyle(const TextStyle &style);
    const TextStyle &style() const { return _style; }
    // An invalid colour uses the style's colour.
    void setColor(const QColor &color);
    void setMaxLines(int maxLines);
    void setAlignment(Qt::Alignment alignment);
    void setLinks(QList<TextLink> links);
    const QList<TextLink> &links() const { return _paragraph.links(); }

    // The text laid out at the current width.
    const ParagraphLayout &paragraph() const;
    QFont textFont() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void linkActivated(const QVariant &payload);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void sync() const;
    qreal lineHeight() const;
    void changed();
    std::optional<TextLink> linkAt(const QPointF &position) const;
    void drawUnderlines(QPainter *painter) const;

    UiContext *_context;
    TextStyle _style;
    QColor _color;
    mutable ParagraphLayout _paragraph;
    // Heights for the last few widths asked: layouts ask at more than one width in one pass, and a
    // long story has thousands of paragraphs to answer for.
    mutable std::array<std::pair<int, int>, 4> _heights{};
    mutable std::size_t _nextHeight = 0;
    LinkClicks _linkClicks;
};

} // namespace quorvane::ui
