#pragma once

#include "core/models/app_language.h"
#include "core/theme/theme_mode.h"
#include "ui/screen_services.h"

#include <QWidget>

class QScrollArea;

namespace quorvane::ui {

class OnboardingHeroPanel;
class OnboardingOptionsPanel;

// The welcome screen the start gate shows until onboarding is complete: the reader picks the interface
// language (applied at once), a reading mode and whether to get notifications (both applied when the
// screen is finished), then starts reading or skips. Finishing applies the three choices and completes
// onboarding through the state; the start gate then puts the main shell in this screen's place.
//
// From 940 pixels wide the hero picture and the choices stand side by side; narrower, they are stacked
// in one scrolling column.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideFrom = 940;

    explicit OnboardingScreen(ScreenServices services, QWidget *parent = nullptr);
    ~OnboardingScreen() override;

    // The view state: the choices so far and whether finishing has begun.
    AppLanguage chosenLanguage() const { return _language; }
    ThemeMode chosenThemeMode() const { return _themeMode; }
    bool notificationsWanted() const { return _notifications; }
    bool isBusy() const { return _busy; }
    bool isWide() const { return _wide; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void selectLanguage(AppLanguage language);
    void selectThemeMode(ThemeMode mode);
    void setNotificationsWanted(bool wanted);
    // Applies the choices and completes onboarding, once.
    void finish();
    // Brings the panels up to date with the view state and the state's language.
    void refresh();
    void arrange(bool wide);

    ScreenServices _services;
    AppLanguage _language;
    ThemeMode _themeMode;
    bool _notifications;
    bool _busy = false;
    bool _wide = false;
    bool _arranged = false;

    OnboardingHeroPanel *_hero;
    OnboardingOptionsPanel *_options;
    QWidget *_wideRow;          // hero | scrolling choices
    QScrollArea *_wideScroll;
    QScrollArea *_narrowScroll; // hero over choices
};

} // namespace quorvane::ui
