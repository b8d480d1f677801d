#include "ui/features/saved/saved_tabs.h"

#include "ui/features/saved/saved_style.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quorvane::ui {

using namespace saved;

namespace {
constexpr int kInset = 4;
constexpr int kSlideMs = 220;
constexpr qreal kBadgeHeight = 20;
} // namespace

SavedTabs::SavedTabs(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    _context->follow(this);
    setObjectName(QStringLiteral("saved-tabs"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(pillHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SavedTabs::setLabels(const QString &favorites, const QString &history) {
    _labels[0] = favorites;
    _labels[1] = history;
    update();
}

void SavedTabs::setCounts(int favorites, int history) {
    _counts[0] = favorites;
    _counts[1] = history;
    update();
}

void SavedTabs::setHistoryShown(bool shown) {
    if (_historyShown == shown) {
        return;
    }
    _historyShown = shown;
    const qreal target = shown ? 1.0 : 0.0;
    if (_slide) {
        _slide->stop();
    }
    if (!_context->animationsEnabled() || !isVisible()) {
        _position = target;
        update();
        return;
    }
    _slide = new QVariantAnimation(this);
    _slide->setStartValue(_position);
    _slide->setEndValue(target);
    _slide->setDuration(kSlideMs);
    _slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _position = value.toReal();
        update();
    });
    _slide->start(QAbstractAnimation::DeleteWhenStopped);
}

QSize SavedTabs::sizeHint() const { return {360, pillHeight}; }
QSize SavedTabs::minimumSizeHint() const { return {200, pillHeight}; }

QRectF SavedTabs::tabRect(int index) const {
    const qreal half = (width() - 2.0 * kInset) / 2;
    // Favorites comes first in the reading direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int visual = rtl ? 1 - index : index;
    return QRectF(kInset + visual * half, kInset, half, height() - 2.0 * kInset);
}

int SavedTabs::tabAt(const QPointF &point) const {
    for (int index : {0, 1}) {
        if (tabRect(index).contains(point)) {
            return index;
        }
    }
    return -1;
}

void SavedTabs::paintEvent(QPaintEvent *) {
    const AppColors &colors = _context->theme().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(outer, outer.height() / 2, outer.height() / 2);

    // The fill slides between the two tabs.
    const QRectF from = tabRect(0);
    const QRectF to = tabRect(1);
    const QRectF fill(from.left() + (to.left() - from.left()) * _position, from.top(), from.width(), from.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);
    if (hasFocus()) {
        painter.setPen(QPen(faded(colors.accent, 0.5), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outer.adjusted(1, 1, -1, -1), outer.height() / 2 - 1, outer.height() / 2 - 1);
    }

    const QFont labelFont = fontOf(*_context, styleOf(*_context, TextRole::TitleSmall, 13.5, 700));
    const QFont badgeFont = fontOf(*_context, styleOf(*_context, TextRole::LabelMedium, 11, 800));
    const QFontMetricsF labelMetrics(labelFont);
    const QFontMetricsF badgeMetrics(badgeFont);
    for (int index : {0, 1}) {
        const bool selected = (index == 1) == _historyShown;
        const QRectF box = tabRect(index);
        const QString count = QString::number(_counts[index]);
        const qreal badgeWidth = std::max(kBadgeHeight, badgeMetrics.horizontalAdvance(count) + 12);
        const qreal gap = 8;
        const QString label =
            labelMetrics.elidedText(_labels[index], Qt::ElideRight, std::max(0.0, box.width() - badgeWidth - gap - 24));
        const qreal labelWidth = labelMetrics.horizontalAdvance(label);
        const qreal total = labelWidth + gap + badgeWidth;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const qreal start = box.center().x() - total / 2;
        QRectF labelBox(start, box.top(), labelWidth + 1, box.height());
        QRectF badge(start + labelWidth + gap, box.center().y() - kBadgeHeight / 2, badgeWidth, kBadgeHeight);
        if (rtl) {
            // Label at the start (right), badge after it (to its left).
            badge.moveLeft(start);
            labelBox.moveLeft(start + badgeWidth + gap);
        }
        painter.setPen(selected ? QColor(Qt::white) : colors.muted);
        painter.setFont(labelFont);
        painter.drawText(labelBox, Qt::AlignCenter | Qt::TextSingleLine, label);

        painter.setPen(Qt::NoPen);
        QColor badgeFill(Qt::white);
        badgeFill.setAlphaF(0.22);
        painter.setBrush(selected ? badgeFill : faded(colors.accent, 0.12));
        painter.drawRoundedRect(badge, kBadgeHeight / 2, kBadgeHeight / 2);
        painter.setPen(selected ? QColor(Qt::white) : colors.accent);
        painter.setFont(badgeFont);
        painter.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, count);
    }
}

void SavedTabs::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        _pressed = tabAt(event->position());
    }
}

void SavedTabs::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && _pressed >= 0 && tabAt(event->position()) == _pressed) {
        emit tabTapped(_pressed == 1);
    }
    _pressed = -1;
}

void SavedTabs::keyPressEvent(QKeyEvent *event) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        emit tabTapped(rtl);
        return;
    case Qt::Key_Right:
        emit tabTapped(!rtl);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit tabTapped(!_historyShown);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace quorvane::ui
