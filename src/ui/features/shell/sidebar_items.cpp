#include "ui/features/shell/sidebar_items.h"

#include "core/theme/shell_colors.h"
#include "ui/features/shell/section_icons.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/text/plain_tool_tip.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace quorvane::ui {

namespace {

constexpr int kItemHeight = 46;
constexpr qreal kIconSize = 21;
constexpr qreal kItemInset = 12; // the item's box inside the sidebar
constexpr qreal kItemRadius = 14;
constexpr int kChannelHeight = 36;

QColor selectedFill(const UiContext &ui) {
    return withOpacity(ui.theme().colors().accent, ui.theme().isDark() ? 0.17 : 0.08);
}

} // namespace

SidebarItem::SidebarItem(UiContext *context, int section, QString label, bool expanded, std::function<void()> onTap,
                         QWidget *parent)
    : TapTarget(context, parent), _section(section), _label(std::move(label)), _expanded(expanded) {
    setFixedHeight(kItemHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_label);
    if (!_expanded) {
        setPlainToolTip(this, _label);
    }
    setOnTap(std::move(onTap));
}

void SidebarItem::setIconName(const QString &name) {
    _iconName = name;
    update();
}

void SidebarItem::setSelected(bool selected) {
    if (selected != _selected) {
        _selected = selected;
        update();
    }
}

void SidebarItem::setLabel(const QString &label) {
    if (label != _label) {
        _label = label;
        setAccessibleName(label);
        if (!_expanded) {
            setPlainToolTip(this, label);
        }
        update();
    }
}

QSize SidebarItem::sizeHint() const { return {_expanded ? 200 : 60, kItemHeight}; }

QPainterPath SidebarItem::tapShape() const {
    QPainterPath path;
    const QRectF box = _expanded ? QRectF(rect()).adjusted(kItemInset, 0, -kItemInset, 0)
                                 : QRectF((width() - 52) / 2.0, 0, 52, height());
    path.addRoundedRect(box, kItemRadius, kItemRadius);
    return path;
}

void SidebarItem::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    if (_selected) {
        painter.fillPath(tapShape(), selectedFill(*context()));
    }
    const QColor color = _selected ? colors.accent : colors.muted;
    auto paintIcon = [&](const QRectF &box) {
        if (_iconName.isEmpty()) {
            paintSectionIcon(&painter, box, _section, true, color);
        } else {
            IconPainter::paint(&painter, box, _iconName, color);
        }
    };
    if (!_expanded) {
        paintIcon(QRectF((width() - kIconSize) / 2, (height() - kIconSize) / 2, kIconSize, kIconSize));
    } else {
        const qreal left = kItemInset + 14;
        paintIcon(visualRect(this, QRectF(left, (height() - kIconSize) / 2, kIconSize, kIconSize)));
        const qreal labelLeft = left + kIconSize + 12;
        const qreal labelRight = width() - kItemInset - (_selected ? 24 : 12);
        const QFont font = pixelFont(*context(), 13, _selected ? 700 : 500);
        painter.setFont(font);
        painter.setPen(_selected ? colors.accent : colors.muted);
        painter.drawText(visualRect(this, QRectF(labelLeft, 0, labelRight - labelLeft, height())), startAlignment(this),
                         QFontMetricsF(font).elidedText(_label, Qt::ElideRight, labelRight - labelLeft));
        if (_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.accent);
            painter.drawEllipse(visualRect(this, QRectF(width() - kItemInset - 14 - 5, (height() - 5) / 2.0, 5, 5)));
        }
    }
    paintInk(&painter, withOpacity(colors.accent, 0.10));
}

SidebarChannel::SidebarChannel(UiContext *context, NewsCategory category, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _category(category) {
    setFixedHeight(kChannelHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

void SidebarChannel::setContent(const QString &label, int count, bool selected) {
    if (label == _label && count == _count && selected == _selected) {
        return;
    }
    _label = label;
    _count = count;
    _selected = selected;
    setAccessibleName(label);
    update();
}

QSize SidebarChannel::sizeHint() const { return {200, kChannelHeight}; }

QPainterPath SidebarChannel::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(kItemInset, 0, -kItemInset, 0), 12, 12);
    return path;
}

void SidebarChannel::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    const qreal left = kItemInset + 18;
    painter.setPen(Qt::NoPen);
    painter.setBrush(categoryColor(_category));
    painter.drawEllipse(visualRect(this, QRectF(left, (height() - 6) / 2.0, 6, 6)));

    const QFont countFont = pixelFont(*context(), 10, 600);
    const QString count = QString::number(_count);
    const qreal countWidth = QFontMetricsF(countFont).horizontalAdvance(count);
    const qreal countLeft = width() - kItemInset - 14 - countWidth;
    painter.setFont(countFont);
    painter.setPen(colors.muted);
    painter.drawText(visualRect(this, QRectF(countLeft, 0, countWidth, height())), Qt::AlignCenter, count);

    const qreal labelLeft = left + 6 + 12;
    const qreal labelWidth = std::max<qreal>(0, countLeft - 8 - labelLeft);
    const QFont font = pixelFont(*context(), 12.5, _selected ? 800 : 500);
    painter.setFont(font);
    painter.setPen(_selected ? colors.accent : colors.muted);
    painter.drawText(visualRect(this, QRectF(labelLeft, 0, labelWidth, height())), startAlignment(this),
                     QFontMetricsF(font).elidedText(_label, Qt::ElideRight, labelWidth));
    paintInk(&painter, withOpacity(colors.accent, 0.10));
}

MiniLogo::MiniLogo(QWidget *parent) : QWidget(parent) { setFixedSize(42, 42); }

void MiniLogo::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, 42, 42);
    QLinearGradient shade(box.topLeft(), box.topRight());
    shade.setColorAt(0, QColor::fromRgba(brand::accent));
    shade.setColorAt(1, QColor::fromRgba(shell_colors::brandGradientEnd));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(box, 14, 14);
    IconPainter::paint(&painter, QRectF(9, 9, 24, 24), u"local_fire_department", Qt::white);
}

} // namespace quorvane::ui
