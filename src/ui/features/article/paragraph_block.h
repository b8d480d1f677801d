#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace quorvane::ui {

class ReadingText;
class UiContext;

// One paragraph of the story with room around it for the read-aloud highlight: an accent tint behind
// the text and a 3-pixel accent bar at its start edge, faded in and out over 280 ms. A click on the
// paragraph (not on one of its keyword links) emits tapped().
class ParagraphBlock : public QWidget {
    Q_OBJECT
public:
    ParagraphBlock(UiContext *context, ReadingText *text, QWidget *parent = nullptr);

    ReadingText *text() const { return _text; }
    void setHighlighted(bool highlighted);
    bool highlighted() const { return _highlighted; }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    UiContext *_context;
    ReadingText *_text;
    bool _highlighted = false;
    bool _pressed = false;
    QVariantAnimation _fade;
};

} // namespace quorvane::ui
