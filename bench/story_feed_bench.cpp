// Painting one screenful (1280 × 900) of a 100-story feed of grid cards through the painted path: the
// card painter on its own, warm (paragraphs laid out and pictures scaled on an earlier paint) and cold
// (the first paint of stories not seen before), and the painted list view scrolled to a new place on
// every run.

#include "core/data/demo_articles.h"
#include "platform/qt_http_transport.h"
#include "ui/ui_context.h"
#include "ui/widgets/cards/story_card.h"
#include "ui/widgets/cards/story_list_view.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

using namespace quorvane;
using namespace quorvane::ui;

namespace {

constexpr QSize kScreen(1280, 900);
constexpr int kColumns = 4;
constexpr int kCellHeight = 330;
constexpr int kSpacing = 16;
constexpr int kMargin = 20;
const StoryCardLook kLook{true, std::nullopt, true, true};

QList<NewsArticle> hundredStories() {
    const QList<NewsArticle> &demo = demoArticles();
    QList<NewsArticle> feed;
    while (feed.size() < 100) {
        feed.append(demo.at(feed.size() % demo.size()));
    }
    return feed;
}

QRectF cellAt(int line, int column) {
    const qreal width = (kScreen.width() - 2 * kMargin - (kColumns - 1) * kSpacing) / qreal(kColumns);
    return {kMargin + column * (width + kSpacing), qreal(kMargin + line * (kCellHeight + kSpacing)), width,
            qreal(kCellHeight)};
}

struct Feed {
    UiContext context{AppTheme::light(), AppLanguage::English};
    ImageLoader images{std::make_unique<platform::QtHttpTransport>()};
    std::shared_ptr<ScaledPictureCache> scaled = std::make_shared<ScaledPictureCache>(kScaledPictureCacheBytes);
    StoryPictures pictures{images, scaled};
    QList<NewsArticle> stories = hundredStories();

    Feed() {
        context.setAnimationsEnabled(false);
        // Every picture decoded, at the size the cells show it, before measuring: loading is not painting.
        const StoryCardPainter painter(CardEnvironment{&context, nullptr, &pictures}, kLook);
        QImage scratch(cellAt(0, 0).size().toSize(), QImage::Format_ARGB32_Premultiplied);
        QElapsedTimer waited;
        waited.start();
        do {
            for (const NewsArticle &story : stories) {
                QPainter p(&scratch);
                painter.paint(&p, QRectF(QPointF(0, 0), cellAt(0, 0).size()), story, CardState{});
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        } while ((pictures.isLoading() || StoryPictures::loadsInFlight() > 0) && waited.elapsed() < 20000);
    }

    CardEnvironment environment(StoryPictures *with) { return {&context, nullptr, with}; }
};

Feed &feed() {
    static Feed shared;
    return shared;
}

// The cards of one screenful starting at story `first`, as the grid places them.
void paintScreenful(const StoryPainter &painter, QImage &frame, int first) {
    frame.fill(feed().context.theme().colors().pageBackground);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    const int lines = (kScreen.height() + kCellHeight + kSpacing - 1) / (kCellHeight + kSpacing);
    int painted = 0;
    for (int line = 0; line < lines; ++line) {
        for (int column = 0; column < kColumns; ++column) {
            const int index = (first + line * kColumns + column) % int(feed().stories.size());
            painter.paint(&p, cellAt(line, column), feed().stories.at(index), CardState{});
            ++painted;
        }
    }
    benchmark::DoNotOptimize(painted);
}

void BM_ScreenfulOfCards_Warm(benchmark::State &state) {
    StoryCardPainter painter(feed().environment(&feed().pictures), kLook);
    QImage frame(kScreen, QImage::Format_ARGB32_Premultiplied);
    paintScreenful(painter, frame, 0);
    for (auto _ : state) {
        paintScreenful(painter, frame, 0);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["cards"] = kColumns * ((kScreen.height() + kCellHeight + kSpacing - 1) / (kCellHeight + kSpacing));
}
BENCHMARK(BM_ScreenfulOfCards_Warm)->Unit(benchmark::kMillisecond);

// A fresh painter and picture scaler each run: every paragraph laid out, every picture scaled anew.
void BM_ScreenfulOfCards_Cold(benchmark::State &state) {
    QImage frame(kScreen, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        StoryPictures pictures(feed().images, std::make_shared<ScaledPictureCache>(kScaledPictureCacheBytes));
        StoryCardPainter painter(feed().environment(&pictures), kLook);
        paintScreenful(painter, frame, 0);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ScreenfulOfCards_Cold)->Unit(benchmark::kMillisecond);

// The painted list holding all 100 stories, scrolled by a screenful each run and drawn.
void BM_ListViewScreenful(benchmark::State &state) {
    ScreenServices services{nullptr, &feed().context, feed().images, nullptr, {}, feed().scaled};
    StoryListView view(services, [](CardEnvironment env) { return std::make_unique<StoryCardPainter>(env, kLook); });
    view.setStories(feed().stories);
    view.showAsGrid(kColumns, kCellHeight, kSpacing);
    view.resize(kScreen);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QCoreApplication::processEvents();
    view.doItemsLayout();
    QImage frame(kScreen, QImage::Format_ARGB32_Premultiplied);
    QScrollBar *scroll = view.verticalScrollBar();
    // Through the list until every picture has loaded and every story's paragraphs are laid out.
    QElapsedTimer waited;
    waited.start();
    do {
        for (int y = 0; y <= scroll->maximum(); y += kScreen.height() / 2) {
            scroll->setValue(y);
            view.render(&frame);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while ((!view.picturesSettled() || StoryPictures::loadsInFlight() > 0) && waited.elapsed() < 20000);
    int y = 0;
    for (auto _ : state) {
        y = (y + kScreen.height()) % std::max(1, scroll->maximum());
        scroll->setValue(y);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["stories"] = double(view.stories().size());
}
BENCHMARK(BM_ListViewScreenful)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
