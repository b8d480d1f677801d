// screenshot: renders a registered screen or component gallery to a PNG, without a display.
//
//   screenshot --screen cards.hero --width 1280 --theme dark --language ar --out /tmp/shots/hero.png
//   screenshot --list

#include "screen_registry.h"
#include "shot_session.h"

#include "core/async/detach.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

using namespace quorvane;
using namespace quorvane::tools;

namespace {

struct Options {
    QString screen;
    int width = 1280;
    int height = 0; // 0: the usual window height for the width; -1: the content's height
    bool dark = false;
    AppLanguage language = AppLanguage::English;
    QString out;
    qreal scale = 1;
    int timeoutMs = 15000;
};

// Phone, desktop and wide windows are as tall as those devices' windows usually are.
int windowHeightFor(int width) {
    if (width < 760) {
        return 844;
    }
    return width < 1180 ? 900 : (width < 1440 ? 900 : 940);
}

QCoro::Task<int> shoot(Options options, const ScreenRegistry *registry) {
    const ScreenRegistry::Entry *entry = registry->find(options.screen);
    if (!entry) {
        std::fprintf(stderr, "screenshot: no screen named \"%s\" (see --list)\n", qPrintable(options.screen));
        co_return 2;
    }
    // Built before the await: g++ 12 can destroy a temporary of a conditional inside co_await twice.
    AppTheme theme = AppTheme::forBrightness(options.dark ? Brightness::Dark : Brightness::Light);
    std::unique_ptr<ShotSession> session = co_await ShotSession::open(std::move(theme), options.language);
    QWidget *screen = entry->factory(session->services());
    if (!screen) {
        std::fprintf(stderr, "screenshot: the factory of \"%s\" built nothing\n", qPrintable(options.screen));
        co_return 1;
    }
    const int height = options.height == 0 ? windowHeightFor(options.width) : std::max(0, options.height);
    session->show(screen, options.width, height);
    if (options.height < 0) {
        co_await session->growToContent();
    }
    if (!co_await session->settle(options.timeoutMs)) {
        std::fprintf(stderr, "screenshot: some pictures were still loading after %d ms\n", options.timeoutMs);
    }
    if (options.height < 0) {
        co_await session->growToContent(); // pictures that arrived may have changed heights
    }
    const QImage image = session->capture(options.scale);
    QDir().mkpath(QFileInfo(options.out).absolutePath());
    if (!image.save(options.out, "PNG")) {
        std::fprintf(stderr, "screenshot: could not write %s\n", qPrintable(options.out));
        co_return 1;
    }
    std::printf("%s: %s, %d px, %s, %s, %dx%d\n", qPrintable(options.out), qPrintable(options.screen), options.width,
                options.dark ? "dark" : "light", qPrintable(options.language.code()), image.width(), image.height());
    co_return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a screen or component gallery of the reader to a PNG."));
    parser.addHelpOption();
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("Lists the screens and galleries."));
    const QCommandLineOption screenOption(QStringLiteral("screen"), QStringLiteral("What to render (see --list)."),
                                          QStringLiteral("name"));
    const QCommandLineOption widthOption(QStringLiteral("width"), QStringLiteral("Window width: 390, 1280, 1440, …"),
                                         QStringLiteral("pixels"), QStringLiteral("1280"));
    const QCommandLineOption heightOption(
        QStringLiteral("height"), QStringLiteral("Window height, or \"full\" for the content's height (default: by width)."),
        QStringLiteral("pixels"));
    const QCommandLineOption themeOption(QStringLiteral("theme"), QStringLiteral("light or dark."), QStringLiteral("theme"),
                                         QStringLiteral("light"));
    const QCommandLineOption languageOption(QStringLiteral("language"), QStringLiteral("Interface language code (en, zh-CN, ar, …)."),
                                            QStringLiteral("code"), QStringLiteral("en"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The PNG to write."), QStringLiteral("file"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Device pixels per logical pixel."),
                                         QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"), QStringLiteral("Longest wait for pictures, in ms."),
                                           QStringLiteral("ms"), QStringLiteral("15000"));
    parser.addOptions({listOption, screenOption, widthOption, heightOption, themeOption, languageOption, outOption,
                       scaleOption, timeoutOption});
    parser.process(app);

    static ScreenRegistry registry;
    registerScreens(registry);
    if (parser.isSet(listOption)) {
        for (const ScreenRegistry::Entry &entry : registry.entries()) {
            std::printf("%-24s %s\n", qPrintable(entry.name), qPrintable(entry.description));
        }
        return 0;
    }
    const QString theme = parser.value(themeOption);
    if (!parser.isSet(screenOption) || !parser.isSet(outOption) || (theme != u"light" && theme != u"dark")) {
        std::fprintf(stderr, "screenshot: --screen and --out are required, --theme is light or dark\n");
        return 2;
    }
    Options options;
    options.screen = parser.value(screenOption);
    options.width = std::max(200, parser.value(widthOption).toInt());
    if (parser.isSet(heightOption)) {
        options.height = parser.value(heightOption) == u"full" ? -1 : std::max(1, parser.value(heightOption).toInt());
    }
    options.dark = theme == u"dark";
    options.language = AppLanguage::fromCode(QStringView(parser.value(languageOption)));
    options.out = parser.value(outOption);
    options.scale = std::clamp(parser.value(scaleOption).toDouble(), 1.0, 4.0);
    options.timeoutMs = std::max(0, parser.value(timeoutOption).toInt());

    QTimer::singleShot(0, &app, [options] {
        detach(
            [](Options options) -> QCoro::Task<> { QCoreApplication::exit(co_await shoot(options, &registry)); }(options),
            QStringLiteral("Taking a screenshot"));
    });
    return app.exec();
}
