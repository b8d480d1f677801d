#pragma once

#include "ui/screen_services.h"

#include <QWidget>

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

    explicit AppGate(ui::ScreenServices services, QWidget *parent = nullptr);

    Page page() const { return _page; }
    bool splashFinished() const { return _splashFinished; }
    QWidget *currentPage() const;
    PushBanner *pushBanner() const { return _banner; }

private:
    void finishSplash();
    void follow();
    QWidget *build(Page page);

    ui::ScreenServices _services;
    CrossFade *_switcher;
    PushBanner *_banner = nullptr;
    Page _page = Page::Splash;
    bool _splashFinished = false;
};

} // namespace quorvane::app
