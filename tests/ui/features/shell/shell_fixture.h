#pragma once

// The main shell in a window over the screen fixture: a page stack (as the root view has) holding the
// shell, the window resized by hand.

#include "screen_fixture.h"

#include "core/async/detach.h"
#include "ui/features/shell/desktop_layout.h"
#include "ui/features/shell/main_shell.h"
#include "ui/features/shell/mobile_layout.h"
#include "ui/navigation/page_stack.h"

#include <QCoreApplication>
#include <QTest>

namespace quorvane::testing {

// Runs the posted events, deferred deletions included.
inline void flushEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct ShellFixture : ScreenFixture {
    ui::PageStack *pages = nullptr;
    ui::MainShell *shell = nullptr;

    explicit ShellFixture(int width, AppLanguage language = AppLanguage::English) : ScreenFixture(language) {
        pages = new ui::PageStack(&context);
        ui::ScreenServices base = services();
        base.openStory = {};
        shell = new ui::MainShell(base);
        detach(pages->push(shell), QStringLiteral("Shell page"));
        show(pages, QSize(width, 900));
        flushEvents();
    }

    void resize(int width) {
        window.resize(width, 900);
        flushEvents();
    }

    ui::DesktopLayout *desktop() const { return shell->desktopLayout(); }
    ui::MobileLayout *mobile() const { return shell->mobileLayout(); }

    NewsArticle story(const char *id) const { return *state->repository().byId(QString::fromLatin1(id)); }
};

} // namespace quorvane::testing
