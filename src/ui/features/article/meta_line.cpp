#include "ui/features/article/meta_line.h"

#include "ui/controls/text_tones.h"
#include "ui/layout/wrap_layout.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kIconSize = 15;
constexpr qreal kGap = 5;
constexpr qreal kPillPadding = 8; // each side of a pill's icon and text

// One item: the icon on the leading side, then the text on one line.
class MetaItem : public QWidget {
public:
    MetaItem(UiContext *context, MetaLine::Item item, QWidget *parent)
        : QWidget(parent), _context(context), _item(std::move(item)) {
        _context->follow(this);
        setAccessibleName(_item.text);
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        const qreal padding = _item.pill ? 2 * kPillPadding : 0;
        return {int(std::ceil(kIconSize + kGap + metrics.horizontalAdvance(_item.text) + padding)) + 1,
                int(std::ceil(std::max(kIconSize, metrics.height()))) + (_item.pill ? 6 : 2)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor muted = _context->theme().colors().muted;
        QRectF inner(rect());
        if (_item.pill) {
            muted = accentText(*_context);
            QColor wash = muted;
            wash.setAlphaF(0.12);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
            inner.adjust(kPillPadding, 0, -kPillPadding, 0);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF icon(rtl ? inner.right() - kIconSize : inner.left(), (height() - kIconSize) / 2, kIconSize, kIconSize);
        IconPainter::paint(&painter, icon, _item.icon, muted);
        const QFont textFont = font();
        const QFontMetricsF metrics(textFont);
        painter.setFont(textFont);
        painter.setPen(muted);
        const QRectF text(rtl ? inner.left() : inner.left() + kIconSize + kGap, 0, inner.width() - kIconSize - kGap, height());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine,
                         metrics.elidedText(_item.text, Qt::ElideRight, text.width()));
    }

private:
    QFont font() const { return fontOf(*_context, styleOf(*_context, TextRole::BodySmall, 12.5, 500)); }

    UiContext *_context;
    MetaLine::Item _item;
};

} // namespace

MetaLine::MetaLine(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    _flow = new WrapLayout(this, 14, 6);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MetaLine::setItems(const QList<Item> &items) {
    if (items == _items) {
        return;
    }
    _items = items;
    _flow->clear();
    for (const Item &item : items) {
        auto *widget = new MetaItem(_context, item, this);
        _flow->addWidget(widget);
        widget->show();
    }
    updateGeometry();
}

} // namespace quorvane::ui
