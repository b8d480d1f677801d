#include "ui/features/saved/saved_story_list.h"

#include "ui/features/saved/day_header.h"
#include "ui/features/saved/saved_style.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/ink_ripple.h"
#include "ui/widgets/cards/story_pictures.h"
#include "ui/widgets/cards/story_row.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QScrollArea>
#include <QVariantAnimation>

#include <cmath>

namespace quorvane::ui {

using namespace saved;

namespace {

const QString kFavoritePrefix = QStringLiteral("fav-");
const QString kHistoryPrefix = QStringLiteral("history-");

constexpr qreal kTrailingSize = 40;
constexpr qreal kSwipeRadius = 16;
constexpr qreal kSwipeIcon = 24;
constexpr int kMotionMs = 180;


StoryRowLook favoriteLook(bool wide) {
    return StoryRowLook{.thumbWidth = wide ? 136.0 : 104.0, .showCategory = true, .trailingWidth = kTrailingSize};
}
StoryRowLook historyLook(bool wide) { return StoryRowLook{.thumbWidth = wide ? 118.0 : 96.0, .showCategory = false}; }

} // namespace

SavedStoryList::SavedStoryList(const ScreenServices &services, QWidget *parent)
    : QWidget(parent), _services(services),
      _pictures(new StoryPictures(services.images, services.scaledPictures, this)) {
    setObjectName(QStringLiteral("saved-list"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const CardEnvironment environment{services.ui, services.state, _pictures};
    _favoritePainter = std::make_unique<StoryRowPainter>(environment, favoriteLook(false));
    _historyPainter = std::make_unique<StoryRowPainter>(environment, historyLook(false));
    connect(_pictures, &StoryPictures::pictureReady, this, qOverload<>(&QWidget::update));
    connect(services.ui, &UiContext::changed, this, [this] {
        _favoritePainter->clearCache();
        _historyPainter->clearCache();
        invalidate();
    });
}

SavedStoryList::~SavedStoryList() = default;

StoryRowPainter &SavedStoryList::rowPainter() const {
    return _kind == Kind::Favorites ? *_favoritePainter : *_historyPainter;
}

void SavedStoryList::showFavorites(const QList<NewsArticle> &stories, bool manageMode, bool wide) {
    _manageMode = manageMode;
    if (_wide != wide || _kind != Kind::Favorites) {
        _favoritePainter->setLook(favoriteLook(wide));
    }
    _wide = wide;
    QList<Entry> entries;
    for (qsizetype i = 0; i < stories.size(); ++i) {
        Entry entry;
        entry.story = stories[i];
        entry.key = kFavoritePrefix + stories[i].id();
        entry.divider = i + 1 < stories.size();
        entries.append(entry);
    }
    setEntries(std::move(entries), Kind::Favorites);
}

void SavedStoryList::showHistory(const QList<HistoryDay> &days, bool wide) {
    _manageMode = false;
    if (_wide != wide || _kind != Kind::History) {
        _historyPainter->setLook(historyLook(wide));
    }
    _wide = wide;
    QList<Entry> entries;
    for (const HistoryDay &day : days) {
        Entry header;
        header.header = true;
        header.label = day.label;
        header.count = int(day.items.size());
        header.key = QStringLiteral("day-") + day.date.toString(Qt::ISODate);
        entries.append(header);
        for (const ArticleHistory &item : day.items) {
            Entry entry;
            entry.story = item.article();
            entry.key = kHistoryPrefix + item.article().id();
            entries.append(entry);
        }
    }
    setEntries(std::move(entries), Kind::History);
}

void SavedStoryList::setEntries(QList<Entry> entries, Kind kind) {
    _kind = kind;
    _entries = std::move(entries);
    // Keys that no longer have a row let go of what they held.
    if (!_pressedKey.isEmpty() && rowIndex(_pressedKey) < 0) {
        _swipe.cancel();
        _pressedKey.clear();
    }
    if (rowIndex(_hoverKey) < 0) {
        _hoverKey.clear();
    }
    if (!_focusKey.isEmpty() && rowIndex(_focusKey) < 0) {
        // The focused row went: the focus moves to the row now in its place.
        _focusKey.clear();
        int fallback = -1;
        for (int i = std::max(0, _focusIndex); i < _entries.size() && fallback < 0; ++i) {
            fallback = _entries[i].header ? -1 : i;
        }
        for (int i = int(_entries.size()) - 1; i >= 0 && fallback < 0; --i) {
            fallback = _entries[i].header ? -1 : i;
        }
        if (fallback >= 0 && hasFocus()) {
            _focusKey = _entries[fallback].key;
        }
    }
    _focusIndex = rowIndex(_focusKey);
    invalidate();
}

void SavedStoryList::invalidate() {
    _laidOutWidth = -1;
    updateGeometry();
    update();
}

qreal SavedStoryList::layOut(int width) const {
    if (width == _laidOutWidth) {
        return _height;
    }
    const UiContext &ui = *_services.ui;
    const StoryRowPainter &painter = rowPainter();
    qreal y = 0;
    bool first = true;
    for (Entry &entry : const_cast<QList<Entry> &>(_entries)) {
        entry.top = y;
        if (entry.header) {
            entry.height = DayHeader::height(ui, first);
        } else {
            entry.height = painter.heightForWidth(width, entry.story) + (entry.divider ? 1 : 0);
        }
        y += entry.height;
        first = false;
    }
    _laidOutWidth = width;
    _height = y;
    return _height;
}

int SavedStoryList::heightForWidth(int width) const { return int(std::ceil(layOut(width))); }
QSize SavedStoryList::sizeHint() const { return {600, heightForWidth(std::max(width(), 600))}; }
QSize SavedStoryList::minimumSizeHint() const { return {0, 0}; }

void SavedStoryList::resizeEvent(QResizeEvent *) { layOut(width()); }

QStringList SavedStoryList::rowKeys() const {
    QStringList keys;
    for (const Entry &entry : _entries) {
        if (!entry.header) {
            keys.append(entry.key);
        }
    }
    return keys;
}

QStringList SavedStoryList::headers() const {
    QStringList result;
    for (const Entry &entry : _entries) {
        if (entry.header) {
            result.append(QStringLiteral("%1 · %2").arg(entry.label).arg(entry.count));
        }
    }
    return result;
}

int SavedStoryList::rowIndex(const QString &key) const {
    if (key.isEmpty()) {
        return -1;
    }
    for (int i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].header && _entries[i].key == key) {
            return i;
        }
    }
    return -1;
}

QRect SavedStoryList::rowRect(const QString &key) const {
    const int index = rowIndex(key);
    if (index < 0) {
        return {};
    }
    layOut(width());
    const Entry &entry = _entries[index];
    return QRectF(0, entry.top, width(), entry.height - (entry.divider ? 1 : 0)).toAlignedRect();
}

QRectF SavedStoryList::trailingBox(const QRectF &row) const {
    const qreal y = row.center().y() - kTrailingSize / 2;
    if (layoutDirection() == Qt::RightToLeft) {
        return QRectF(row.left() + StoryRowPainter::kPaddingX, y, kTrailingSize, kTrailingSize);
    }
    return QRectF(row.right() - StoryRowPainter::kPaddingX - kTrailingSize, y, kTrailingSize, kTrailingSize);
}

QRect SavedStoryList::trailingRect(const QString &key) const {
    if (_kind != Kind::Favorites || rowIndex(key) < 0) {
        return {};
    }
    return trailingBox(QRectF(rowRect(key))).toAlignedRect();
}

int SavedStoryList::entryAt(const QPointF &point) const {
    layOut(width());
    for (int i = 0; i < _entries.size(); ++i) {
        const Entry &entry = _entries[i];
        if (point.y() >= entry.top && point.y() < entry.top + entry.height) {
            return i;
        }
    }
    return -1;
}

bool SavedStoryList::picturesLoading() const { return _pictures->isLoading(); }

qreal SavedStoryList::offsetOf(const QString &key) const {
    if (key == _pressedKey && _swipe.isSwiping()) {
        return _swipe.offset();
    }
    if (key == _movingKey) {
        return _movingOffset;
    }
    return 0;
}

void SavedStoryList::paintEvent(QPaintEvent *event) {
    layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF exposed(event->rect());
    for (const Entry &entry : std::as_const(_entries)) {
        const QRectF box(0, entry.top, width(), entry.height);
        if (!box.intersects(exposed)) {
            continue;
        }
        if (entry.header) {
            DayHeader::paint(&painter, box, *_services.ui, layoutDirection(), entry.label, entry.count);
        } else {
            paintRow(painter, entry, box);
        }
    }
}

void SavedStoryList::paintRow(QPainter &painter, const Entry &entry, const QRectF &box) const {
    const UiContext &ui = *_services.ui;
    const AppColors &colors = ui.theme().colors();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF row(box.left(), box.top(), box.width(), box.height() - (entry.divider ? 1 : 0));
    const qreal offset = offsetOf(entry.key);

    if (offset != 0) {
        // What a swipe uncovers: the orange-red band with a white delete icon at the end.
        painter.setPen(Qt::NoPen);
        painter.setBrush(removeColor());
        painter.drawRoundedRect(row, kSwipeRadius, kSwipeRadius);
        const qreal iconX = rtl ? row.left() + 24 : row.right() - 24 - kSwipeIcon;
        IconPainter::paint(&painter, QRectF(iconX, row.center().y() - kSwipeIcon / 2, kSwipeIcon, kSwipeIcon), u"delete",
                           Qt::white);
    }

    painter.save();
    const QRectF moved = row.translated(offset, 0);
    if (offset != 0) {
        QPainterPath cover;
        cover.addRoundedRect(moved, kSwipeRadius, kSwipeRadius);
        painter.fillPath(cover, colors.pageBackground);
    }
    CardState state;
    state.direction = layoutDirection();
    state.hovered = entry.key == _hoverKey && !_hoverTrailing && offset == 0;
    state.pressed = entry.key == _pressedKey && !_pressedTrailing && !_swipe.isSwiping();
    state.focused = hasFocus() && _keyboardFocus && entry.key == _focusKey;
    rowPainter().paint(&painter, moved, entry.story, state);

    if (_kind == Kind::Favorites) {
        const QRectF button = trailingBox(moved);
        const bool hovered = entry.key == _hoverKey && _hoverTrailing;
        const bool pressed = entry.key == _pressedKey && _pressedTrailing;
        if (hovered || pressed) {
            QPainterPath circle;
            circle.addEllipse(button);
            paintInkWash(&painter, circle, _manageMode ? removeColor() : colors.accent, pressed ? 0.2 : 0.1);
        }
        const qreal icon = 22;
        const QRectF glyph(button.center().x() - icon / 2, button.center().y() - icon / 2, icon, icon);
        if (_manageMode) {
            IconPainter::paint(&painter, glyph, u"delete", removeColor());
        } else {
            IconPainter::paint(&painter, glyph, u"bookmark", colors.accent);
        }
    }
    painter.restore();

    if (entry.divider) {
        painter.fillRect(QRectF(box.left() + StoryRowPainter::kPaddingX, box.bottom() - 1,
                                box.width() - 2 * StoryRowPainter::kPaddingX, 1),
                         colors.line);
    }
}

void SavedStoryList::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = entryAt(event->position());
    if (index < 0 || _entries[index].header || !_movingKey.isEmpty()) {
        return;
    }
    const Entry &entry = _entries[index];
    _pressedKey = entry.key;
    _pressedTrailing = trailingRect(entry.key).contains(event->position().toPoint());
    _focusKey = entry.key;
    _focusIndex = index;
    _keyboardFocus = false; // a click shows no focus ring
    _swipe.press(event->position(), width(), layoutDirection());
    update();
}

