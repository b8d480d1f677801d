#pragma once

#include "core/theme/app_colors.h"
#include "ui/text/paragraph_layout.h"

#include <QWidget>

#include <functional>

namespace quorvane::ui {

class UiContext;

// Plain multi-line text in a size and weight of its own (logical pixels, at the reader's text scale,
// in the interface language's faces), for the places where none of the theme's roles fits: panel
// labels, dialog bodies. Its colour is picked from the theme in effect on every paint, so it follows a
// switch between light and dark. Height-for-width; optionally cut after a number of lines with an
// ellipsis.
class ThemedText : public QWidget {
    Q_OBJECT
public:
    using ColorPick = std::function<QColor(const AppColors &)>;

    struct Look {
        qreal size = 14;
        int weight = 400;
        qreal letterSpacing = 0;
        qreal lineHeight = 0; // a multiple of the size; 0 keeps the font's own
        ColorPick color;      // the theme's ink when empty
        int maxLines = 0;     // 0: no limit
        Qt::Alignment alignment = Qt::AlignLeading;
    };

    ThemedText(UiContext *context, Look look, const QString &text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _paragraph.text(); }
    void setColor(ColorPick color);
    bool isElided() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void sync() const;

    UiContext *_context;
    Look _look;
    mutable ParagraphLayout _paragraph;
};

} // namespace quorvane::ui
