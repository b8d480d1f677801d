#pragma once

#include "ui/text/paragraph_layout.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace quorvane::ui {

class UiContext;

// Plain text of the welcome page in a size of its own (the page's type does not follow the theme's
// type scale): a font size, weight and letter spacing, a line height as a multiple of the size, a
// colour, a line limit. Wraps at its width and asks its layout for the height that takes
// (height-for-width). Follows the UiContext for the language and text scale.
class OnboardingText : public QWidget {
    Q_OBJECT
public:
    struct Look {
        qreal size = 14;
        int weight = 400;
        qreal letterSpacing = 0;
        std::optional<qreal> lineHeight; // a multiple of the size; none keeps the font's own
        int maxLines = 0;                // 0: no limit
        Qt::Alignment alignment = Qt::AlignLeading;
    };

    OnboardingText(UiContext *context, Look look, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _paragraph.text(); }
    void setColor(const QColor &color);
    void setLook(const Look &look);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void sync() const;

    UiContext *_context;
    Look _look;
    QColor _color;
    mutable ParagraphLayout _paragraph;
};

} // namespace quorvane::ui
