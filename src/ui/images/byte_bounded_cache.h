#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <algorithm>
#include <list>
#include <optional>

namespace quorvane::ui {

// What a value held in a ByteBoundedCache counts against its capacity.
template <typename T>
struct CostInBytes;

template <>
struct CostInBytes<QImage> {
    static qsizetype of(const QImage &image) { return image.isNull() ? 0 : image.sizeInBytes(); }
};

template <>
struct CostInBytes<QByteArray> {
    static qsizetype of(const QByteArray &bytes) { return bytes.size(); }
};

// Values by key, bounded by their size in bytes: inserting past the capacity drops the least recently
// used values first. A value larger than the whole capacity is not kept.
template <typename T>
class ByteBoundedCache {
public:
    explicit ByteBoundedCache(qsizetype capacityBytes) : _capacity(std::max<qsizetype>(0, capacityBytes)) {}

    // The value under `key`, which then counts as the most recently used.
    std::optional<T> find(const QString &key) {
        const auto found = _index.constFind(key);
        if (found == _index.cend()) {
            return std::nullopt;
        }
        _order.splice(_order.begin(), _order, *found);
        return _order.front().value;
    }
    bool contains(const QString &key) const { return _index.contains(key); }

    // Keeps `value` under `key` (replacing what was there); false when it is too large to keep.
    bool insert(const QString &key, const T &value) {
        remove(key);
        const qsizetype bytes = CostInBytes<T>::of(value);
        if (bytes <= 0 || bytes > _capacity) {
            return false;
        }
        evictTo(_capacity - bytes);
        _order.push_front({key, value, bytes});
        _index.insert(key, _order.begin());
        _bytes += bytes;
        return true;
    }

    void remove(const QString &key) {
        const auto found = _index.find(key);
        if (found == _index.end()) {
            return;
        }
        _bytes -= (*found)->bytes;
        _order.erase(*found);
        _index.erase(found);
    }

    void clear() {
        _order.clear();
        _index.clear();
        _bytes = 0;
    }

    qsizetype bytes() const { return _bytes; }
    qsizetype capacity() const { return _capacity; }
    qsizetype count() const { return _index.size(); }

private:
    struct Entry {
        QString key;
        T value;
        qsizetype bytes;
    };
    using Order = std::list<Entry>; // most recently used first

    void evictTo(qsizetype capacity) {
        while (_bytes > capacity && !_order.empty()) {
            const Entry &oldest = _order.back();
            _bytes -= oldest.bytes;
            _index.remove(oldest.key);
            _order.pop_back();
        }
    }

    qsizetype _capacity;
    qsizetype _bytes = 0;
    Order _order;
    QHash<QString, typename Order::iterator> _index;
};

// Decoded pictures, and the encoded bytes they were decoded from.
using ImageCache = ByteBoundedCache<QImage>;
using EncodedCache = ByteBoundedCache<QByteArray>;

} // namespace quorvane::ui
