#include "ui/features/onboarding/onboarding_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/onboarding/onboarding_hero_panel.h"
#include "ui/features/onboarding/onboarding_options_panel.h"
#include "ui/features/onboarding/onboarding_style.h"
#include "ui/ui_context.h"
#include "ui/widgets/thin_scroll_bar.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvane::ui {

using namespace onboarding;

namespace {

constexpr int kOptionsMaxWidth = 560;
constexpr int kNarrowHeroHeight = 292;

// A scroll area that shows the page's gradient through it, with the reader's thin scroll bar.
QScrollArea *transparentScrollArea(UiContext *context, QWidget *parent) {
    auto *area = new QScrollArea(parent);
    useThinScrollBar(area->verticalScrollBar(), context);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

QWidget *transparentPage() { return new QWidget; }

} // namespace

OnboardingScreen::OnboardingScreen(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _language(_services.state->language()),
      _themeMode(_services.state->themeMode()), _notifications(_services.state->notificationsEnabled()) {
    setObjectName(QStringLiteral("onboarding"));
    _services.ui->follow(this);

    _hero = new OnboardingHeroPanel(_services.ui, _services.images, this);
    _options = new OnboardingOptionsPanel(_services.ui, this);

    connect(_hero, &OnboardingHeroPanel::skipPressed, this, &OnboardingScreen::finish);
    connect(_options, &OnboardingOptionsPanel::startPressed, this, &OnboardingScreen::finish);
    connect(_options, &OnboardingOptionsPanel::languageChosen, this, &OnboardingScreen::selectLanguage);
    connect(_options, &OnboardingOptionsPanel::themeModeChosen, this, &OnboardingScreen::selectThemeMode);
    connect(_options, &OnboardingOptionsPanel::notificationsChosen, this, &OnboardingScreen::setNotificationsWanted);
    connect(_services.state, &AppState::changed, this, &OnboardingScreen::refresh);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    _wideRow = new QWidget(this);
    stack->addWidget(_wideRow);
    auto *row = new QHBoxLayout(_wideRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _wideScroll = transparentScrollArea(_services.ui, _wideRow);
    _wideScroll->setObjectName(QStringLiteral("onboarding-scroll"));
    _wideScroll->setWidget(transparentPage());
    _wideScroll->widget()->setAutoFillBackground(false); // setWidget turns it on

    _narrowScroll = transparentScrollArea(_services.ui, this);
    _narrowScroll->setObjectName(QStringLiteral("onboarding-scroll"));
    _narrowScroll->setWidget(transparentPage());
    _narrowScroll->widget()->setAutoFillBackground(false);
    stack->addWidget(_narrowScroll);

    refresh();
    arrange(width() >= wideFrom);
}

OnboardingScreen::~OnboardingScreen() = default;

void OnboardingScreen::arrange(bool wide) {
    if (_arranged && wide == _wide) {
        return;
    }
    _arranged = true;
    _wide = wide;
    _hero->setWide(wide);

    // Take the panels out of wherever they were and rebuild the layouts around them.
    _hero->setParent(nullptr);
    _options->setParent(nullptr);
    for (QWidget *page : {_wideScroll->widget(), _narrowScroll->widget()}) {
        delete page->layout();
    }
    delete _wideRow->layout();

    if (wide) {
        // Hero (11 parts) | choices (12 parts), centred and at most 560 wide in their own scroll view.
        auto *row = new QHBoxLayout(_wideRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto *heroBox = new QVBoxLayout;
        setStartEndMargins(heroBox, layoutDirection(), 26, 22, 8, 22);
        heroBox->addWidget(_hero);
        row->addLayout(heroBox, 11);
        row->addWidget(_wideScroll, 12);

        QWidget *page = _wideScroll->widget();
        auto *column = new QVBoxLayout(page);
        setStartEndMargins(column, layoutDirection(), 24, 26, 34, 26);
        column->addStretch(1);
        auto *centre = new QHBoxLayout;
        centre->addStretch(1);
        _options->setMaximumWidth(kOptionsMaxWidth);
        centre->addWidget(_options, 100);
        centre->addStretch(1);
        column->addLayout(centre);
        column->addStretch(1);
        _hero->setMinimumHeight(0);
        _hero->setMaximumHeight(QWIDGETSIZE_MAX);
        _hero->show();
        _options->show();
        _narrowScroll->hide();
        _wideRow->show();
    } else {
        QWidget *page = _narrowScroll->widget();
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(18, 18, 18, 26);
        column->setSpacing(0);
        _hero->setFixedHeight(kNarrowHeroHeight);
        column->addWidget(_hero);
        column->addSpacing(16);
        _options->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addWidget(_options);
        column->addStretch(1);
        _hero->show();
        _options->show();
        _wideRow->hide();
        _narrowScroll->show();
    }
}

void OnboardingScreen::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange && _arranged) {
        _arranged = false; // the margins follow the reading direction
        arrange(_wide);
    }
}

void OnboardingScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrange(width() >= wideFrom);
}

void OnboardingScreen::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor::fromRgba(pageTop));
    sky.setColorAt(1, QColor::fromRgba(pageBottom));
    painter.fillRect(rect(), sky);
}

void OnboardingScreen::refresh() {
    const L10n l10n = _services.state->l10n();
    _hero->setLanguage(_language);
    _hero->setTexts(l10n.t(QStringLiteral("skip")), l10n.t(QStringLiteral("welcomeTitle")),
                    l10n.t(QStringLiteral("welcomeBody")));
    _options->setTexts(l10n, _services.state->platform().clock->now().date().year());
    _options->setChoices(_language, _themeMode, _notifications, _busy);
}

void OnboardingScreen::selectLanguage(AppLanguage language) {
    _language = language;
    refresh();
    // The whole app switches at once (a language already current changes nothing).
    _services.state->setLanguage(language);
}

void OnboardingScreen::selectThemeMode(ThemeMode mode) {
    _themeMode = mode;
    refresh();
}

void OnboardingScreen::setNotificationsWanted(bool wanted) {
    _notifications = wanted;
    refresh();
}

void OnboardingScreen::finish() {
    if (_busy) {
        return;
    }
    _busy = true;
    refresh();
    AppState *state = _services.state;
    state->setLanguage(_language);
    state->setThemeMode(_themeMode);
    state->setNotifications(_notifications);
    // Completing notifies at once, and the start gate may replace (and delete) this screen in answer:
    // nothing here touches the screen after this call.
    detach(state->completeOnboarding(), QStringLiteral("Completing onboarding"));
}

} // namespace quorvane::ui
