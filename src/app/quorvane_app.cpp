#include "app/quorvane_app.h"

#include "app/app_gate.h"
#include "core/async/detach.h"
#include "core/l10n/toolkit_translations.h"
#include "core/state/app_state.h"
#include "core/theme/app_theme.h"
#include "ui/navigation/page_stack.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace quorvane::app {

// The old theme's picture over the window, fading out linearly while the new theme shows through.
class QuorvaneApp::ThemeFade : public QWidget {
public:
    ThemeFade(QWidget *parent, QPixmap before) : QWidget(parent), animation(new QVariantAnimation(this)), _before(std::move(before)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        animation->setDuration(int(kThemeChangeDuration.count()));
        connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }

    QVariantAnimation *animation;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setOpacity(animation->currentValue().toReal());
        painter.drawPixmap(0, 0, _before);
    }

private:
    QPixmap _before;
};

QuorvaneApp::QuorvaneApp(ui::ScreenServices services, QWidget *window, std::optional<QFuture<QImage>> splashPicture)
    : QWidget(window), _services(std::move(services)), _pages(new ui::PageStack(_services.ui, this)) {
    setObjectName(QStringLiteral("quorvaneApp"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pages);
    sync();
    _gate = new AppGate(_services, nullptr, std::move(splashPicture));
    // The stack is not on screen yet: the gate stands in place without a transition.
    detach(_pages->push(_gate), QStringLiteral("Start gate"));
    connect(_services.state, &AppState::changed, this, &QuorvaneApp::sync);
}

double QuorvaneApp::effectiveTextScale(double stored) { return std::clamp(stored, kMinTextScale, kMaxTextScale); }

bool QuorvaneApp::isChangingTheme() const { return _fade != nullptr; }

void QuorvaneApp::sync() {
    AppState *state = _services.state;
    ui::UiContext *context = _services.ui;
    QWidget *frame = window();
    frame->setWindowTitle(QStringLiteral("Quorvane"));

    const AppLanguage language = state->language();
    if (_language != language) {
        _language = language;
        QLocale::setDefault(language.locale());
        frame->setLocale(language.locale());
        installToolkitTranslations(language);
        context->setLanguage(language);
        // The whole window, overlays included, mirrors at once; Qt's own pop-ups follow the application.
        const Qt::LayoutDirection direction = language.rtl() ? Qt::RightToLeft : Qt::LeftToRight;
        frame->setLayoutDirection(direction);
        QGuiApplication::setLayoutDirection(direction);
    }
    context->setTextScale(effectiveTextScale(state->textScale()));
    applyTheme(resolveBrightness(state->themeMode(), systemBrightness()));
}

void QuorvaneApp::applyTheme(Brightness brightness) {
    if (_brightness == brightness) {
        return;
    }
    const bool first = !_brightness;
    _brightness = brightness;
    ui::UiContext *context = _services.ui;
    if (!first && context->animationsEnabled() && isVisible() && !size().isEmpty()) {
        if (_fade) {
            _fade->animation->stop();
            _fade->deleteLater();
        }
        _fade = new ThemeFade(this, grab());
        _fade->setGeometry(rect());
        _fade->show();
        _fade->raise();
        ThemeFade *fade = _fade;
        connect(fade->animation, &QVariantAnimation::finished, this, [this, fade] {
            fade->hide();
            fade->deleteLater();
            if (_fade == fade) {
                _fade = nullptr;
            }
        });
        fade->animation->start();
    }
    const AppTheme theme = AppTheme::forBrightness(brightness);
    window()->setPalette(theme.palette());
    context->setTheme(theme);
}

void QuorvaneApp::changeEvent(QEvent *event) {
    // The desktop switched between light and dark: "system" follows it.
    if (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange) {
        applyTheme(resolveBrightness(_services.state->themeMode(), systemBrightness()));
    }
    QWidget::changeEvent(event);
}

} // namespace quorvane::app
