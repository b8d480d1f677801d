#include "ui/features/search/search_chips.h"

#include "core/theme/story_colors.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace quorvane::ui {

namespace {

TextStyle termStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelMedium, 11.5, 600); }
TextStyle rankStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelMedium, 10, 900); }

QColor faded(QColor color, qreal alpha) {
    color.setAlphaF(alpha);
    return color;
}

// Recent-search chip metrics.
constexpr qreal kRecentPaddingStart = 10;
constexpr qreal kRecentPaddingEnd = 4;
constexpr qreal kHistorySize = 15;
constexpr qreal kGap = 5;
constexpr int kRemoveSize = 24;

// Hot-search chip metrics.
constexpr qreal kHotPaddingX = 12;
constexpr qreal kHotPaddingY = 8;
constexpr qreal kHotRadius = 14;
constexpr qreal kRankGap = 6;

// The delete cross of a recent-search chip.
class RemoveButton : public TapTarget {
public:
    RemoveButton(UiContext *context, std::function<void()> onTap, QWidget *parent) : TapTarget(context, parent) {
        setFixedSize(kRemoveSize, kRemoveSize);
        setOnTap(std::move(onTap));
    }

protected:
    QPainterPath tapShape() const override {
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        return circle;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        IconPainter::paint(&painter, QRectF(rect()).adjusted(6, 6, -6, -6), u"close", context()->theme().colors().muted);
        paintInk(&painter, faded(context()->theme().colors().ink, 0.1));
    }
};

} // namespace

RecentSearchChip::RecentSearchChip(UiContext *context, QString term, std::function<void()> onPick,
                                   std::function<void()> onRemove, QWidget *parent)
    : TapTarget(context, parent), _term(std::move(term)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_term);
    setOnTap(std::move(onPick));
    _remove = new RemoveButton(context, std::move(onRemove), this);
    _remove->setObjectName(QStringLiteral("remove"));
}

QSize RecentSearchChip::sizeHint() const {
    const QFontMetricsF metrics(fontOf(*context(), termStyle(*context())));
    const qreal width = kRecentPaddingStart + kHistorySize + kGap + std::ceil(metrics.horizontalAdvance(_term)) + 2 +
                        kRemoveSize + kRecentPaddingEnd;
    const qreal height = std::max<qreal>(32, std::ceil(metrics.height()) + 14);
    return QSize(int(std::ceil(width)), int(height));
}

QSize RecentSearchChip::minimumSizeHint() const {
    return QSize(int(kRecentPaddingStart + kHistorySize + kGap + 24 + kRemoveSize + kRecentPaddingEnd), sizeHint().height());
}

QPainterPath RecentSearchChip::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    return path;
}

void RecentSearchChip::resizeEvent(QResizeEvent *) {
    const int y = (height() - kRemoveSize) / 2;
    const int x = layoutDirection() == Qt::RightToLeft ? int(kRecentPaddingEnd)
                                                        : width() - kRemoveSize - int(kRecentPaddingEnd);
    _remove->move(x, y);
}

void RecentSearchChip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const UiContext &ui = *context();
    const AppColors &colors = ui.theme().colors();
    const QPainterPath shape = tapShape();
    painter.fillPath(shape, ui.theme().chip().background);
    painter.setPen(QPen(colors.line, 1));
    painter.drawPath(tapShape().translated(0, 0));

    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const qreal start = kRecentPaddingStart;
    const qreal end = kRecentPaddingEnd + kRemoveSize + 2;
    // Logical (left-to-right) rectangles, mirrored for right-to-left.
    const auto place = [&](qreal x, qreal w) {
        return rightToLeft ? QRectF(width() - x - w, 0, w, height()) : QRectF(x, 0, w, height());
    };
    const QRectF history = place(start, kHistorySize);
    IconPainter::paint(&painter, QRectF(history.left(), (height() - kHistorySize) / 2, kHistorySize, kHistorySize),
                       u"history", colors.muted);
    const qreal textX = start + kHistorySize + kGap;
    const QRectF text = place(textX, std::max<qreal>(0, width() - textX - end));
    const QFont font = fontOf(ui, termStyle(ui));
    painter.setFont(font);
    painter.setPen(colors.ink);
    painter.drawText(text, QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter) | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(_term, Qt::ElideRight, text.width() + 0.5));
    paintInk(&painter, faded(colors.accent, 0.14));
}

HotSearchChip::HotSearchChip(UiContext *context, QString term, int rank, std::function<void()> onPick, QWidget *parent)
    : TapTarget(context, parent), _term(std::move(term)), _rank(rank) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_term);
    setOnTap(std::move(onPick));
}

QSize HotSearchChip::sizeHint() const {
    const UiContext &ui = *context();
    const QFontMetricsF metrics(fontOf(ui, termStyle(ui)));
    qreal width = std::min<qreal>(std::ceil(metrics.horizontalAdvance(_term)), kMaxTermWidth) + 2 * kHotPaddingX;
    if (_rank > 0) {
        width += std::ceil(QFontMetricsF(fontOf(ui, rankStyle(ui))).horizontalAdvance(QString::number(_rank))) + kRankGap;
    }
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height()) + 2 * kHotPaddingY));
}

QPainterPath HotSearchChip::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kHotRadius, kHotRadius);
    return path;
}

void HotSearchChip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const UiContext &ui = *context();
    const AppColors &colors = ui.theme().colors();
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHotRadius, kHotRadius);

    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    qreal x = kHotPaddingX;
    const auto place = [&](qreal left, qreal w) {
        return rightToLeft ? QRectF(width() - left - w, 0, w, height()) : QRectF(left, 0, w, height());
    };
    if (_rank > 0) {
        const QFont rankFont = fontOf(ui, rankStyle(ui));
        const QString number = QString::number(_rank);
        const qreal rankWidth = std::ceil(QFontMetricsF(rankFont).horizontalAdvance(number));
        painter.setFont(rankFont);
        painter.setPen(QColor::fromRgba(brand::rankFirst));
        painter.drawText(place(x, rankWidth), Qt::AlignCenter, number);
        x += rankWidth + kRankGap;
    }
    const QFont font = fontOf(ui, termStyle(ui));
    const QRectF text = place(x, std::max<qreal>(0, width() - x - kHotPaddingX));
    painter.setFont(font);
    painter.setPen(colors.ink);
    painter.drawText(text, QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter) | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(_term, Qt::ElideRight, text.width() + 0.5));
    paintInk(&painter, faded(colors.accent, 0.14));
}

} // namespace quorvane::ui
