// The shell's cost on the event loop: making it and painting its first frame at each layout, and
// following a change of section (the state notifies, the content area makes the new screen, the window
// repaints).

#include "core/state/app_state.h"
#include "platform/clipboard.h"
#include "platform/qt_http_transport.h"
#include "platform/qt_timers.h"
#include "platform/standard_folders.h"
#include "platform/url_opener.h"
#include "ui/features/shell/main_shell.h"
#include "ui/navigation/page_stack.h"
#include "ui/overlays/overlay_host.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <QCoroTask>

#include <benchmark/benchmark.h>

namespace {

using namespace quorvane;

// Preferences in a folder of their own that goes with the benchmark.
class TemporaryFolders final : public platform::StandardFolders {
public:
    QString appData() const override { return sub(QStringLiteral("data")); }
    QString cache() const override { return sub(QStringLiteral("cache")); }
    QString temporary() const override { return sub(QStringLiteral("tmp")); }

private:
    QString sub(const QString &name) const {
        QDir(_root.path()).mkpath(name);
        return QDir(_root.path()).filePath(name);
    }
    QTemporaryDir _root;
};

class NoUrlOpener final : public platform::UrlOpener {
public:
    bool open(const QUrl &) override { return false; }
};

class MemoryClipboard final : public platform::Clipboard {
public:
    void setText(const QString &text) override { _text = text; }
    QString text() const override { return _text; }

private:
    QString _text;
};

// The state over the demo stories (nothing listens on the discard port: the refresh fails at once).
struct Setup {
    platform::QtTimers timers;
    std::unique_ptr<AppState> state;
    // One picture loader for the whole run, as the program has: its cache outlives the windows.
    ui::ImageLoader images{std::make_unique<platform::QtHttpTransport>()};
    ui::UiContext context{AppTheme::light(), AppLanguage::English};

    Setup() {
        platform::Platform platform;
        platform.newHttpClient = [] { return std::make_unique<platform::QtHttpTransport>(); };
        platform.clock = std::make_shared<platform::SystemClock>();
        platform.folders = std::make_shared<TemporaryFolders>();
        platform.urlOpener = std::make_shared<NoUrlOpener>();
        platform.clipboard = std::make_shared<MemoryClipboard>();
        const ServiceSettings settings{QStringLiteral("http://127.0.0.1:9")};
        state = QCoro::waitFor(AppState::load(platform, settings));
        while (state->contentLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        state->setLanguage(AppLanguage::English);
        while (state->contentLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        context.setAnimationsEnabled(false);
    }

    ui::ScreenServices services() {
        return {state.get(), &context, images, &timers, {}};
    }
};

Setup &setup() {
    static Setup instance;
    return instance;
}

// A window as the program has it: the page stack with the shell, the overlay over it.
struct ShellWindow {
    QWidget window;
    ui::PageStack *pages;
    ui::MainShell *shell;
    std::unique_ptr<ui::OverlayHost> overlays;

    explicit ShellWindow(int width) {
        Setup &s = setup();
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        pages = new ui::PageStack(&s.context);
        layout->addWidget(pages);
        overlays = std::make_unique<ui::OverlayHost>(&s.context, &s.timers, &window);
        shell = new ui::MainShell(s.services());
        (void)pages->push(shell);
        window.resize(width, 900);
        window.show();
    }
};

void paint(QWidget &window, QImage &frame) {
    window.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
}

void BM_ShellFirstFrame(benchmark::State &state) {
    const int width = int(state.range(0));
    QImage frame(QSize(width, 900), QImage::Format_ARGB32_Premultiplied);
    setup().state->goHome();
    for (auto _ : state) {
        ShellWindow shell(width);
        QCoreApplication::processEvents();
        paint(shell.window, frame);
    }
}
BENCHMARK(BM_ShellFirstFrame)->Arg(390)->Arg(1280)->Arg(1440)->Unit(benchmark::kMillisecond);

void BM_SectionChange(benchmark::State &state) {
    const int width = int(state.range(0));
    QImage frame(QSize(width, 900), QImage::Format_ARGB32_Premultiplied);
    ShellWindow shell(width);
    QCoreApplication::processEvents();
    int section = 0;
    for (auto _ : state) {
        section = (section + 1) % 5;
        setup().state->setSection(section);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        paint(shell.window, frame);
    }
    setup().state->goHome();
}
BENCHMARK(BM_SectionChange)->Arg(390)->Arg(1440)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
