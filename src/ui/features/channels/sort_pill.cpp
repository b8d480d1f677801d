#include "ui/features/channels/sort_pill.h"

#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {
constexpr int kInset = 4;     // between the box and the segments
constexpr int kPaddingX = 14; // inside a segment
constexpr int kHeight = 40;

TextStyle segmentStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelLarge, 12.5, 700); }
} // namespace

SortPill::SortPill(UiContext *context, std::function<void(bool)> onChoose, QWidget *parent)
    : QWidget(parent), _context(context), _onChoose(std::move(onChoose)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    _context->follow(this);
}

void SortPill::setLabels(const QString &latest, const QString &popular) {
    if (latest != _latest || popular != _popular) {
        _latest = latest;
        _popular = popular;
        updateGeometry();
        update();
    }
}

void SortPill::setMostRead(bool mostRead) {
    if (mostRead != _mostRead) {
        _mostRead = mostRead;
        update();
    }
}

int SortPill::segmentWidth(const QString &label) const {
    const QFontMetricsF metrics(fontOf(*_context, segmentStyle(*_context)));
    return int(std::ceil(metrics.horizontalAdvance(label))) + 2 * kPaddingX;
}

QSize SortPill::sizeHint() const {
    return QSize(segmentWidth(_latest) + segmentWidth(_popular) + 2 * kInset, kHeight);
}

QRect SortPill::segmentRect(bool mostRead) const {
    const int first = segmentWidth(_latest);
    const QRect logical = mostRead ? QRect(kInset + first, kInset, segmentWidth(_popular), height() - 2 * kInset)
                                   : QRect(kInset, kInset, first, height() - 2 * kInset);
    return layoutDirection() == Qt::RightToLeft
               ? QRect(width() - logical.right() - 1, logical.top(), logical.width(), logical.height())
               : logical;
}

void SortPill::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !_onChoose) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (segmentRect(false).contains(at)) {
        _onChoose(false);
    } else if (segmentRect(true).contains(at)) {
        _onChoose(true);
    }
}

void SortPill::keyPressEvent(QKeyEvent *event) {
    if (!_onChoose) {
        return QWidget::keyPressEvent(event);
    }
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        _onChoose(rightToLeft);
        break;
    case Qt::Key_Right:
        _onChoose(!rightToLeft);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        _onChoose(!_mostRead);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SortPill::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme &theme = _context->theme();
    const AppColors &colors = theme.colors();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? colors.accent : colors.line, 1));
    painter.setBrush(theme.card().color);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    painter.setFont(fontOf(*_context, segmentStyle(*_context)));
    for (const bool segment : {false, true}) {
        const QRectF area = segmentRect(segment);
        const bool chosen = segment == _mostRead;
        if (chosen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.accent);
            painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
        }
        painter.setPen(chosen ? QColor(Qt::white) : colors.muted);
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, segment ? _popular : _latest);
    }
}

} // namespace quorvane::ui
