#include "ui/features/home/hero_carousel.h"

#include "platform/timers.h"
#include "ui/features/home/home_content.h"
#include "ui/features/home/home_style.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QChildEvent>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>

#include <cmath>

namespace quorvane::ui::home {

namespace {

constexpr int kDotsGap = 12;    // between the cards and the dots
constexpr int kDotHeight = 5;
constexpr qreal kDotMargin = 3; // on both sides of each dot
constexpr qreal kDotWidth = 6;
constexpr qreal kActiveDotWidth = 20;
constexpr int kDragThreshold = 10;
constexpr std::chrono::milliseconds kSnapDuration{300};
constexpr qreal kFlingVelocity = 1.2; // pages per second that turn the page whatever the distance

const void *recordOf(const NewsArticle &story) { return &story.id(); }

} // namespace

HeroCarousel::HeroCarousel(UiContext *context, platform::Timers *timers, CardFactory factory, QWidget *parent)
    : QWidget(parent), _context(context), _timers(timers), _factory(std::move(factory)),
      _animation(new QVariantAnimation(this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _context->follow(this);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setPosition(value.toReal()); });
}

HeroCarousel::~HeroCarousel() = default;

void HeroCarousel::setStories(QList<NewsArticle> stories) {
    if (sameStories(stories, _stories)) {
        return;
    }
    const bool wasEmpty = _stories.isEmpty();
    QHash<const void *, QWidget *> previous;
    for (qsizetype i = 0; i < _cards.size(); ++i) {
        previous.insert(recordOf(_stories[i]), _cards[i]);
    }
    _stories = std::move(stories);
    _cards.clear();
    for (const NewsArticle &story : std::as_const(_stories)) {
        QWidget *card = previous.take(recordOf(story));
        if (!card) {
            card = _factory(story, _cardHeight, this);
            watch(card);
        }
        _cards.append(card);
    }
    for (QWidget *card : std::as_const(previous)) {
        card->hide();
        card->deleteLater();
    }

    _animation->stop();
    if (_stories.isEmpty()) {
        // The carousel has gone; when stories come back it starts over, as a new one would.
        _appeared = false;
        _page = 0;
    }
    const int page = std::clamp(_page, 0, std::max(0, int(_stories.size()) - 1));
    _position = -1; // forces the placement below
    setPosition(page);
    if (wasEmpty != _stories.isEmpty()) {
        updateGeometry();
    }
    if (!_appeared && !_stories.isEmpty() && isVisible()) {
        _appeared = true;
    }
    syncTimer();
}

void HeroCarousel::setCardHeight(int height) {
    if (height == _cardHeight) {
        return;
    }
    _cardHeight = height;
    updateGeometry();
    rebuildCards();
}

void HeroCarousel::rebuildCards() {
    for (QWidget *card : std::as_const(_cards)) {
        card->hide();
        card->deleteLater();
    }
    _cards.clear();
    for (const NewsArticle &story : std::as_const(_stories)) {
        QWidget *card = _factory(story, _cardHeight, this);
        watch(card);
        _cards.append(card);
    }
    placeCards();
}

int HeroCarousel::heightForWidth(int) const { return _stories.isEmpty() ? 0 : _cardHeight + kDotsGap + kDotHeight; }

QSize HeroCarousel::sizeHint() const { return {width(), heightForWidth(width())}; }

QSize HeroCarousel::minimumSizeHint() const { return {0, heightForWidth(width())}; }

void HeroCarousel::turnTo(int page) {
    if (_stories.isEmpty()) {
        return;
    }
    page = std::clamp(page, 0, int(_stories.size()) - 1);
    _animation->stop();
    if (!_context->animationsEnabled() || !isVisible()) {
        setPosition(page);
        return;
    }
    _animation->setDuration(int(kTurnDuration.count()));
    _animation->setStartValue(_position);
    _animation->setEndValue(qreal(page));
    _animation->start();
}

void HeroCarousel::setPosition(qreal position) {
    if (position == _position) {
        return;
    }
    _position = position;
    const int page = std::clamp(int(std::lround(position)), 0, std::max(0, int(_stories.size()) - 1));
    placeCards();
    update();
    if (page != _page) {
        _page = page;
        emit pageChanged(page);
    }
}

void HeroCarousel::placeCards() {
    const int pageWidth = width();
    for (qsizetype i = 0; i < _cards.size(); ++i) {
        const int x = int(std::lround((qreal(i) - _position) * pageWidth));
        const QRect logical(x, 0, pageWidth, _cardHeight);
        QWidget *card = _cards[i];
        card->setGeometry(QStyle::visualRect(layoutDirection(), QRect(0, 0, pageWidth, _cardHeight), logical));
        // Pages wholly out of view are hidden, so they take no paint and no input.
        card->setVisible(std::abs(qreal(i) - _position) < 1);
    }
}

void HeroCarousel::syncTimer() {
    const bool wanted = _appeared && _stories.size() >= 2;
    if (wanted && !_timer) {
        armTimer();
    } else if (!wanted) {
        _timer.reset();
    }
}

