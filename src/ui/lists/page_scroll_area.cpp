#include "ui/lists/page_scroll_area.h"

#include "ui/ui_context.h"

#include <QScrollBar>

namespace quorvane::ui {

namespace {
QString rgba(const QColor &color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}
} // namespace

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
    // A slim rounded thumb without arrows or groove, in the theme's colours.
    const AppColors &colors = _context->theme().colors();
    QColor thumb = colors.muted;
    thumb.setAlphaF(0.45);
    QColor hovered = colors.muted;
    hovered.setAlphaF(0.75);
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 2px 2px 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 36px; }"
                       "QScrollBar::handle:vertical:hover { background: %2; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(rgba(thumb), rgba(hovered)));
}

} // namespace quorvane::ui
