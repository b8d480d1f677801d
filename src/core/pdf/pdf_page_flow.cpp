/*
 * Collects text, gaps and pictures as a flat list of items with known heights, spreads them over
 * pages and paints one page at a time. Text is broken into lines as it is added, and each line
 * becomes an item of its own, so a page can break between any two lines. Items point by index into
 * the layouts, boxes and pictures, and pages point by index into the items, so these lists may
 * only grow. Adding comes first, then paginate, then paintPage; an item added after paginate is on
 * no page.
 */
#include "core/pdf/pdf_page_flow.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace quorvane {

PdfPageFlow::PdfPageFlow(qreal width, Qt::LayoutDirection direction, QPaintDevice *device)
    : _width(width), _direction(direction), _device(device) {}

// Defined here because the header only declares QTextLayout, and destroying the layouts needs the
// complete type.
PdfPageFlow::~PdfPageFlow() = default;

void PdfPageFlow::addLines(const QString &text, const QFont &font, const QColor &color, qreal lineSpacing, qreal width,
                           int box) {
    auto layout = std::make_unique<QTextLayout>(text, font, _device);
    QTextOption option;
    option.setTextDirection(_direction);
    // Without AlignAbsolute Qt mirrors left and right in right-to-left text, and AlignRight would
    // put the lines on the left.
    option.setAlignment((_direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    const int index = int(_layouts.size());
    const int count = layout->lineCount();
    _layouts.push_back(std::move(layout));
    for (int i = 0; i < count; ++i) {
        const qreal height = _layouts.back()->lineAt(i).height() + (i + 1 < count ? lineSpacing : 0);
        _items.append({.kind = Kind::Line, .height = height, .layout = index, .line = i, .color = color, .box = box});
    }
}

void PdfPageFlow::addText(const QString &text, const QFont &font, const QColor &color, qreal lineSpacing) {
    addLines(text, font, color, lineSpacing, _width, -1);
}

void PdfPageFlow::addGap(qreal height) { _items.append({.kind = Kind::Gap, .height = height}); }

void PdfPageFlow::addBoxedText(const QString &text, const QFont &font, const QColor &color, qreal lineSpacing,
                               const QColor &fill, qreal radius, qreal padding) {
    const int box = int(_boxes.size());
    _boxes.append({fill, radius, padding});
    // The paddings carry the box index, which keeps paginate from dropping them at the top of a
    // page and lets paintPage count them into the box's area.
    _items.append({.kind = Kind::Gap, .height = padding, .box = box});
    // At least 1, so that padding wider than the column still leaves a positive line width.
    addLines(text, font, color, lineSpacing, std::max<qreal>(1, _width - 2 * padding), box);
    _items.append({.kind = Kind::Gap, .height = padding, .box = box});
}

void PdfPageFlow::addPicture(const QImage &image, qreal height, qreal radius) {
    _items.append({.kind = Kind::Picture, .height = height, .picture = int(_pictures.size())});
    _pictures.append({image, radius});
}

void PdfPageFlow::paginate(qreal pageHeight) {
    _pages.clear();
    _pages.append(QList<Placed>());
    qreal y = 0;
    for (int i = 0; i < _items.size(); ++i) {
        const Item &item = _items[i];
        const bool pageEmpty = _pages.back().isEmpty();
        // An item that does not fit moves whole to the next page. With pages 100 high, items of
        // 60, 30 and 20 land at 0, at 60 and at 0 on a second page. An item higher than a page is
        // placed on an empty one and runs past its end.
        if (!pageEmpty && y + item.height > pageHeight) {
            _pages.append(QList<Placed>());
            y = 0;
        }
        if (_pages.back().isEmpty() && item.kind == Kind::Gap && item.box < 0) {
            continue; // no page opens with empty space
        }
        _pages.back().append({i, y});
        y += item.height;
    }
    // A closing gap that did not fit has opened a page and was then dropped from it, so that page
    // goes again. An empty flow keeps its single blank page.
    if (_pages.size() > 1 && _pages.back().isEmpty()) {
        _pages.removeLast();
    }
}

void PdfPageFlow::paintPage(QPainter &painter, int index, QPointF origin) const {
    if (index < 0 || index >= _pages.size()) {
        return;
    }
    const QList<Placed> &page = _pages[index];

    // The boxes first: each box's part on this page, from its first to its last item here.
    for (int box = 0; box < _boxes.size(); ++box) {
        qreal top = 0;
        // A bottom above the top means that no item of this box has been met yet. The first one
        // sets the top and later ones only move the bottom: padding 8 around lines of 16 and 12,
        // starting at 20, gives 20 to 64.
        qreal bottom = -1;
        for (const Placed &placed : page) {
            const Item &item = _items[placed.item];
            if (item.box != box) {
                continue;
            }
            if (bottom < top) {
                top = placed.y;
            }
            bottom = placed.y + item.height;
        }
        if (bottom >= top) {
            const Box &style = _boxes[box];
            QPainterPath path;
            // A box split by a page break is drawn as a separate rectangle on each page, with all
            // four corners rounded.
            path.addRoundedRect(QRectF(origin.x(), origin.y() + top, _width, bottom - top), style.radius, style.radius);
            painter.fillPath(path, style.fill);
        }
    }

    for (const Placed &placed : page) {
        const Item &item = _items[placed.item];
        const qreal top = origin.y() + placed.y;
        if (item.kind == Kind::Line) {
            const QTextLine line = _layouts[size_t(item.layout)]->lineAt(item.line);
            const qreal inset = item.box >= 0 ? _boxes[item.box].padding : 0;
            painter.setPen(item.color);
            // draw() adds the line's own position in its layout, so that is taken off first: a
            // line at 32 in its layout that belongs at 100 is drawn from 68.
            line.draw(&painter, QPointF(origin.x() + inset, top - line.y()));
        } else if (item.kind == Kind::Picture) {
            const Picture &picture = _pictures[item.picture];
            const QRectF target(origin.x(), top, _width, item.height);
            // Cover: the largest centred part of the picture with the target's shape.
            const QSizeF source = picture.image.size();
            // The larger ratio fills the target both ways. A 400 by 300 picture in a 200 by 100
            // target gets scale 0.5, shows 400 by 200 of its pixels and loses 50 at the top and
            // bottom. Both picture sides must be above zero, since they are divisors.
            const qreal scale = std::max(target.width() / source.width(), target.height() / source.height());
            const QSizeF shown(target.width() / scale, target.height() / scale);
            const QRectF crop(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown);
            QPainterPath clip;
            clip.addRoundedRect(target, picture.radius, picture.radius);
            // The saved state keeps the rounded clip from cutting off the items painted after this
            // picture.
            painter.save();
            painter.setClipPath(clip);
            painter.drawImage(target, picture.image, crop);
            painter.restore();
        }
    }
}

} // namespace quorvane
