// The cost of the home screen's answer to a change of the state with a full feed page (100 stories):
// the change's notification, the screen reading the state again and updating its parts, and (in the
// "Frame" cases) the layout and painting of the window that follows. A frame lasts 16 ms.

#include "fake_back_end.h"
#include "fake_platform.h"
#include "fake_timers.h"
#include "run_task.h"

#include "core/state/app_state.h"
#include "platform/qt_http_transport.h"
#include "ui/features/home/home_screen.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

const QStringList kCategories{"world", "china", "business", "tech", "culture", "sports", "travel", "life", "health"};
const QStringList kPictures{"ai.jpg",    "books.jpg", "business.jpg", "city.jpg",  "culture.jpg", "globe.jpg",
                            "hiking.jpg", "lake.jpg", "mountains.jpg", "ocean.jpg", "skyline.jpg", "space.jpg",
                            "sports.jpg", "train.jpg", "travel.jpg"};

QJsonArray hundredStories(const QDateTime &now) {
    QJsonArray items;
    for (int i = 0; i < 100; ++i) {
        items.append(QJsonObject{
            {"id", QString("story-%1").arg(i)},
            {"title", QString("Headline number %1 about the way the world is changing this week").arg(i)},
            {"summary", "A one-sentence summary of what happened, where it happened and why it matters to readers."},
            {"category", kCategories[i % kCategories.size()]},
            {"image", kPictures[i % kPictures.size()]},
            {"publishedAt", now.addSecs(-((i * 7919) % 345600)).toUTC().toString(Qt::ISODateWithMs)},
            {"source", QString("Source %1").arg(i % 9)},
            {"views", (i * 104729) % 20000},
            {"featured", i % 31 == 0},
            {"breaking", i % 45 == 7}});
    }
    return items;
}

// The state over a fake back end serving the 100 stories, and a home screen in a shown window.
struct Home {
    FakeBackEnd backEnd;
    FakePlatform fakes;
    ManualTimers timers;
    std::unique_ptr<AppState> state;
    ui::UiContext context{AppTheme::light(), AppLanguage::English};
    QWidget window;
    ui::HomeScreen *screen = nullptr;

    explicit Home(QSize size) {
        backEnd.on("GET", "/api/v1/feed",
                   FakeBackEnd::envelopeReply(QJsonObject{{"items", hundredStories(fakes.clock->now())}}));
        state = runTask(AppState::load(fakes.platform(), ServiceSettings{backEnd.baseAddress()}));
        while (state->contentLoading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        state->setLanguage(AppLanguage::English);
        context.setAnimationsEnabled(false);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        screen = new ui::HomeScreen(ui::ScreenServices{state.get(), &context,
                                                       ui::ImageLoader(std::make_unique<platform::QtHttpTransport>()),
                                                       &timers, [](const NewsArticle &) {}},
                                    &window);
        column->addWidget(screen);
        window.resize(size);
        window.show();
        settle();
    }

    // Lets layouts, deferred deletions and picture decodes run out.
    static void settle() {
        for (int i = 0; i < 300; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // One frame: pending layouts, then the window painted.
    void frame(QImage *target) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPainter painter(target);
        window.render(&painter);
    }
};

enum class Change { None, Unrelated, Sort, Category };

void run(benchmark::State &bench, Change change, bool withFrame) {
    Home home(QSize(int(bench.range(0)), 900));
    QImage target(home.window.size(), QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    // One round of each change first, so that every picture in view is decoded and cached.
    home.state->setMostRead(true);
    home.state->setMostRead(false);
    home.state->selectCategory(NewsCategory::World);
    home.state->selectCategory(NewsCategory::Top);
    Home::settle();
    for (auto _ : bench) {
        flip = !flip;
        switch (change) {
        case Change::None:
            break;
        case Change::Unrelated: // a change the home screen does not show (and the state does not save)
            home.state->setQuery(flip ? QStringLiteral("climate") : QString());
            break;
        case Change::Sort:
            home.state->setMostRead(flip);
            break;
        case Change::Category:
            home.state->selectCategory(flip ? NewsCategory::World : NewsCategory::Top);
            break;
        }
        if (withFrame) {
            home.frame(&target);
        }
        bench.PauseTiming();
        Home::settle();
        bench.ResumeTiming();
    }
}

void BM_HomeRefresh_UnrelatedChange(benchmark::State &bench) { run(bench, Change::Unrelated, false); }
void BM_HomeRefresh_Sort(benchmark::State &bench) { run(bench, Change::Sort, false); }
void BM_HomeRefresh_Category(benchmark::State &bench) { run(bench, Change::Category, false); }
// For comparison: a frame painted with no change at all.
void BM_HomeFrame_NoChange(benchmark::State &bench) { run(bench, Change::None, true); }
void BM_HomeFrame_UnrelatedChange(benchmark::State &bench) { run(bench, Change::Unrelated, true); }
void BM_HomeFrame_Sort(benchmark::State &bench) { run(bench, Change::Sort, true); }
void BM_HomeFrame_Category(benchmark::State &bench) { run(bench, Change::Category, true); }

// Window widths: the mobile layout and the two desktop ones.
#define HOME_WIDTHS ->Arg(390)->Arg(1280)->Arg(1440)->Unit(benchmark::kMillisecond)->Iterations(60)
BENCHMARK(BM_HomeRefresh_UnrelatedChange) HOME_WIDTHS;
BENCHMARK(BM_HomeRefresh_Sort) HOME_WIDTHS;
BENCHMARK(BM_HomeRefresh_Category) HOME_WIDTHS;
BENCHMARK(BM_HomeFrame_NoChange) HOME_WIDTHS;
BENCHMARK(BM_HomeFrame_UnrelatedChange) HOME_WIDTHS;
BENCHMARK(BM_HomeFrame_Sort) HOME_WIDTHS;
BENCHMARK(BM_HomeFrame_Category) HOME_WIDTHS;

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