void SavedStoryList::mouseMoveEvent(QMouseEvent *event) {
    if (_swipe.isTracking() && (event->buttons() & Qt::LeftButton)) {
        if (_swipe.move(event->position())) {
            _pressedTrailing = false;
        }
        update();
        return;
    }
    const int index = entryAt(event->position());
    const QString key = index >= 0 && !_entries[index].header ? _entries[index].key : QString();
    const bool onTrailing = !key.isEmpty() && trailingRect(key).contains(event->position().toPoint());
    if (key != _hoverKey || onTrailing != _hoverTrailing) {
        _hoverKey = key;
        _hoverTrailing = onTrailing;
        setCursor(key.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }
}

void SavedStoryList::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !_swipe.isTracking()) {
        return;
    }
    const bool swiping = _swipe.isSwiping();
    const bool abandoned = _swipe.isAbandoned();
    const qreal offset = _swipe.offset();
    const bool goes = _swipe.release();
    const QString key = _pressedKey;
    const bool onTrailing = _pressedTrailing;
    _pressedKey.clear();
    _pressedTrailing = false;
    update();

    if (swiping) {
        if (goes) {
            slideOut(key, offset);
        } else {
            springBack(key, offset);
        }
        return;
    }
    const int index = entryAt(event->position());
    if (abandoned || index < 0 || _entries[index].key != key) {
        return;
    }
    if (onTrailing && trailingRect(key).contains(event->position().toPoint())) {
        remove(key);
        return;
    }
    const NewsArticle story = _entries[index].story;
    if (_onTap) {
        _onTap(story);
    }
}

