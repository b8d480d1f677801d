#include "ui/features/onboarding/onboarding_options_panel.h"

#include "core/services/api_config.h"
#include "ui/features/onboarding/onboarding_buttons.h"
#include "ui/features/onboarding/onboarding_style.h"
#include "ui/features/onboarding/onboarding_text.h"
#include "ui/features/onboarding/onboarding_tiles.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/soft_shadow_under.h"
#include "ui/ui_context.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvane::ui {

using namespace onboarding;

namespace {

constexpr qreal kCardRadius = 28;
constexpr int kEditions = 11;

// The rounded box of the notifications row with its bell tile at the start.
class NotificationsRow : public QWidget {
public:
    NotificationsRow(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        _context->follow(this);
    }
    // Room for the bell tile at the start.
    void placeMargins() {
        if (layout()) {
            setStartEndMargins(layout(), layoutDirection(), padding + bellSize + 12, 12, 12, 12);
        }
    }
    static constexpr int bellSize = 36;
    static constexpr int padding = 12;

protected:
    void changeEvent(QEvent *event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange) {
            placeMargins();
        }
    }
    void paintEvent(QPaintEvent *) override {
        const AppColors &colors = _context->theme().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors.line, 1));
        painter.setBrush(colors.surfaceContainerHighest);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);

        QRectF bell(padding, (height() - bellSize) / 2.0, bellSize, bellSize);
        if (layoutDirection() == Qt::RightToLeft) {
            bell.moveLeft(width() - bell.right());
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(colors.accent, 0.12));
        painter.drawRoundedRect(bell, 11, 11);
        IconPainter::paint(&painter, bell.adjusted(9, 9, -9, -9), u"notifications_active", colors.accent);
    }

private:
    UiContext *_context;
};

QString stepHeading(int step, const QString &title) {
    return QStringLiteral("%1 · %2").arg(step, 2, 10, QLatin1Char('0')).arg(title);
}

} // namespace

OnboardingOptionsPanel::OnboardingOptionsPanel(UiContext *context, QWidget *parent)
    : QWidget(parent), _context(context) {
    _context->follow(this);
    setObjectName(QStringLiteral("onboarding-options"));

    _shadow = new SoftShadowUnder(this, kCardRadius);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 24, 22, 24);
    column->setSpacing(0);

    const OnboardingText::Look heading{.size = 11, .weight = 800, .letterSpacing = 0.9};
    _languageHeading = new OnboardingText(context, heading, this);
    column->addWidget(_languageHeading);
    column->addSpacing(12);

    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    const QList<AppLanguage> &languages = AppLanguage::selectable();
    for (qsizetype i = 0; i < languages.size(); ++i) {
        auto *tile = new OnboardingLanguageTile(context, languages[i], this);
        connect(tile, &QAbstractButton::clicked, this, [this, language = languages[i]] { emit languageChosen(language); });
        grid->addWidget(tile, int(i / 2), int(i % 2));
        _languageTiles.append(tile);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addSpacing(22);

    _themeHeading = new OnboardingText(context, heading, this);
    column->addWidget(_themeHeading);
    column->addSpacing(10);

    auto *themes = new QHBoxLayout;
    themes->setSpacing(8);
    const std::pair<ThemeMode, const char *> modes[] = {
        {ThemeMode::Light, "light_mode"}, {ThemeMode::Dark, "dark_mode"}, {ThemeMode::System, "brightness_auto"}};
    for (const auto &[mode, icon] : modes) {
        auto *tile = new OnboardingThemeTile(context, QString::fromLatin1(icon), this);
        tile->setObjectName(QStringLiteral("theme-") + themeModeName(mode));
        connect(tile, &QAbstractButton::clicked, this, [this, mode] { emit themeModeChosen(mode); });
        themes->addWidget(tile, 1);
        _themeTiles.append({mode, tile});
    }
    column->addLayout(themes);
    column->addSpacing(18);

    auto *notificationsRow = new NotificationsRow(context, this);
    _notificationsRow = notificationsRow;
    auto *row = new QHBoxLayout(_notificationsRow);
    notificationsRow->placeMargins();
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _notificationsTitle = new OnboardingText(context, {.size = 12.5, .weight = 700}, _notificationsRow);
    _notificationsBody = new OnboardingText(context, {.size = 10.5, .weight = 400}, _notificationsRow);
    texts->addWidget(_notificationsTitle);
    texts->addWidget(_notificationsBody);
    row->addLayout(texts, 1);
    _notificationsSwitch = new OnboardingSwitch(context, _notificationsRow);
    _notificationsSwitch->setObjectName(QStringLiteral("notifications-switch"));
    connect(_notificationsSwitch, &QAbstractButton::toggled, this, &OnboardingOptionsPanel::notificationsChosen);
    row->addWidget(_notificationsSwitch, 0, Qt::AlignVCenter);
    column->addWidget(_notificationsRow);
    column->addSpacing(20);

    _start = new OnboardingStartButton(context, this);
    _start->setObjectName(QStringLiteral("start"));
    connect(_start, &QAbstractButton::clicked, this, &OnboardingOptionsPanel::startPressed);
    column->addWidget(_start);
    column->addSpacing(10);

    _footer = new OnboardingText(context, {.size = 9, .weight = 500, .alignment = Qt::AlignHCenter}, this);
    column->addWidget(_footer);

    applyTheme();
    connect(_context, &UiContext::changed, this, &OnboardingOptionsPanel::applyTheme);
}

void OnboardingOptionsPanel::applyTheme() {
    const AppTheme &theme = _context->theme();
    _shadow->setShadow(AppTheme::softShadow(theme).constFirst());
    const AppColors &colors = theme.colors();
    _languageHeading->setColor(colors.accent);
    _themeHeading->setColor(colors.accent);
    _notificationsTitle->setColor(colors.ink);
    _notificationsBody->setColor(colors.muted);
    _footer->setColor(colors.muted);
}

void OnboardingOptionsPanel::setTexts(const L10n &l10n, int year) {
    _languageHeading->setText(stepHeading(1, l10n.t(QStringLiteral("chooseLanguage"))));
    _themeHeading->setText(stepHeading(2, l10n.t(QStringLiteral("chooseTheme"))));
    for (const auto &[mode, tile] : _themeTiles) {
        tile->setLabel(l10n.t(themeModeName(mode)));
    }
    _notificationsTitle->setText(l10n.t(QStringLiteral("notifications")));
    _notificationsBody->setText(l10n.t(QStringLiteral("notificationsBody")));
    _notificationsSwitch->setAccessibleName(l10n.t(QStringLiteral("notifications")));
    _start->setText(l10n.t(QStringLiteral("getStarted")));
    _start->setAccessibleName(_start->text());
    // The product's web address, the number of editions and the year, alike in every language.
    const QString site = QUrl(ApiConfig::defaultAddress()).host();
    _footer->setText(QStringLiteral("%1 · %2 editions · %3").arg(site).arg(kEditions).arg(year));
}

void OnboardingOptionsPanel::setChoices(AppLanguage language, ThemeMode themeMode, bool notifications, bool busy) {
    for (OnboardingLanguageTile *tile : std::as_const(_languageTiles)) {
        tile->setChosen(tile->language() == language);
    }
    for (const auto &[mode, tile] : _themeTiles) {
        tile->setChosen(mode == themeMode);
    }
    {
        const QSignalBlocker quiet(_notificationsSwitch);
        _notificationsSwitch->setChecked(notifications);
    }
    _start->setBusy(busy);
}

void OnboardingOptionsPanel::paintEvent(QPaintEvent *) {
    const AppColors &colors = _context->theme().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

} // namespace quorvane::ui
