#include "ui/lists/page_scroll_area.h"

#include "ui/ui_context.h"

#include <QScrollBar>

namespace quorvane::ui {

PageScrollArea::PageScrollArea(UiContext *context, QWidget *parent) : QScrollArea(parent), _context(context) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    applyTheme();
    connect(_context, &UiContext::changed, this, &PageScrollArea::applyTheme);
}

void PageScrollArea::applyTheme() {
    verticalScrollBar()->setPalette(_context->theme().palette());
}

} // namespace quorvane::ui
