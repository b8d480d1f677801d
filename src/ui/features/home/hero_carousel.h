#pragma once

#include "core/models/news.h"

#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>

class QVariantAnimation;

namespace quorvane::platform {
class TimerHandle;
class Timers;
} // namespace quorvane::platform

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

// The featured stories of the mobile home, one large card per page, turning to the next page every six
// seconds (the last turns to the first), with a row of page dots below. The reader can swipe between
// pages; the automatic turns go on from wherever the reader left it.
//
// The list may be replaced while the carousel stays on screen (a content refresh, a language change):
// the page shown is kept when it still exists, else the last page is shown.
class HeroCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTurnInterval{6000};
    static constexpr std::chrono::milliseconds kTurnDuration{520};

    // Makes the card of one page as a child of `parent`, `height` high.
    using CardFactory = std::function<QWidget *(const NewsArticle &story, int height, QWidget *parent)>;

    HeroCarousel(UiContext *context, platform::Timers *timers, CardFactory factory, QWidget *parent = nullptr);
    ~HeroCarousel() override;

    void setStories(QList<NewsArticle> stories);
    const QList<NewsArticle> &stories() const { return _stories; }
    // The cards' height; the dots go below.
    void setCardHeight(int height);
    int cardHeight() const { return _cardHeight; }
    // Drops the cards so that each is made anew (the language changed).
    void rebuildCards();

    // The page shown (the nearest one while a turn or a swipe is under way).
    int page() const { return _page; }
    // Turns to `page` (animated unless animations are off).
    void turnTo(int page);
    bool timerRunning() const { return _timer != nullptr; }
    QWidget *cardAt(int index) const { return _cards.value(index); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeCards();
    void setPosition(qreal position);
    // Starts the periodic turn when it should run and is not running, stops it when it should not.
    void syncTimer();
    void armTimer();
    void tick();
    void watch(QWidget *widget);
    qreal dragDirection() const;

    UiContext *_context;
    platform::Timers *_timers;
    CardFactory _factory;
    QList<NewsArticle> _stories;
    QList<QWidget *> _cards;
    int _cardHeight = 292;
    int _page = 0;
    qreal _position = 0; // the page at the left edge (start edge in right-to-left), fractional while moving
    bool _appeared = false;
    std::unique_ptr<platform::TimerHandle> _timer;
    QVariantAnimation *_animation;

    // A swipe in progress.
    bool _pressed = false;
    bool _dragging = false;
    QPointF _pressAt;
    qreal _pressPosition = 0;
    QPointF _lastAt;
    quint64 _lastTime = 0;
    qreal _velocity = 0; // pages per second
};

} // namespace quorvane::ui::home
