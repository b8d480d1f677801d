#pragma once

#include "core/models/app_language.h"
#include "core/theme/text_styles.h"
#include "ui/text/link_clicks.h"
#include "ui/text/paragraph_layout.h"

#include <QWidget>

#include <optional>

namespace quorvane::ui {

class UiContext;

// Multi-line plain text in one of the theme's text styles: the style's font for the interface language
// at the reader's text scale, its line height and its colour. Optionally limited to a number of lines
// with an ellipsis, with highlighted ranges and tappable link ranges (drawn in the accent colour).
// Height-for-width, so box layouts give it the height its width needs. Follows the UiContext.
class TextView : public QWidget {
    Q_OBJECT
public:
    explicit TextView(UiContext *context, QWidget *parent = nullptr);
    TextView(UiContext *context, TextRole role, const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _paragraph.text(); }
    void setRole(TextRole role);
    TextRole role() const { return _role; }
    // A colour of its own instead of the style's; an invalid colour returns to the style's.
    void setColor(const QColor &color);
    // The language of the text when it is not the interface's (a translated story): its script's faces
    // come first in the font. None returns to the interface language.
    void setTextLanguage(std::optional<AppLanguage> language);
    // 0 (the default) for no limit.
    void setMaxLines(int maxLines);
    // Qt::AlignLeading by default; leading and trailing follow the text's direction.
    void setAlignment(Qt::Alignment alignment);
    // Lines start where the view's layout direction starts, whatever the text's own direction: a Latin
    // title in a right-to-left screen stays by the screen's start. The text keeps its own shaping.
    void setStartAlignedToView(bool aligned);
    void setHighlights(QList<TextHighlight> highlights);
    void setLinks(QList<TextLink> links);

    bool isElided() const;
    // The text laid out at the view's current width, for hit areas and inspection.
    const ParagraphLayout &paragraph() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A link range was tapped (pressed and released on the same link).
    void linkActivated(const QVariant &payload);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Brings the layout's font, line height and colours up to date with the context.
    void sync() const;
    QFont textFont() const;
    void changed();
    QPointF textOrigin() const;
    std::optional<TextLink> linkAt(const QPointF &position) const;

    UiContext *_context;
    TextRole _role = TextRole::BodyMedium;
    std::optional<AppLanguage> _textLanguage;
    QColor _color;
    Qt::Alignment _alignment = Qt::AlignLeading;
    bool _startAlignedToView = false;
    mutable ParagraphLayout _paragraph;
    LinkClicks _linkClicks;
};

} // namespace quorvane::ui
