#include "ui/controls/segmented_choice.h"

#include "ui/icons/icon_painter.h"
#include "ui/painting/styled_text.h"
#include "ui/controls/text_tones.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

namespace {
constexpr int kHeight = 36;
constexpr int kPadding = 10;    // at both ends of a segment
constexpr int kCheckSize = 16;
constexpr int kCheckGap = 5;

TextStyle labelStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelLarge, 12.5, 700); }
} // namespace

SegmentedChoice::SegmentedChoice(UiContext *context, std::function<void(int)> onChoose, QWidget *parent)
    : QWidget(parent), _context(context), _onChoose(std::move(onChoose)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    _context->follow(this);
}

void SegmentedChoice::setLabels(const QStringList &labels) {
    if (labels != _labels) {
        _labels = labels;
        updateGeometry();
        update();
    }
}

void SegmentedChoice::setSelected(int index) {
    if (index != _selected) {
        _selected = index;
        updateGeometry();
        update();
    }
}

QList<int> SegmentedChoice::segmentWidths() const {
    // Equal segments, each wide enough for the widest label with its check mark.
    const QFontMetricsF metrics(fontOf(*_context, labelStyle(*_context)));
    qreal widest = 0;
    for (const QString &label : _labels) {
        widest = std::max(widest, metrics.horizontalAdvance(label));
    }
    const int width = int(std::ceil(widest)) + kCheckSize + kCheckGap + 2 * kPadding;
    return QList<int>(_labels.size(), width);
}

QSize SegmentedChoice::sizeHint() const {
    int total = 0;
    for (int width : segmentWidths()) {
        total += width;
    }
    return {total, kHeight};
}

QRect SegmentedChoice::segmentRect(int index) const {
    const QList<int> widths = segmentWidths();
    if (index < 0 || index >= widths.size()) {
        return {};
    }
    int x = 0;
    for (int i = 0; i < index; ++i) {
        x += widths[i];
    }
    const QRect logical(x, 0, widths[index], height());
    return layoutDirection() == Qt::RightToLeft ? QRect(width() - logical.right() - 1, 0, logical.width(), height())
                                                : logical;
}

int SegmentedChoice::segmentAt(const QPoint &point) const {
    for (int index = 0; index < _labels.size(); ++index) {
        if (segmentRect(index).contains(point)) {
            return index;
        }
    }
    return -1;
}

void SegmentedChoice::choose(int index) {
    if (index >= 0 && index < _labels.size() && index != _selected && _onChoose) {
        _onChoose(index);
    }
}

void SegmentedChoice::mousePressEvent(QMouseEvent *event) {
    _pressed = event->button() == Qt::LeftButton ? segmentAt(event->position().toPoint()) : -1;
    update();
}

void SegmentedChoice::mouseReleaseEvent(QMouseEvent *event) {
    const int pressed = std::exchange(_pressed, -1);
    update();
    if (event->button() == Qt::LeftButton && pressed >= 0 && segmentAt(event->position().toPoint()) == pressed) {
        choose(pressed);
    }
}

void SegmentedChoice::keyPressEvent(QKeyEvent *event) {
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        choose(_selected + (rightToLeft ? 1 : -1));
        break;
    case Qt::Key_Right:
        choose(_selected + (rightToLeft ? -1 : 1));
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SegmentedChoice::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = outline.height() / 2;
    QPainterPath pill;
    pill.addRoundedRect(outline, radius, radius);

    painter.save();
    painter.setClipPath(pill);
    for (int index = 0; index < _labels.size(); ++index) {
        const QRect segment = segmentRect(index);
        QColor fill;
        if (index == _selected) {
            fill = colors.accent;
            fill.setAlphaF(_context->theme().isDark() ? 0.26 : 0.12);
        } else if (index == _pressed) {
            fill = colors.ink;
            fill.setAlphaF(0.06);
        }
        if (fill.isValid()) {
            painter.fillRect(segment, fill);
        }
    }
    painter.restore();

    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(pill);
    for (int index = 1; index < _labels.size(); ++index) {
        const QRect segment = segmentRect(index);
        const qreal x = layoutDirection() == Qt::RightToLeft ? segment.right() + 0.5 : segment.left() + 0.5;
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }

    const QFont font = fontOf(*_context, labelStyle(*_context));
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    for (int index = 0; index < _labels.size(); ++index) {
        const QRectF segment = segmentRect(index);
        const bool chosen = index == _selected;
        const QColor ink = chosen ? accentText(*_context) : colors.ink;
        const qreal labelWidth = std::min(metrics.horizontalAdvance(_labels[index]), segment.width() - 2 * kPadding);
        const qreal content = labelWidth + (chosen ? kCheckSize + kCheckGap : 0);
        qreal x = segment.left() + (segment.width() - content) / 2;
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        QRectF check;
        QRectF label;
        if (chosen) {
            check = QRectF(rightToLeft ? x + content - kCheckSize : x, segment.center().y() - kCheckSize / 2.0,
                           kCheckSize, kCheckSize);
            label = QRectF(rightToLeft ? x : x + kCheckSize + kCheckGap, segment.top(), labelWidth, segment.height());
            IconPainter::paint(&painter, check, u"check", ink);
        } else {
            label = QRectF(x, segment.top(), labelWidth, segment.height());
        }
        painter.setPen(ink);
        painter.drawText(label, Qt::AlignCenter, metrics.elidedText(_labels[index], Qt::ElideRight, label.width()));
    }

    if (hasFocus()) {
        QColor ring = colors.accent;
        ring.setAlphaF(0.55);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

} // namespace quorvane::ui
