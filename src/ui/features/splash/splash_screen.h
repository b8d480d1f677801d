#pragma once

#include "platform/timers.h"
#include "ui/screen_services.h"

#include <QFuture>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace quorvane::ui {

// The first screen of every start: the word mark fading in and settling from a little below, a short
// progress bar, the motto and a footer on a light sky over the mountains. It reads no application
// state and takes no input; `onFinished` runs once, 1700 ms after the splash was created (through the
// services' timers), unless the splash is gone by then.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{1700};
    static constexpr std::chrono::milliseconds kEntranceDuration{1100};
    static constexpr std::chrono::milliseconds kProgressDuration{1350};
    // Narrower windows show the compact word mark.
    static constexpr int kCompactBelowWidth = 700;

    // `picture` is the mountains layer that start-up began making early (splash_picture::start); without
    // one the splash asks for its own once it knows its size, and again when its size changes. The layer
    // lives as long as the splash and no longer.
    SplashScreen(const ScreenServices &services, std::function<void()> onFinished,
                 std::optional<QFuture<QImage>> picture = std::nullopt, QWidget *parent = nullptr);
    ~SplashScreen() override;

    bool isCompact() const { return width() < kCompactBelowWidth; }
    // Whether the mountains picture has arrived.
    bool hasPicture() const { return !_layer.isNull(); }
    // The size of the mountains layer held, in device pixels.
    QSize pictureSize() const { return _layer.size(); }
    // The entrance's opacity (0 … 1), its downward offset (18 … 0 px) and the progress bar (0 … 1).
    qreal fade() const;
    qreal slide() const;
    qreal progress() const;

    // The footer line: year, maker and the product's web address.
    static QString footerText();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Waits for a layer on its way and takes it.
    void receive(QFuture<QImage> layer);

    UiContext *_context;
    // The mark is drawn as on a light page whatever the theme: the sky behind it is always light.
    std::unique_ptr<UiContext> _markContext;
    QVariantAnimation *_controller;
    QVariantAnimation *_progress;
    std::unique_ptr<platform::TimerHandle> _finishTimer;
    QImage _layer;           // the mountains, made for the window's size (device pixels)
    bool _layerPending = false;
    QSize _requested;        // the size last asked for, so that a failed picture is not asked for again
};

} // namespace quorvane::ui
