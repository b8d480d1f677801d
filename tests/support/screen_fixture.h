#pragma once

// Everything a screen needs, over fakes: the state over a scripted back end (the feed fails unless a test
// scripts it, so the demo stories fill the reader), a UI context without animations, a window with its
// overlay host, hand-driven timers and an image loader. Link quorvane_ui to use it.

#include "fake_back_end.h"
#include "fake_platform.h"
#include "fake_timers.h"
#include "run_task.h"

#include "core/state/app_state.h"
#include "platform/qt_http_transport.h"
#include "ui/overlays/overlay_host.h"
#include "ui/screen_services.h"
#include "ui/ui_context.h"

#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace quorvane::testing {

struct ScreenFixture {
    FakeBackEnd backEnd;
    FakePlatform fakes;
    ManualTimers timers;
    std::unique_ptr<AppState> state;
    ui::UiContext context{AppTheme::light(), AppLanguage::English};
    QWidget window;
    std::unique_ptr<ui::OverlayHost> overlays;
    QList<QString> openedStories; // ids passed to openStory

    explicit ScreenFixture(AppLanguage language = AppLanguage::English, bool failFeed = true) {
        if (failFeed) {
            backEnd.on("GET", "/api/v1/feed", FakeBackEnd::rawReply("{}", 500));
        }
        state = runTask(AppState::load(fakes.platform(), ServiceSettings{backEnd.baseAddress()}));
        QTRY_VERIFY(!state->contentLoading());
        state->setLanguage(language);
        QTRY_VERIFY(!state->contentLoading());
        context.setLanguage(language);
        context.setAnimationsEnabled(false);
        // As the root view does: the window and the application both, so that painters on the shown window
        // take the direction the program gives them.
        window.setLayoutDirection(language.rtl() ? Qt::RightToLeft : Qt::LeftToRight);
        QGuiApplication::setLayoutDirection(window.layoutDirection());
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        overlays = std::make_unique<ui::OverlayHost>(&context, &timers, &window);
    }

    ~ScreenFixture() {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        // Requests a screen started (comments, reading reports) end before the state and the back end go,
        // so no coroutine is left waiting on a reply that is deleted with them.
        (void)QTest::qWaitFor([] { return platform::QtHttpTransport::requestsInFlight() == 0; }, 3000);
    }
    ScreenFixture(const ScreenFixture &) = delete;
    ScreenFixture &operator=(const ScreenFixture &) = delete;

    ui::ScreenServices services() {
        return ui::ScreenServices{
            state.get(), &context, ui::ImageLoader(std::make_unique<platform::QtHttpTransport>()), &timers,
            [this](const NewsArticle &story) { openedStories.append(story.id()); }};
    }

    // Puts a screen in the window at a size and shows it (offscreen).
    void show(QWidget *screen, QSize size = {1280, 900}) {
        window.layout()->addWidget(screen);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace quorvane::testing