void SavedStoryList::leaveEvent(QEvent *) {
    _hoverKey.clear();
    _hoverTrailing = false;
    update();
}

void SavedStoryList::focusInEvent(QFocusEvent *event) {
    if (event->reason() != Qt::MouseFocusReason) {
        _keyboardFocus = true;
    }
    if (_focusKey.isEmpty() && event->reason() != Qt::MouseFocusReason) {
        focusEdgeRow(event->reason() == Qt::BacktabFocusReason);
    }
    update();
}

bool SavedStoryList::focusEdgeRow(bool last) {
    for (int i = 0; i < _entries.size(); ++i) {
        const int index = last ? int(_entries.size()) - 1 - i : i;
        if (!_entries[index].header) {
            focusRow(index);
            return true;
        }
    }
    return false;
}

void SavedStoryList::focusOutEvent(QFocusEvent *) { update(); }

void SavedStoryList::focusRow(int index) {
    if (index < 0 || index >= _entries.size() || _entries[index].header) {
        return;
    }
    _focusKey = _entries[index].key;
    _focusIndex = index;
    update();
    // Keep the row on screen in the page that scrolls around the list.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(ancestor)) {
            if (area->widget()) {
                const QRect row = rowRect(_focusKey);
                const QPoint centre = mapTo(area->widget(), row.center());
                area->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 24);
            }
            break;
        }
    }
}

