#pragma once

#include "core/models/app_language.h"

#include <QAbstractButton>
#include <QString>

namespace quorvane::ui {

class UiContext;

// One language of the grid: its flag, native name over English name. The chosen one is filled with the
// accent and ends with a check mark; the others are grey and outlined.
class OnboardingLanguageTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int tileHeight = 55;

    OnboardingLanguageTile(UiContext *context, AppLanguage language, QWidget *parent = nullptr);

    AppLanguage language() const { return _language; }
    void setChosen(bool chosen);
    bool isChosen() const { return _chosen; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    AppLanguage _language;
    bool _chosen = false;
};

// One reading mode: an icon over its label; the chosen mode is tinted and outlined in the accent.
class OnboardingThemeTile : public QAbstractButton {
    Q_OBJECT
public:
    OnboardingThemeTile(UiContext *context, QString icon, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setChosen(bool chosen);
    bool isChosen() const { return _chosen; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    QString _icon;
    bool _chosen = false;
};

} // namespace quorvane::ui
