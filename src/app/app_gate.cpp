#include "app/app_gate.h"

#include "app/cross_fade.h"
#include "app/push_banner.h"
#include "core/state/app_state.h"
#include "ui/features/shell/main_shell.h"
#include "ui/features/shell/section_screens.h"
#include "ui/features/splash/splash_screen.h"
#include "ui/ui_context.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quorvane::app {

AppGate::AppGate(ui::ScreenServices services, QWidget *parent, std::optional<QFuture<QImage>> splashPicture)
    : QWidget(parent), _services(std::move(services)), _switcher(new CrossFade(this)) {
    setObjectName(QStringLiteral("appGate"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_switcher);
    _switcher->setPage(build(Page::Splash, std::move(splashPicture)), false);
    connect(_services.state, &AppState::changed, this, &AppGate::follow);
    _banner = new PushBanner(_services, this); // over whichever page is shown
}

QWidget *AppGate::currentPage() const { return _switcher->page(); }

QWidget *AppGate::build(Page page, std::optional<QFuture<QImage>> splashPicture) {
    switch (page) {
    case Page::Splash: {
        // A report that arrives after the gate is gone changes nothing.
        QPointer<AppGate> self(this);
        return new ui::SplashScreen(
            _services,
            [self] {
                if (self) {
                    self->finishSplash();
                }
            },
            std::move(splashPicture));
    }
    case Page::Onboarding:
        return ui::makeOnboardingScreen(_services);
    case Page::Shell:
        return new ui::MainShell(_services);
    }
    return nullptr;
}

void AppGate::finishSplash() {
    if (_splashFinished) {
        return;
    }
    _splashFinished = true;
    follow();
}

void AppGate::follow() {
    if (!_splashFinished) {
        return;
    }
    const Page wanted = _services.state->onboarded() ? Page::Shell : Page::Onboarding;
    if (wanted == _page) {
        return;
    }
    _page = wanted;
    _switcher->setPage(build(wanted), _services.ui->animationsEnabled());
    _banner->raise();
}

} // namespace quorvane::app
