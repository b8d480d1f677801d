// The reading view and the keyword page, over the demo story "global-governance".

#include "screen_registry.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/article/article_screen.h"
#include "ui/features/article/article_toolbar.h"
#include "ui/features/keyword/keyword_screen.h"

#include <QScrollArea>
#include <QTimer>

namespace quorvane::tools {

namespace {

NewsArticle demoStory(const ui::ScreenServices &services) {
    const auto story = services.state->repository().byId(QStringLiteral("global-governance"));
    return story ? *story : services.state->feed().value(0);
}

// The reading view at its whole length: as tall as the story needs at the width, so nothing scrolls
// (for --height full).
class FullLengthArticle : public QWidget {
public:
    // No layout of its own: a parent layout asks a widget's layout, not the widget, for its height.
    explicit FullLengthArticle(ui::ArticleScreen *screen) : _screen(screen) {
        screen->setParent(this);
        screen->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const int toolbar = _screen->findChild<ui::ArticleToolbar *>()->sizeHint().height() + 3;
        return toolbar + _screen->scrollArea()->widget()->heightForWidth(width);
    }

protected:
    void resizeEvent(QResizeEvent *) override { _screen->setGeometry(rect()); }

private:
    ui::ArticleScreen *_screen;
};

QString keywordFor(AppLanguage language) {
    if (language == AppLanguage::Chinese) {
        return QStringLiteral("中国");
    }
    return language == AppLanguage::Arabic ? QStringLiteral("بكين") : QStringLiteral("China");
}

} // namespace

void registerReadingScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("article"), QStringLiteral("The reading view as a page of its own"),
                 [](ui::ScreenServices &s) { return new ui::ArticleScreen(s, demoStory(s)); });
    registry.add(QStringLiteral("article.full"), QStringLiteral("The reading view at its whole length (use --height full)"),
                 [](ui::ScreenServices &s) { return new FullLengthArticle(new ui::ArticleScreen(s, demoStory(s))); });
    registry.add(QStringLiteral("article.embedded"), QStringLiteral("The reading view inside the shell, with its breadcrumb"),
                 [](ui::ScreenServices &s) {
                     return new ui::ArticleScreen(s, demoStory(s), {.embedded = true, .onBack = [] {}});
                 });
    registry.add(QStringLiteral("article.share"), QStringLiteral("The reading view with its share sheet open"),
                 [](ui::ScreenServices &s) {
                     auto *screen = new ui::ArticleScreen(s, demoStory(s));
                     QTimer::singleShot(0, screen, [screen] { detach(screen->share(), QStringLiteral("share sheet")); });
                     return screen;
                 });
    registry.add(QStringLiteral("keyword"), QStringLiteral("The keyword page (China, 中国, بكين by language)"),
                 [](ui::ScreenServices &s) { return new ui::KeywordScreen(s, keywordFor(s.state->language())); });
    registry.add(QStringLiteral("keyword.empty"), QStringLiteral("The keyword page of a keyword no story mentions"),
                 [](ui::ScreenServices &s) { return new ui::KeywordScreen(s, QStringLiteral("Atlantis")); });
}

} // namespace quorvane::tools