void HeroCarousel::armTimer() {
    _timer = _timers->singleShot(kTurnInterval, [this] { tick(); });
}

void HeroCarousel::tick() {
    // Periodic: the next turn is booked before this one runs, whatever the reader does meanwhile.
    armTimer();
    if (!isVisible() || _stories.isEmpty() || _dragging) {
        return;
    }
    turnTo((_page + 1) % int(_stories.size()));
}

void HeroCarousel::showEvent(QShowEvent *) {
    if (!_appeared && !_stories.isEmpty()) {
        _appeared = true;
        _timer.reset();
        syncTimer();
    }
}

void HeroCarousel::resizeEvent(QResizeEvent *) { placeCards(); }

void HeroCarousel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeCards();
        update();
    }
    QWidget::changeEvent(event);
}

void HeroCarousel::paintEvent(QPaintEvent *) {
    const int count = int(_stories.size());
    if (count == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor accent = _context->theme().colors().accent;
    const QColor faint = withAlpha(accent, 0.18);

    // How active each dot is: 1 on the page shown, sliding to the next while a page moves.
    QList<qreal> widths;
    qreal total = 0;
    for (int i = 0; i < count; ++i) {
        const qreal active = std::clamp<qreal>(1 - std::abs(_position - i), 0, 1);
        widths.append(kDotWidth + (kActiveDotWidth - kDotWidth) * active);
        total += widths.last() + 2 * kDotMargin;
    }
    qreal x = (width() - total) / 2;
    const qreal y = _cardHeight + kDotsGap;
    for (int i = 0; i < count; ++i) {
        const qreal active = (widths[i] - kDotWidth) / (kActiveDotWidth - kDotWidth);
        QColor color = faint;
        color.setRedF(float(faint.redF() + (accent.redF() - faint.redF()) * active));
        color.setGreenF(float(faint.greenF() + (accent.greenF() - faint.greenF()) * active));
        color.setBlueF(float(faint.blueF() + (accent.blueF() - faint.blueF()) * active));
        color.setAlphaF(float(faint.alphaF() + (accent.alphaF() - faint.alphaF()) * active));
        QRectF dot(x + kDotMargin, y, widths[i], kDotHeight);
        if (isRightToLeft()) {
            dot.moveLeft(width() - dot.right());
        }
        painter.setBrush(color);
        painter.drawRoundedRect(dot, kDotHeight / 2.0, kDotHeight / 2.0);
        x += widths[i] + 2 * kDotMargin;
    }
}

// --- Swiping -------------------------------------------------------------------------------------------

void HeroCarousel::watch(QWidget *widget) {
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        child->installEventFilter(this);
    }
}

qreal HeroCarousel::dragDirection() const { return isRightToLeft() ? -1 : 1; }

bool HeroCarousel::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
            watch(child);
        }
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !_stories.isEmpty()) {
            _animation->stop();
            _pressed = true;
            _dragging = false;
            _pressAt = mouse->globalPosition();
            _lastAt = _pressAt;
            _lastTime = mouse->timestamp();
            _pressPosition = _position;
            _velocity = 0;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!_pressed || width() <= 0) {
            break;
        }
        const QPointF delta = mouse->globalPosition() - _pressAt;
        if (!_dragging && std::abs(delta.x()) > kDragThreshold && std::abs(delta.x()) > std::abs(delta.y())) {
            _dragging = true;
        }
        if (!_dragging) {
            break;
        }
        const qreal elapsed = qreal(qint64(mouse->timestamp()) - qint64(_lastTime));
        if (elapsed > 0) {
            _velocity = -(mouse->globalPosition().x() - _lastAt.x()) / width() * dragDirection() * 1000.0 / elapsed;
        }
        _lastAt = mouse->globalPosition();
        _lastTime = mouse->timestamp();
        const qreal position = _pressPosition - delta.x() / width() * dragDirection();
        setPosition(std::clamp<qreal>(position, 0, qreal(_stories.size() - 1)));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !_pressed) {
            break;
        }
        _pressed = false;
        if (!std::exchange(_dragging, false)) {
            break; // a tap: the card handles it
        }
        int target = int(std::lround(_position));
        if (_velocity > kFlingVelocity) {
            target = int(std::ceil(_position));
        } else if (_velocity < -kFlingVelocity) {
            target = int(std::floor(_position));
        }
        // The card saw the press; a release away from it ends its press without a tap.
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            const QPointF away(-1e6, -1e6);
            QMouseEvent release(QEvent::MouseButtonRelease, away, widget->mapToGlobal(away), Qt::LeftButton,
                                Qt::NoButton, mouse->modifiers());
            widget->removeEventFilter(this);
            QApplication::sendEvent(widget, &release);
            widget->installEventFilter(this);
        }
        target = std::clamp(target, 0, int(_stories.size()) - 1);
        _animation->stop();
        if (_context->animationsEnabled()) {
            _animation->setDuration(int(kSnapDuration.count()));
            _animation->setStartValue(_position);
            _animation->setEndValue(qreal(target));
            _animation->start();
        } else {
            setPosition(target);
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvane::ui::home
