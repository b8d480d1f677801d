#include "ui/lists/kept_scroll.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QVariant>

namespace quorvane::ui {

KeptScroll::KeptScroll(QAbstractScrollArea *area, QString key) : QObject(area), _area(area), _key(std::move(key)) {
    QScrollBar *bar = _area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &KeptScroll::valueChanged);
    connect(bar, &QScrollBar::rangeChanged, this, &KeptScroll::tryToReach);
    // The reader moved the view: that place counts from now on, not the one still being waited for.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { _wanted.reset(); });
    _area->installEventFilter(this);
    aimAtKeptPlace();
}

QByteArray KeptScroll::propertyName(const QString &key) { return QByteArrayLiteral("quorvane.scroll.") + key.toUtf8(); }

int KeptScroll::keptPlace(const QWidget *window, const QString &key) {
    return window ? window->property(propertyName(key).constData()).toInt() : 0;
}

void KeptScroll::setKey(const QString &key) {
    if (key == _key) {
        return;
    }
    _key = key;
    aimAtKeptPlace();
}

void KeptScroll::aimAtKeptPlace() {
    if (_key.isEmpty()) {
        _wanted.reset();
        return;
    }
    // Until the view is shown it may not be in its window yet; it aims again when it is shown.
    _wanted = keptPlace(_area->window(), _key);
}

bool KeptScroll::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _area && event->type() == QEvent::Show) {
        aimAtKeptPlace();
        tryToReach();
    }
    return QObject::eventFilter(watched, event);
}

void KeptScroll::tryToReach() {
    QScrollBar *bar = _area->verticalScrollBar();
    if (!_wanted || !_area->isVisible() || bar->maximum() < *_wanted) {
        return;
    }
    const int place = *std::exchange(_wanted, std::nullopt);
    _moving = true;
    bar->setValue(place);
    _moving = false;
}

void KeptScroll::valueChanged(int value) {
    // While a place is awaited, moves are the layout's (a column taken away, a list still growing).
    if (_key.isEmpty() || !_area->isVisible() || (_wanted && !_moving)) {
        return;
    }
    _area->window()->setProperty(propertyName(_key).constData(), value);
}

} // namespace quorvane::ui
