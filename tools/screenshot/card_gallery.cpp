// Gallery pages of the story cards, and a long feed drawn through the painted list.

#include "gallery_page.h"
#include "screen_registry.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/theme/story_colors.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/section_card.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/cards/hero_story_card.h"
#include "ui/widgets/cards/highlighted_text.h"
#include "ui/widgets/cards/related_story_card.h"
#include "ui/widgets/cards/story_card.h"
#include "ui/widgets/cards/story_list_view.h"
#include "ui/widgets/cards/story_meta.h"
#include "ui/widgets/cards/story_row.h"
#include "ui/widgets/cards/trending_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvane::tools {

namespace {

QList<NewsArticle> stories(const ui::ScreenServices &services) { return services.state->feed(); }

// The story at `index`, counting round the list (languages have fewer demo stories than others).
NewsArticle at(const QList<NewsArticle> &list, int index) {
    return list.isEmpty() ? NewsArticle() : list.at(index % list.size());
}

NewsArticle firstWhere(const QList<NewsArticle> &list, const std::function<bool(const NewsArticle &)> &test) {
    const auto found = std::find_if(list.begin(), list.end(), test);
    return found != list.end() ? *found : at(list, 0);
}

// A word of `text` to search for, in other case than written: the third word of a spaced text, two
// characters of an unspaced one.
QString queryFrom(const QString &text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString query;
    if (words.size() >= 3) {
        query = words[2];
        query.remove(QRegularExpression(QStringLiteral("\\p{P}")));
    } else {
        query = text.mid(text.size() / 3, 2);
    }
    return query.toUpper();
}

// A deep-ink panel for lines meant for pictures.
class InkPanel : public QWidget {
public:
    explicit InkPanel(QWidget *content) {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 10, 16, 10);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(brand::pictureInk));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

auto noop() {
    return [] {};
}

QWidget *heroPage(ui::ScreenServices &services) {
    auto *page = new GalleryPage(services);
    const QList<NewsArticle> list = stories(services);
    const NewsArticle loud = firstWhere(list, [](const NewsArticle &s) { return s.breaking() && s.audioAvailable(); });
    const NewsArticle quiet = firstWhere(list, [](const NewsArticle &s) { return !s.breaking() && !s.audioAvailable(); });
    page->addHeading(QStringLiteral("Hero cards: 388 high with summary (breaking, audio); 292 high without (neither)"));
    FlowGrid *grid = page->addGrid(340);
    grid->addItem(new ui::HeroStoryCard(services, loud, noop(), {388, true}));
    grid->addItem(new ui::HeroStoryCard(services, quiet, noop(), {292, false}));
    page->addHeading(QStringLiteral("Exactly 330 high"));
    page->addWidget(new ui::HeroStoryCard(services, at(list, 2), noop(), {330, true}));
    return page->scrollable();
}

QWidget *storyCardPage(ui::ScreenServices &services) {
    auto *page = new GalleryPage(services);
    const QList<NewsArticle> list = stories(services);
    page->addHeading(QStringLiteral("Story cards in a list: full, compact, compact without summary"));
    FlowGrid *listGrid = page->addGrid(260);
    listGrid->addItem(new ui::StoryCard(services, at(list, 0), noop(), {true, std::nullopt, false, false}));
    listGrid->addItem(new ui::StoryCard(services, at(list, 1), noop(), {true, std::nullopt, true, false}));
    listGrid->addItem(new ui::StoryCard(services, at(list, 2), noop(), {false, std::nullopt, true, false}));

    page->addHeading(QStringLiteral("In grid cells 300, 252 and 200 high (compact); offline; picture 166 high"));
    FlowGrid *cells = page->addGrid(220);
    for (const int height : {300, 252, 200}) {
        auto *card = new ui::StoryCard(services, at(list, 3 + height % 7), noop(), {true, std::nullopt, true, true});
        card->setFixedHeight(height);
        cells->addItem(card);
    }
    auto *offline = new ui::StoryCard(services, at(list, 4), noop(), {true, std::nullopt, false, true});
    detach(services.state->cacheCurrentArticle(at(list, 4)), QStringLiteral("Keeping an offline copy"));
    offline->setFixedHeight(360);
    cells->addItem(offline);
    auto *fixed = new ui::StoryCard(services, at(list, 5), noop(), {true, 166.0, false, true});
    fixed->setFixedHeight(340);
    cells->addItem(fixed);
    return page->scrollable();
}

QWidget *rowsPage(ui::ScreenServices &services) {
    auto *page = new GalleryPage(services);
    const QList<NewsArticle> list = stories(services);
    const QString query = queryFrom(at(list, 0).textFor(services.ui->language()).title());
    page->addHeading(QStringLiteral("Story rows; matches of \"%1\" marked; one with a trailing button").arg(query));
    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(4);
    rowsLayout->addWidget(new ui::StoryRow(services, at(list, 0), noop(), {112, true, query}));
    rowsLayout->addWidget(new ui::StoryRow(services, at(list, 1), noop(), {96, false, {}}));
    rowsLayout->addWidget(new ui::StoryRow(services, at(list, 2), noop(), {112, true, {}},
                                           new ui::SoftIconButton(services.ui, QStringLiteral("close"), [] {}, 34)));
    page->addWidget(rows);

    page->addHeading(QStringLiteral("Trending rows, ranks 1 to 5"));
    auto *trending = new QWidget;
    auto *trendingLayout = new QVBoxLayout(trending);
    trendingLayout->setContentsMargins(0, 4, 0, 4);
    trendingLayout->setSpacing(0);
    for (int rank = 0; rank < 5; ++rank) {
        trendingLayout->addWidget(new ui::TrendingRow(services, rank, at(list, rank), noop()));
    }
    FlowGrid *rail = page->addGrid(380);
    rail->addItem(new ui::SectionCard(services.ui, trending, QMargins(10, 6, 10, 6)));
    return page->scrollable();
}

QWidget *relatedPage(ui::ScreenServices &services) {
    auto *page = new GalleryPage(services);
    const QList<NewsArticle> list = stories(services);
    page->addHeading(QStringLiteral("Related story cards"));
    FlowGrid *grid = page->addGrid(228);
    for (int i = 0; i < 4; ++i) {
        grid->addItem(new ui::RelatedStoryCard(services, at(list, i), noop()));
    }
    return page->scrollable();
}

QWidget *metaPage(ui::ScreenServices &services) {
    auto *page = new GalleryPage(services);
    ui::UiContext *ui = services.ui;
    const QList<NewsArticle> list = stories(services);
    NewsArticle::Fields longSource;
    {
        const NewsArticle &base = at(list, 0);
        longSource.id = QStringLiteral("long-source");
        longSource.category = base.category();
        longSource.publishedAt = base.publishedAt();
        longSource.source = QStringLiteral("The International Consortium of Investigative Correspondents and Friends");
        longSource.texts = base.texts();
    }
    const NewsArticle longOne(longSource);
    page->addHeading(QStringLiteral("Meta lines: plain, compact, with source, long source in 260 px, light"));
    page->addWidget(new ui::StoryMeta(ui, services.state, at(list, 0), {false, false, false}));
    page->addWidget(new ui::StoryMeta(ui, services.state, at(list, 1), {false, false, true}));
    page->addWidget(new ui::StoryMeta(ui, services.state, at(list, 2), {false, true, false}));
    FlowGrid *narrow = page->addGrid(260, 24);
    narrow->addItem(new ui::StoryMeta(ui, services.state, longOne, {false, true, false}));
    narrow->addItem(new InkPanel(new ui::StoryMeta(ui, services.state, at(list, 3), {true, true, false})));

    page->addHeading(QStringLiteral("Highlighted text (two lines at most)"));
    const QString english = at(list, 4).textFor(AppLanguage::English).summary();
    const QString chinese = at(list, 4).textFor(AppLanguage::Chinese).summary();
    const QString arabic = at(list, 4).textFor(AppLanguage::Arabic).summary();
    FlowGrid *samples = page->addGrid(340, 24);
    for (const QString &text : {english, chinese, arabic}) {
        samples->addItem(new ui::HighlightedText(ui, TextRole::BodyMedium, text, queryFrom(text), 2));
    }
    return page->scrollable();
}

// A long feed in the painted list: as many grid columns as the width holds.
class FeedDemo : public QWidget {
public:
    explicit FeedDemo(ui::ScreenServices &services) {
        QList<NewsArticle> feed;
        const QList<NewsArticle> source = stories(services);
        while (!source.isEmpty() && feed.size() < 100) {
            feed.append(source.value(int(feed.size() % source.size())));
        }
        _list = new ui::StoryListView(services, [](ui::CardEnvironment env) {
            return std::make_unique<ui::StoryCardPainter>(env, ui::StoryCardLook{true, std::nullopt, true, true});
        });
        _list->setStories(feed);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 20, 20, 0);
        layout->addWidget(_list);
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QWidget::resizeEvent(event);
        const int columns = std::clamp((width() - 40 + 16) / (260 + 16), 1, 5);
        _list->showAsGrid(columns, columns == 1 ? 360 : 330, 16);
    }

private:
    ui::StoryListView *_list;
};

} // namespace

void registerCardGalleries(ScreenRegistry &registry) {
    registry.add(QStringLiteral("cards.hero"), QStringLiteral("Hero story cards"), heroPage);
    registry.add(QStringLiteral("cards.story"), QStringLiteral("Grid story cards in lists and cells"), storyCardPage);
    registry.add(QStringLiteral("cards.rows"), QStringLiteral("Story rows and trending rows"), rowsPage);
    registry.add(QStringLiteral("cards.related"), QStringLiteral("Related story cards"), relatedPage);
    registry.add(QStringLiteral("cards.meta"), QStringLiteral("Meta lines and highlighted text"), metaPage);
    registry.add(QStringLiteral("cards.feed"), QStringLiteral("A 100-story feed in the painted list"),
                 [](ui::ScreenServices &services) { return new FeedDemo(services); });
}

} // namespace quorvane::tools
