#include "ui/features/home/breaking_strip.h"

#include "core/theme/story_colors.h"
#include "ui/features/home/home_style.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace quorvane::ui::home {

namespace {

constexpr int kHeight = 44;
constexpr qreal kRadius = 14;
constexpr qreal kPadding = 12;
constexpr qreal kGap = 10;
constexpr qreal kChevronSize = 20;

QFont tagFont(const UiContext &ui) { return homeFont(ui, TextRole::LabelMedium, 11, 800); }
QFont titleFont(const UiContext &ui) { return homeFont(ui, TextRole::TitleSmall, 13.5, 700); }

} // namespace

BreakingStrip::BreakingStrip(UiContext *context, QWidget *parent) : TapTarget(context, parent), _context(context) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setOnTap([this] { emit tapped(); });
}

QPainterPath BreakingStrip::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    return path;
}

void BreakingStrip::setStory(const NewsArticle &story, QString tagLabel) {
    _story = story;
    _tag = std::move(tagLabel);
    setAccessibleName(_tag + QStringLiteral(": ") + story.textFor(_context->language()).title());
    update();
}

QSize BreakingStrip::sizeHint() const { return {320, kHeight}; }
QSize BreakingStrip::minimumSizeHint() const { return {0, kHeight}; }

BreakingStrip::Geometry BreakingStrip::geometry() const {
    const qreal tagWidth = std::ceil(QFontMetricsF(tagFont(*_context)).horizontalAdvance(_tag)) + 16;
    const QRect box = rect();
    const auto visual = [&](QRectF logical) {
        return QRectF(QStyle::visualRect(layoutDirection(), box, logical.toAlignedRect()));
    };
    Geometry g;
    g.tag = visual(QRectF(kPadding, (kHeight - 22) / 2.0, tagWidth, 22));
    const qreal titleLeft = kPadding + tagWidth + kGap;
    const qreal chevronLeft = width() - kPadding - kChevronSize;
    g.title = visual(QRectF(titleLeft, 0, std::max<qreal>(0, chevronLeft - kGap / 2 - titleLeft), kHeight));
    g.chevron = visual(QRectF(chevronLeft, (kHeight - kChevronSize) / 2, kChevronSize, kChevronSize));
    return g;
}

QString BreakingStrip::shownTitle() const {
    const QString title = _story.textFor(_context->language()).title();
    return QFontMetricsF(titleFont(*_context)).elidedText(title, Qt::ElideRight, geometry().title.width());
}

void BreakingStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor orange = QColor::fromRgba(brand::breaking);
    const bool dark = _context->theme().isDark();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(orange, dark ? 0.35 : 0.22), 1));
    painter.setBrush(withAlpha(orange, dark ? 0.14 : 0.08));
    painter.drawRoundedRect(box, kRadius, kRadius);

    const Geometry g = geometry();
    painter.setPen(Qt::NoPen);
    painter.setBrush(orange);
    painter.drawRoundedRect(g.tag, 7, 7);
    painter.setFont(tagFont(*_context));
    painter.setPen(Qt::white);
    painter.drawText(g.tag, Qt::AlignCenter | Qt::TextSingleLine, _tag);

    painter.setFont(titleFont(*_context));
    painter.setPen(_context->theme().colors().ink);
    const Qt::Alignment leading = Qt::AlignVCenter | Qt::AlignAbsolute | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    painter.drawText(g.title, leading | Qt::TextSingleLine, shownTitle());

    IconPainter::paint(&painter, g.chevron, u"chevron_right", orange, isRightToLeft());
    paintInk(&painter, withAlpha(orange, 0.18));
}

} // namespace quorvane::ui::home
