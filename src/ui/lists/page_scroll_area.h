#pragma once

#include <QScrollArea>

namespace quorvane::ui {

class UiContext;

// The vertical scroll view of a page: no frame, no sideways scrolling, transparent so the page's own
// background shows, its content as wide as the view (and as high as the content's height for that
// width). Scroll bars take the theme's palette.
class PageScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScrollArea(UiContext *context, QWidget *parent = nullptr);

private:
    void applyTheme();

    UiContext *_context;
};

} // namespace quorvane::ui
