#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <list>
#include <optional>

namespace quorvane::ui {

// Decoded pictures by key, bounded by their size in bytes: inserting past the capacity drops the least
// recently used pictures first. A picture larger than the whole capacity is not kept.
class ImageCache {
public:
    explicit ImageCache(qsizetype capacityBytes);

    // The picture under `key`, which then counts as the most recently used.
    std::optional<QImage> find(const QString &key);
    bool contains(const QString &key) const { return _index.contains(key); }
    void insert(const QString &key, const QImage &image);
    void remove(const QString &key);
    void clear();

    qsizetype bytes() const { return _bytes; }
    qsizetype capacity() const { return _capacity; }
    qsizetype count() const { return _index.size(); }

private:
    struct Entry {
        QString key;
        QImage image;
        qsizetype bytes;
    };
    using Order = std::list<Entry>; // most recently used first

    void evictTo(qsizetype capacity);

    qsizetype _capacity;
    qsizetype _bytes = 0;
    Order _order;
    QHash<QString, Order::iterator> _index;
};

} // namespace quorvane::ui
