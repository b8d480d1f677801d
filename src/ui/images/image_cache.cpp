#include "ui/images/image_cache.h"

namespace quorvane::ui {

ImageCache::ImageCache(qsizetype capacityBytes) : _capacity(std::max<qsizetype>(0, capacityBytes)) {}

std::optional<QImage> ImageCache::find(const QString &key) {
    const auto found = _index.constFind(key);
    if (found == _index.cend()) {
        return std::nullopt;
    }
    _order.splice(_order.begin(), _order, *found);
    return _order.front().image;
}

void ImageCache::insert(const QString &key, const QImage &image) {
    remove(key);
    const qsizetype bytes = image.sizeInBytes();
    if (image.isNull() || bytes > _capacity) {
        return;
    }
    evictTo(_capacity - bytes);
    _order.push_front({key, image, bytes});
    _index.insert(key, _order.begin());
    _bytes += bytes;
}

void ImageCache::remove(const QString &key) {
    const auto found = _index.find(key);
    if (found == _index.end()) {
        return;
    }
    _bytes -= (*found)->bytes;
    _order.erase(*found);
    _index.erase(found);
}

void ImageCache::clear() {
    _order.clear();
    _index.clear();
    _bytes = 0;
}

void ImageCache::evictTo(qsizetype capacity) {
    while (_bytes > capacity && !_order.empty()) {
        const Entry &oldest = _order.back();
        _bytes -= oldest.bytes;
        _index.remove(oldest.key);
        _order.pop_back();
    }
}

} // namespace quorvane::ui
