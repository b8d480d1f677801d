// The shell, the splash screen and the choosers for the screenshot tool.

#include "screen_registry.h"

#include "app/push_banner.h"
#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/shell/main_shell.h"
#include "ui/features/shell/notifications_dialog.h"
#include "ui/features/splash/splash_screen.h"
#include "ui/widgets/pickers/info_dialog.h"
#include "ui/widgets/pickers/language_picker.h"
#include "ui/widgets/pickers/text_size_picker.h"
#include "ui/widgets/pickers/theme_picker.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QTimer>

namespace quorvane::tools {

namespace {

using Opener = QCoro::Task<> (*)(ui::ScreenServices, QPointer<QWidget>);

// The shell on the home section with `open` shown over it once it stands in the window.
QWidget *shellWith(ui::ScreenServices &services, Opener open) {
    auto *shell = new ui::MainShell(services);
    const ui::ScreenServices copy = services;
    QTimer::singleShot(0, shell, [shell, copy, open] { detach(open(copy, shell), QStringLiteral("Screenshot panel")); });
    return shell;
}

QCoro::Task<> openAbout(ui::ScreenServices services, QPointer<QWidget> from) {
    const L10n l10n = services.state->l10n();
    co_await ui::showInfoDialog(services, from, l10n.t(QStringLiteral("about")), l10n.t(QStringLiteral("aboutBody")));
}

} // namespace

void registerShellScreens(ScreenRegistry &registry) {
    registry.add("shell-home", "The main shell on the home section (layout by width)",
                 [](ui::ScreenServices &s) { return new ui::MainShell(s); });
    registry.add("shell-article", "The main shell with two reader tabs, the second active",
                 [](ui::ScreenServices &s) {
                     const QList<NewsArticle> trending = s.state->trending();
                     for (qsizetype i = 0; i < std::min<qsizetype>(2, trending.size()); ++i) {
                         s.state->openArticle(trending[i], true);
                     }
                     return new ui::MainShell(s);
                 });
    registry.add("shell-channels", "The main shell on the channels section, business selected",
                 [](ui::ScreenServices &s) {
                     s.state->selectCategory(NewsCategory::Business);
                     s.state->setSection(1);
                     return new ui::MainShell(s);
                 });
    registry.add("shell-notifications", "The notifications dialog over the shell",
                 [](ui::ScreenServices &s) { return shellWith(s, &ui::showNotifications); });
    registry.add("splash", "The splash screen, its entrance finished",
                 [](ui::ScreenServices &s) { return new ui::SplashScreen(s, {}); });
    registry.add("picker-language", "The language sheet over the shell",
                 [](ui::ScreenServices &s) { return shellWith(s, &ui::showLanguagePicker); });
    registry.add("picker-theme", "The theme sheet over the shell",
                 [](ui::ScreenServices &s) { return shellWith(s, &ui::showThemePicker); });
    registry.add("picker-text-size", "The text size sheet over the shell",
                 [](ui::ScreenServices &s) { return shellWith(s, &ui::showTextSizePicker); });
    registry.add("push-banner", "A push message's banner over the shell (the first story's title and summary)",
                 [](ui::ScreenServices &s) {
                     auto *page = new QWidget;
                     auto *layout = new QVBoxLayout(page);
                     layout->setContentsMargins(0, 0, 0, 0);
                     layout->addWidget(new ui::MainShell(s));
                     const NewsArticle story = s.state->headlines().first();
                     const ArticleText &text = story.textFor(s.state->language());
                     s.state->pushService()._handleMessage(PushMessage{text.title(), text.summary(), {}});
                     new app::PushBanner(s, page);
                     return page;
                 });
    registry.add("info-dialog", "The info dialog (about) over the shell",
                 [](ui::ScreenServices &s) { return shellWith(s, &openAbout); });
}

} // namespace quorvane::tools
