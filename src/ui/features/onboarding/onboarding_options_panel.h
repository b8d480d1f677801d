#pragma once

#include "core/l10n/l10n.h"
#include "core/models/app_language.h"
#include "core/theme/theme_mode.h"

#include <QList>
#include <QWidget>

namespace quorvane::ui {

class UiContext;
class OnboardingLanguageTile;
class OnboardingStartButton;
class OnboardingSwitch;
class OnboardingText;
class OnboardingThemeTile;
class SoftShadowUnder;

// The card of choices on the welcome page: the language grid, the three reading modes, the
// notifications switch, the start button and a footer line. It shows the choices it is given and
// reports the reader's taps; it changes nothing itself.
class OnboardingOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingOptionsPanel(UiContext *context, QWidget *parent = nullptr);

    // The texts in the current interface language; `year` ends the footer line.
    void setTexts(const L10n &l10n, int year);
    void setChoices(AppLanguage language, ThemeMode themeMode, bool notifications, bool busy);

signals:
    void languageChosen(AppLanguage language);
    void themeModeChosen(ThemeMode mode);
    void notificationsChosen(bool wanted);
    void startPressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    UiContext *_context;
    SoftShadowUnder *_shadow;
    OnboardingText *_languageHeading;
    OnboardingText *_themeHeading;
    QList<OnboardingLanguageTile *> _languageTiles;
    QList<std::pair<ThemeMode, OnboardingThemeTile *>> _themeTiles;
    QWidget *_notificationsRow;
    OnboardingText *_notificationsTitle;
    OnboardingText *_notificationsBody;
    OnboardingSwitch *_notificationsSwitch;
    OnboardingStartButton *_start;
    OnboardingText *_footer;
};

} // namespace quorvane::ui
