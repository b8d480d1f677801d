#pragma once

#include "core/models/app_language.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

namespace quorvane::ui {

// A stand-in for the welcome tour: the welcome text and a "get started" button that completes
// onboarding. The start gate shows it while AppState::onboarded is false.
class OnboardingPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingPlaceholder(ScreenServices services, QWidget *parent = nullptr);

private:
    void rebuild();

    ScreenServices _services;
    AppLanguage _builtFor;
    QPointer<QWidget> _body;
};

} // namespace quorvane::ui
