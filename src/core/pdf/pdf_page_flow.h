#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace quorvane {

// A column of text lines, gaps, shaded boxes and pictures, broken into lines once (QTextLayout) and then
// into pages between lines, so the page count is known before anything is painted. Units are those of
// the paint device given (points for a PDF at 72 dpi).
class PdfPageFlow {
public:
    PdfPageFlow(qreal width, Qt::LayoutDirection direction, QPaintDevice *device);
    ~PdfPageFlow();
    PdfPageFlow(const PdfPageFlow &) = delete;
    PdfPageFlow &operator=(const PdfPageFlow &) = delete;

    // A text broken into lines of the flow's width; `lineSpacing` is added between its lines.
    void addText(const QString &text, const QFont &font, const QColor &color, qreal lineSpacing);
    // Empty vertical space; dropped where it would open a page.
    void addGap(qreal height);
    // A text on a rounded, filled box with `padding` on every side.
    void addBoxedText(const QString &text, const QFont &font, const QColor &color, qreal lineSpacing,
                      const QColor &fill, qreal radius, qreal padding);
    // A picture `height` high across the whole width, scaled to cover it, centred and clipped to a
    // rounded rectangle.
    void addPicture(const QImage &image, qreal height, qreal radius);

    // Breaks the flow into pages `pageHeight` high; call once, after the last add.
    void paginate(qreal pageHeight);
    int pageCount() const { return int(_pages.size()); }
    // Paints page `index` (0-based) with its top-left corner at `origin`.
    void paintPage(QPainter &painter, int index, QPointF origin) const;

private:
    enum class Kind { Line, Gap, Picture };
    struct Item {
        Kind kind;
        qreal height;
        int layout = -1; // index into _layouts (lines)
        int line = -1;
        QColor color;
        int box = -1;    // index into _boxes for boxed lines and paddings
        int picture = -1;
    };
    struct Box {
        QColor fill;
        qreal radius;
        qreal padding;
    };
    struct Picture {
        QImage image;
        qreal radius;
    };
    struct Placed {
        int item;
        qreal y;
    };

    void addLines(const QString &text, const QFont &font, const QColor &color, qreal lineSpacing, qreal width,
                  int box);

    qreal _width;
    Qt::LayoutDirection _direction;
    QPaintDevice *_device;
    std::vector<std::unique_ptr<QTextLayout>> _layouts;
    QList<Item> _items;
    QList<Box> _boxes;
    QList<Picture> _pictures;
    QList<QList<Placed>> _pages;
};

} // namespace quorvane
