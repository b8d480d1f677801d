#include "ui/widgets/fit_scroll_area.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace quorvane::ui {

FitScrollArea::FitScrollArea(Qt::Orientation orientation, QWidget *parent) : QScrollArea(parent), _orientation(orientation) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    // A slim bar in the window palette's colours (the theme's), instead of the style's wide trough.
    setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: palette(mid); border-radius: 3px; min-height: 32px; margin: 2px 2px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    if (orientation == Qt::Vertical) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void FitScrollArea::setContent(QWidget *content) {
    setWidget(content);
    // QScrollArea fills its widget's background: the area is see-through.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    fitContent();
    updateGeometry();
}

QSize FitScrollArea::sizeHint() const {
    const QWidget *content = widget();
    if (!content) {
        return {0, 0};
    }
    if (_orientation == Qt::Vertical) {
        const int width = content->sizeHint().width();
        const int height = content->hasHeightForWidth() ? content->heightForWidth(std::max(viewport()->width(), width))
                                                        : content->sizeHint().height();
        return {width, height};
    }
    return content->sizeHint();
}

QSize FitScrollArea::minimumSizeHint() const {
    const QWidget *content = widget();
    if (!content) {
        return {0, 0};
    }
    // Along the scrolling axis the area may shrink to nothing; across it, it needs the content's minimum.
    const QSize minimum = content->minimumSizeHint();
    return _orientation == Qt::Vertical ? QSize(minimum.width(), 0) : QSize(0, minimum.height());
}

void FitScrollArea::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    fitContent();
}

void FitScrollArea::wheelEvent(QWheelEvent *event) {
    if (_orientation == Qt::Horizontal && event->angleDelta().x() == 0 && event->angleDelta().y() != 0) {
        QScrollBar *bar = horizontalScrollBar();
        const int step = event->pixelDelta().isNull() ? -event->angleDelta().y() / 2 : -event->pixelDelta().y();
        const int before = bar->value();
        bar->setValue(before + step);
        event->setAccepted(bar->value() != before);
        return;
    }
    QScrollArea::wheelEvent(event);
}

bool FitScrollArea::eventFilter(QObject *watched, QEvent *event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        fitContent();
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

void FitScrollArea::fitContent() {
    QWidget *content = widget();
    if (!content) {
        return;
    }
    const QSize area = viewport()->size();
    if (_orientation == Qt::Vertical) {
        const int width = area.width();
        const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
        content->resize(width, std::max(height, content->minimumSizeHint().height()));
    } else {
        const int width = std::max(content->sizeHint().width(), content->minimumSizeHint().width());
        content->resize(width, area.height());
    }
}

} // namespace quorvane::ui
