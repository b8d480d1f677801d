#include "ui/features/home/category_strip.h"

#include "ui/features/home/home_style.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace quorvane::ui::home {

namespace {

constexpr qreal kEntryPadding = 12; // on both sides of each name
constexpr qreal kBarHeight = 3;
constexpr qreal kSelectedBarWidth = 18;
constexpr qreal kSelectedSize = 14.5;
constexpr qreal kOtherSize = 13.5;
constexpr int kBarDuration = 220;
constexpr int kDragThreshold = 8;

} // namespace

CategoryStrip::CategoryStrip(UiContext *context, QList<NewsCategory> categories, QWidget *parent)
    : QWidget(parent), _context(context), _categories(std::move(categories)), _barAnimation(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    _context->follow(this);
    _barAnimation->setDuration(kBarDuration);
    _barAnimation->setEasingCurve(QEasingCurve::OutCubic);
    _barAnimation->setStartValue(0.0);
    _barAnimation->setEndValue(1.0);
    connect(_barAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _barProgress = value.toReal();
        update();
    });
    for (const NewsCategory category : std::as_const(_categories)) {
        _labels.append(category.labelKey());
    }
}

void CategoryStrip::setSelection(NewsCategory selected, QStringList labels) {
    const qsizetype found = _categories.indexOf(selected);
    const std::optional<int> index = found >= 0 ? std::optional<int>(int(found)) : std::nullopt;
    const bool labelsChanged = labels != _labels;
    if (labelsChanged) {
        _labels = std::move(labels);
        updateGeometry();
        scrollTo(_offset);
    }
    if (index != _selected) {
        _previous = _selected;
        _selected = index;
        if (_context->animationsEnabled() && isVisible()) {
            _barAnimation->stop();
            _barAnimation->start();
        } else {
            _barProgress = 1;
        }
    }
    update();
}

QList<qreal> CategoryStrip::entryWidths() const {
    const QFontMetricsF selected(homeFont(*_context, TextRole::LabelLarge, kSelectedSize, 800));
    const QFontMetricsF other(homeFont(*_context, TextRole::LabelLarge, kOtherSize, 600));
    QList<qreal> widths;
    for (qsizetype i = 0; i < _labels.size(); ++i) {
        // The wider of both looks, so that entries do not shift when the selection moves.
        const qreal text = std::max(selected.horizontalAdvance(_labels[i]), other.horizontalAdvance(_labels[i]));
        widths.append(std::ceil(text) + 2 * kEntryPadding);
    }
    return widths;
}

int CategoryStrip::contentWidth() const {
    qreal total = 0;
    for (const qreal w : entryWidths()) {
        total += w;
    }
    return int(std::ceil(total));
}

QSize CategoryStrip::sizeHint() const { return {contentWidth(), kHeight}; }

QRect CategoryStrip::entryRect(int index) const {
    const QList<qreal> widths = entryWidths();
    qreal x = -_offset;
    for (int i = 0; i < index && i < widths.size(); ++i) {
        x += widths[i];
    }
    QRect logical(int(std::lround(x)), 0, index < widths.size() ? int(std::lround(widths[index])) : 0, kHeight);
    if (isRightToLeft()) {
        logical.moveLeft(width() - logical.right() - 1);
    }
    return logical;
}

std::optional<int> CategoryStrip::entryAt(QPoint point) const {
    for (int i = 0; i < int(_labels.size()); ++i) {
        if (entryRect(i).contains(point)) {
            return i;
        }
    }
    return std::nullopt;
}

void CategoryStrip::scrollTo(int offset) {
    const int clamped = std::clamp(offset, 0, std::max(0, contentWidth() - width()));
    if (clamped != _offset) {
        _offset = clamped;
        update();
    }
}

void CategoryStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    const QFont selectedFont = homeFont(*_context, TextRole::LabelLarge, kSelectedSize, 800);
    const QFont otherFont = homeFont(*_context, TextRole::LabelLarge, kOtherSize, 600);
    const qreal barTop = kHeight - kBarHeight - 6;
    for (int i = 0; i < int(_labels.size()); ++i) {
        const QRect entry = entryRect(i);
        if (!entry.intersects(rect())) {
            continue;
        }
        const bool selected = _selected == i;
        painter.setFont(selected ? selectedFont : otherFont);
        QColor text = selected ? colors.ink : colors.muted;
        if (!selected && _hovered == i) {
            text = colors.ink;
        }
        painter.setPen(text);
        const QRectF textBox(entry.left(), 0, entry.width(), barTop - 2);
        painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, _labels[i]);

        qreal barWidth = 0;
        if (selected) {
            barWidth = kSelectedBarWidth * _barProgress;
        } else if (_previous == i) {
            barWidth = kSelectedBarWidth * (1 - _barProgress);
        }
        if (barWidth > 0.5) {
            const QRectF bar(entry.center().x() + 0.5 - barWidth / 2, barTop, barWidth, kBarHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.accent);
            painter.drawRoundedRect(bar, kBarHeight / 2, kBarHeight / 2);
        }
    }
}

void CategoryStrip::resizeEvent(QResizeEvent *) { scrollTo(_offset); }

void CategoryStrip::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void CategoryStrip::wheelEvent(QWheelEvent *event) {
    // Only sideways scrolling moves the strip; the page keeps the up-and-down wheel.
    const int dx = event->angleDelta().x();
    if (dx == 0 || contentWidth() <= width()) {
        event->ignore();
        return;
    }
    scrollTo(_offset - dx / 2 * (isRightToLeft() ? -1 : 1));
    event->accept();
}

void CategoryStrip::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        _pressAt = event->position().toPoint();
        _pressOffset = _offset;
        _dragging = false;
    }
}

void CategoryStrip::mouseMoveEvent(QMouseEvent *event) {
    const QPoint point = event->position().toPoint();
    if (_pressAt && (event->buttons() & Qt::LeftButton)) {
        const int dx = point.x() - _pressAt->x();
        if (!_dragging && std::abs(dx) > kDragThreshold && contentWidth() > width()) {
            _dragging = true;
        }
        if (_dragging) {
            scrollTo(_pressOffset - dx * (isRightToLeft() ? -1 : 1));
            return;
        }
    }
    const std::optional<int> hovered = entryAt(point);
    if (hovered != _hovered) {
        _hovered = hovered;
        update();
    }
}

void CategoryStrip::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !_pressAt) {
        return;
    }
    _pressAt.reset();
    if (std::exchange(_dragging, false)) {
        return;
    }
    if (const std::optional<int> index = entryAt(event->position().toPoint())) {
        emit categoryTapped(_categories[*index]);
    }
}

void CategoryStrip::leaveEvent(QEvent *) {
    _hovered.reset();
    update();
}

} // namespace quorvane::ui::home
