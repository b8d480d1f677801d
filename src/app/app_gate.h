#pragma once

#include "ui/screen_services.h"

#include <QFuture>
#include <QImage>
#include <QWidget>

#include <optional>

namespace quorvane::app {

class CrossFade;
class PushBanner;

// The start gate: the splash screen at every start, then, once the splash reports that it is done, the
// main shell when onboarding is complete and the onboarding screen otherwise, following
// AppState::onboarded from then on (completing or replaying onboarding switches the page). Every switch
// cross-fades over 550 ms; a state change that keeps the same kind of page changes nothing.
class AppGate : public QWidget {
    Q_OBJECT
public:
    enum class Page { Splash, Onboarding, Shell };

    // `splashPicture`: the splash's picture as start-up began decoding it, if it did.
    explicit AppGate(ui::ScreenServices services, QWidget *parent = nullptr,
                     std::optional<QFuture<QImage>> splashPicture = std::nullopt);

    Page page() const { return _page; }
    bool splashFinished() const { return _splashFinished; }
    QWidget *currentPage() const;
    PushBanner *pushBanner() const { return _banner; }

private:
    void finishSplash();
    void follow();
    QWidget *build(Page page, std::optional<QFuture<QImage>> splashPicture = std::nullopt);

    ui::ScreenServices _services;
    CrossFade *_switcher;
    PushBanner *_banner = nullptr;
    Page _page = Page::Splash;
    bool _splashFinished = false;
};

} // namespace quorvane::app
