#pragma once

#include <QCache>
#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace quorvane::ui {

// Small pictures a painter draws over and over (a card's frame, its category pill, its meta line),
// drawn once per look and size into a transparent pixmap and kept, most recently used first, so a
// repaint is a few blits instead of shaping text and rasterising curves again.
class SpriteCache {
public:
    explicit SpriteCache(int capacityKiB = 16 * 1024);

    // Draws the sprite under `key` with its top-left corner at `topLeft` (snapped to whole device
    // pixels); when it is missing, `draw` first paints it into a pixmap of `size` at `ratio` device
    // pixels per logical pixel, in logical coordinates from (0, 0). The key names everything the
    // drawing depends on.
    void draw(QPainter *painter, const QPointF &topLeft, const QString &key, const QSizeF &size,
              const std::function<void(QPainter *)> &draw) const;
    void clear() const { _sprites.clear(); }

private:
    mutable QCache<QString, QPixmap> _sprites;
};

} // namespace quorvane::ui
