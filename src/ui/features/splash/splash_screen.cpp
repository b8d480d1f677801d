#include "ui/features/splash/splash_screen.h"

#include "core/async/detach.h"
#include "core/theme/app_fonts.h"
#include "core/theme/shell_colors.h"
#include "ui/features/splash/splash_picture.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/brand_mark.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>
#include <QVariantAnimation>

#include <QCoroFuture>

namespace quorvane::ui {

namespace {

constexpr qreal kSlideDistance = 18;
constexpr qreal kMarkGap = 26;
constexpr QSizeF kBarSize{150, 3};
constexpr qreal kCaptionGap = 16;
constexpr qreal kFooterBottom = 28;
constexpr qreal kDiscDiameter = 330;
constexpr const char kCaption[] = "ONE NEWSROOM · ELEVEN EDITIONS";
constexpr const char kMaker[] = "Quorvane Media";

// Both lines are Latin text in every interface language.
QFont captionFont(const UiContext &ui) { return textFont(TextStyle{8.5, 800, 2.2, {}, {}}, AppLanguage::English, ui.textScale()); }
QFont footerFont(const UiContext &ui) { return textFont(TextStyle{9.5, 400, 0.4, {}, {}}, AppLanguage::English, ui.textScale()); }

QVariantAnimation *newAnimation(QObject *parent, std::chrono::milliseconds duration, const QEasingCurve &curve) {
    auto *animation = new QVariantAnimation(parent);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(curve);
    return animation;
}

} // namespace

SplashScreen::SplashScreen(const ScreenServices &services, std::function<void()> onFinished,
                           std::optional<QFuture<QImage>> picture, QWidget *parent)
    : QWidget(parent), _context(services.ui),
      _markContext(std::make_unique<UiContext>(AppTheme::light(), services.ui->language())),
      _controller(newAnimation(this, kEntranceDuration, QEasingCurve::Linear)),
      _progress(newAnimation(this, kProgressDuration, QEasingCurve::InOutCubic)) {
    setObjectName(QStringLiteral("splash"));
    // The sky covers every pixel, so nothing under the splash is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    _context->follow(this);
    _markContext->setTextScale(_context->textScale());
    connect(_controller, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_progress, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    if (_context->animationsEnabled()) {
        _controller->start();
        _progress->start();
    } else {
        _controller->setCurrentTime(_controller->duration());
        _progress->setCurrentTime(_progress->duration());
    }
    // The callback as it is now; dropping the handle with the splash cancels it.
    _finishTimer = services.timers->singleShot(kDuration, [onFinished = std::move(onFinished)] {
        if (onFinished) {
            onFinished();
        }
    });

    if (picture) {
        receive(std::move(*picture));
    }
}

void SplashScreen::receive(QFuture<QImage> layer) {
    _layerPending = true;
    detachFor(this, [](QFuture<QImage> future) -> QCoro::Task<QImage> { co_return co_await future; }(std::move(layer)),
              [this](QImage image) {
                  _layerPending = false;
                  if (!image.isNull()) {
                      _layer = std::move(image);
                  }
                  update();
              },
              QStringLiteral("Splash picture"));
}

SplashScreen::~SplashScreen() = default;

qreal SplashScreen::fade() const {
    static const QEasingCurve easeOut = cubicEasing({0.0, 0.0}, {0.58, 1.0});
    return easeOut.valueForProgress(_controller->currentValue().toReal());
}

qreal SplashScreen::slide() const {
    return kSlideDistance * (1 - QEasingCurve(QEasingCurve::OutCubic).valueForProgress(_controller->currentValue().toReal()));
}

qreal SplashScreen::progress() const { return _progress->currentValue().toReal(); }

QString SplashScreen::footerText() {
    QString address = QStringLiteral(QUORVANE_WEB_ADDRESS);
    const QUrl url(address);
    if (url.isValid() && !url.host().isEmpty()) {
        address = url.host() + (url.path() == QStringLiteral("/") ? QString() : url.path());
    }
    return QStringLiteral("© %1 %2 · %3").arg(QDate::currentDate().year()).arg(QString::fromLatin1(kMaker), address);
}

void SplashScreen::paintEvent(QPaintEvent *) {
    using namespace shell_colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(rect());

    // 1. The sky.
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor::fromRgba(splashTop));
    sky.setColorAt(1, QColor::fromRgba(splashBottom));
    painter.fillRect(area, sky);

    // 2. The mountains along the bottom, 55 % of the height, faded in from their top edge. A layer made
    // for another size stands in, stretched, while the one for this size is made.
    const QSize wanted = splash_picture::layerSize(size(), devicePixelRatioF());
    if (!_layerPending && _layer.size() != wanted && _requested != wanted && !wanted.isEmpty()) {
        _requested = wanted;
        receive(splash_picture::start(wanted));
    }
    if (!_layer.isNull()) {
        const qreal boxHeight = area.height() * splash_picture::kHeightShare;
        painter.setOpacity(0.35);
        painter.drawImage(QRectF(0, area.height() - boxHeight, area.width(), boxHeight), _layer);
        painter.setOpacity(1);
    }

    // 3. The disc in the top end corner, mostly outside the window.
    const QRectF disc(area.width() + 80 - kDiscDiameter, -100, kDiscDiameter, kDiscDiameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(QColor::fromRgba(brand::accent), 0.10));
    painter.drawEllipse(visualRect(this, disc));

    // 4. The centre block: the word mark, the progress bar and the motto, fading in as it settles.
    const BrandMarkLook look{.compact = isCompact(), .light = false, .showTagline = true};
    const QSizeF mark = BrandMark::size(look);
    const QFont caption = captionFont(*_context);
    const QFontMetricsF captionMetrics(caption);
    const QString captionText = QString::fromUtf8(kCaption);
    const qreal captionWidth = captionMetrics.horizontalAdvance(captionText);
    const qreal blockHeight = mark.height() + kMarkGap + kBarSize.height() + kCaptionGap + captionMetrics.height();
    const qreal top = (area.height() - blockHeight) / 2 + slide();
    const qreal centre = area.width() / 2;

    painter.setOpacity(fade());
    BrandMark::paint(&painter, QPointF(centre - mark.width() / 2, top), *_markContext, look);
    const QRectF bar(centre - kBarSize.width() / 2, top + mark.height() + kMarkGap, kBarSize.width(), kBarSize.height());
    painter.setBrush(withOpacity(QColor::fromRgba(brand::accent), 0.12));
    painter.drawRoundedRect(bar, 2, 2);
    const qreal filled = bar.width() * std::clamp<qreal>(progress(), 0, 1);
    if (filled > 0) {
        // The bar fills from the start edge.
        const QRectF done = layoutDirection() == Qt::RightToLeft ? QRectF(bar.right() - filled, bar.top(), filled, bar.height())
                                                                 : QRectF(bar.left(), bar.top(), filled, bar.height());
        painter.setBrush(QColor::fromRgba(brand::accent));
        painter.drawRoundedRect(done, 2, 2);
    }
    // The motto and the footer are Latin lines, read left to right in every language.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(caption);
    painter.setPen(QColor::fromRgba(splashText));
    const qreal captionTop = bar.bottom() + kCaptionGap;
    painter.drawText(QRectF(centre - captionWidth / 2 - 4, captionTop, captionWidth + 8, captionMetrics.height()),
                     Qt::AlignCenter, captionText);
    painter.setOpacity(1);

    // 5. The footer.
    const QFont footer = footerFont(*_context);
    const QFontMetricsF footerMetrics(footer);
    painter.setFont(footer);
    painter.drawText(QRectF(0, area.height() - kFooterBottom - footerMetrics.height(), area.width(), footerMetrics.height()),
                     Qt::AlignCenter, footerText());
}

} // namespace quorvane::ui
