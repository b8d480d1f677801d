// Opening a story of many paragraphs in the reading view: the time to the first frame (building the
// screen, laying it out and painting the window once), and, while the rest of the text is added in the
// background, the longest single turn of the event loop (a frame lasts 16 ms).

#include "fake_back_end.h"
#include "fake_platform.h"
#include "fake_timers.h"
#include "run_task.h"

#include "core/state/app_state.h"
#include "platform/qt_http_transport.h"
#include "ui/features/article/article_body.h"
#include "ui/features/article/article_screen.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

NewsArticle longStory(int paragraphs) {
    QStringList texts;
    for (int i = 0; i < paragraphs; ++i) {
        texts.append(QStringLiteral("Paragraph %1: the committee met again on Tuesday in Geneva and agreed on the "
                                    "next steps, which the delegates will take home to their capitals.")
                         .arg(i));
    }
    ArticleTexts byLanguage;
    byLanguage.insert(QStringLiteral("en"), ArticleText({.title = QStringLiteral("A very long story"),
                                                         .summary = QStringLiteral("Summary"),
                                                         .paragraphs = texts}));
    return NewsArticle({.id = QStringLiteral("long"),
                        .category = NewsCategory::World,
                        .publishedAt = QDateTime(QDate(2026, 3, 14), QTime(8, 0)),
                        .source = QStringLiteral("Wire"),
                        .texts = byLanguage});
}

struct Reader {
    FakeBackEnd backEnd;
    FakePlatform fakes;
    ManualTimers timers;
    std::unique_ptr<AppState> state;
    ui::UiContext context{AppTheme::light(), AppLanguage::English};
    QWidget window;
    QImage frame{QSize(1440, 940), QImage::Format_ARGB32_Premultiplied};

    Reader() {
        backEnd.on("GET", "/api/v1/feed", FakeBackEnd::rawReply("{}", 500));
        state = runTask(AppState::load(fakes.platform(), ServiceSettings{backEnd.baseAddress()}));
        while (state->contentLoading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        context.setAnimationsEnabled(false);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        window.resize(frame.size());
        window.show();
    }

    ui::ArticleScreen *open(const NewsArticle &story) {
        auto *screen = new ui::ArticleScreen(
            ui::ScreenServices{state.get(), &context, ui::ImageLoader(std::make_unique<platform::QtHttpTransport>()),
                               &timers, [](const NewsArticle &) {}},
            story, {}, &window);
        window.layout()->addWidget(screen);
        window.layout()->activate();
        window.render(&frame);
        return screen;
    }
};

// Made on first use and ended in main() while the application still exists: its widgets cannot outlive it.
std::unique_ptr<Reader> g_reader;

Reader &reader() {
    if (!g_reader) {
        g_reader = std::make_unique<Reader>();
    }
    return *g_reader;
}

void BM_LongStoryFirstFrame(benchmark::State &state) {
    Reader &r = reader();
    const NewsArticle story = longStory(int(state.range(0)));
    for (auto _ : state) {
        ui::ArticleScreen *screen = r.open(story);
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongStoryFirstFrame)->Arg(20)->Arg(20000)->Unit(benchmark::kMillisecond);

// The reader jumping to the end again and again until every paragraph is in place: the longest turn
// of the event loop, including the layout and a paint of the window after each turn.
void BM_LongStoryLongestTurn(benchmark::State &state) {
    Reader &r = reader();
    const NewsArticle story = longStory(int(state.range(0)));
    double longest = 0;
    double total = 0;
    for (auto _ : state) {
        ui::ArticleScreen *screen = r.open(story);
        auto *body = screen->findChild<ui::ArticleBody *>();
        QElapsedTimer all;
        all.start();
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        while (!body->isComplete()) {
            QElapsedTimer turn;
            turn.start();
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            r.window.layout()->activate();
            r.window.render(&r.frame);
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
        }
        total = all.nsecsElapsed() / 1e6;
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["fill_ms"] = total;
}
BENCHMARK(BM_LongStoryLongestTurn)->Arg(1000)->Arg(4000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_reader.reset();
    return 0;
}