void SavedStoryList::keyPressEvent(QKeyEvent *event) {
    _keyboardFocus = true;
    const int current = rowIndex(_focusKey);
    const auto step = [&](int direction) {
        for (int i = current + direction; i >= 0 && i < _entries.size(); i += direction) {
            if (!_entries[i].header) {
                focusRow(i);
                return true;
            }
        }
        return false;
    };
    switch (event->key()) {
    case Qt::Key_Down:
        if (current < 0 ? focusEdgeRow(false) : step(+1)) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Up:
        if (current >= 0 && step(-1)) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current >= 0) {
            const NewsArticle story = _entries[current].story;
            if (_onTap) {
                _onTap(story);
            }
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (current >= 0) {
            remove(_focusKey);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void SavedStoryList::remove(const QString &key) {
    if (!_onRemove) {
        return;
    }
    // The key names the story even when the list has changed since the gesture began.
    if (key.startsWith(kFavoritePrefix)) {
        _onRemove(Kind::Favorites, key.mid(kFavoritePrefix.size()));
    } else if (key.startsWith(kHistoryPrefix)) {
        _onRemove(Kind::History, key.mid(kHistoryPrefix.size()));
    }
}

void SavedStoryList::springBack(const QString &key, qreal from) {
    if (!_services.ui->animationsEnabled() || from == 0) {
        update();
        return;
    }
    if (_motion) {
        _motion->stop();
    }
    _movingKey = key;
    _movingOffset = from;
    _motion = new QVariantAnimation(this);
    _motion->setStartValue(from);
    _motion->setEndValue(0.0);
    _motion->setDuration(kMotionMs);
    _motion->setEasingCurve(QEasingCurve::OutCubic);
    connect(_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _movingOffset = value.toReal();
        update();
    });
    connect(_motion, &QVariantAnimation::finished, this, [this] {
        _movingKey.clear();
        _movingOffset = 0;
        update();
    });
    _motion->start(QAbstractAnimation::DeleteWhenStopped);
}

void SavedStoryList::slideOut(const QString &key, qreal from) {
    if (!_services.ui->animationsEnabled()) {
        remove(key);
        return;
    }
    if (_motion) {
        _motion->stop();
    }
    _movingKey = key;
    _movingOffset = from;
    _motion = new QVariantAnimation(this);
    _motion->setStartValue(from);
    _motion->setEndValue(from < 0 ? -qreal(width()) : qreal(width()));
    _motion->setDuration(kMotionMs);
    _motion->setEasingCurve(QEasingCurve::InCubic);
    connect(_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _movingOffset = value.toReal();
        update();
    });
    connect(_motion, &QVariantAnimation::finished, this, [this, key] {
        _movingKey.clear();
        _movingOffset = 0;
        remove(key);
    });
    _motion->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace quorvane::ui
