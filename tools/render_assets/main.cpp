// render_assets: renders one SVG picture to a PNG or JPEG of a given size, without a display. The
// build runs it for every packaged picture.
//
//   render_assets <in.svg> <out.png|out.jpg> <width> <height> [jpeg quality, default 90]
//
// Pictures are drawn with shapes, gradients and transforms only (no text, filters or masks). The SVG's
// view box must have the aspect ratio of the output (within half a percent), so a picture is
// never stretched. Any warning of the SVG renderer (an element or attribute it does not draw) fails the
// run: a picture that would render differently from its source must not reach the package.

#include "svg_picture.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

bool g_svgWarned = false;
QtMessageHandler g_previousHandler = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type != QtDebugMsg && type != QtInfoMsg && QByteArrayView(context.category).startsWith("qt.svg")) {
        g_svgWarned = true;
    }
    if (g_previousHandler) {
        g_previousHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char *argv[]) {
    // Only painting on an image: no display and no platform plug-in. A picture that asks for text would
    // need the font database, which stops the tool; packaged pictures hold no text.
    QCoreApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() < 5 || args.size() > 6) {
        std::fprintf(stderr, "usage: render_assets <in.svg> <out.png|out.jpg> <width> <height> [jpeg quality]\n");
        return 2;
    }
    bool widthOk = false, heightOk = false, qualityOk = true;
    const QString source = args[1];
    const QString target = args[2];
    const QSize size(args[3].toInt(&widthOk), args[4].toInt(&heightOk));
    const int quality = args.size() == 6 ? args[5].toInt(&qualityOk) : 90;
    if (!widthOk || !heightOk || !qualityOk) {
        std::fprintf(stderr, "render_assets: width, height and quality are whole numbers\n");
        return 2;
    }

    QString error;
    g_previousHandler = qInstallMessageHandler(onMessage);
    const QImage image = quorvane::tools::renderSvg(source, size, &error);
    qInstallMessageHandler(g_previousHandler);
    if (image.isNull()) {
        std::fprintf(stderr, "render_assets: %s\n", qPrintable(error));
        return 1;
    }
    if (g_svgWarned) {
        std::fprintf(stderr, "render_assets: %s: the SVG renderer warned (see above)\n", qPrintable(source));
        return 1;
    }
    error = quorvane::tools::savePicture(image, target, quality);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "render_assets: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
