// theme_sample: renders the theme's sample panel for one language and mode to a PNG, without a display.
//
//   theme_sample --language ar --mode dark --out /tmp/theme-shots/ar-dark.png [--width 720] [--scale 1]

#include "core/models/app_language.h"
#include "core/theme/app_theme.h"
#include "sample_panel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QLayout>

#include <cstdio>

using namespace quorvane;

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the theme's sample panel to a PNG."));
    parser.addHelpOption();
    const QCommandLineOption languageOption(QStringLiteral("language"), QStringLiteral("Interface language code (en, zh-CN, ar, …)."),
                                            QStringLiteral("code"), QStringLiteral("en"));
    const QCommandLineOption modeOption(QStringLiteral("mode"), QStringLiteral("light or dark."), QStringLiteral("mode"),
                                        QStringLiteral("light"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The PNG to write."), QStringLiteral("file"));
    const QCommandLineOption widthOption(QStringLiteral("width"), QStringLiteral("Panel width in logical pixels."),
                                         QStringLiteral("pixels"), QStringLiteral("720"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Device pixels per logical pixel."),
                                         QStringLiteral("factor"), QStringLiteral("1"));
    parser.addOptions({languageOption, modeOption, outOption, widthOption, scaleOption});
    parser.process(app);

    const QString mode = parser.value(modeOption);
    if (!parser.isSet(outOption) || (mode != u"light" && mode != u"dark")) {
        std::fprintf(stderr, "theme_sample: --out is required and --mode is light or dark\n");
        return 2;
    }
    const AppLanguage language = AppLanguage::fromCode(QStringView(parser.value(languageOption)));
    const AppTheme theme = mode == u"dark" ? AppTheme::dark() : AppTheme::light();
    const int width = std::max(320, parser.value(widthOption).toInt());
    const qreal scale = std::clamp(parser.value(scaleOption).toDouble(), 1.0, 4.0);

    tools::SamplePanel panel(theme, language);
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    panel.show();
    panel.resize(width, panel.layout()->totalHeightForWidth(width));
    panel.layout()->activate();

    QImage image(panel.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(theme.colors().pageBackground);
    panel.render(&image);
    if (!image.save(parser.value(outOption), "PNG")) {
        std::fprintf(stderr, "theme_sample: could not write %s\n", qPrintable(parser.value(outOption)));
        return 1;
    }
    std::printf("%s: %s, %s, %dx%d\n", qPrintable(parser.value(outOption)), qPrintable(language.code()), qPrintable(mode),
                image.width(), image.height());
    return 0;
}
