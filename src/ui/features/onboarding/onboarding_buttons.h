#pragma once

#include <QAbstractButton>
#include <QPointer>

class QVariantAnimation;

namespace quorvane::ui {

class UiContext;

// The wide accent button that starts reading: its label and a forward arrow, or a white spinner while
// the choices are being applied (then it is disabled and drawn faded).
class OnboardingStartButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit OnboardingStartButton(UiContext *context, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return _busy; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    bool _busy = false;
    QPointer<QVariantAnimation> _spin;
    qreal _angle = 0;
};

// The stadium-shaped "skip" button over the hero picture.
class OnboardingSkipButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit OnboardingSkipButton(UiContext *context, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
};

// An on/off switch in the theme's switch style: a pill track with a round thumb at its end when on.
class OnboardingSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit OnboardingSwitch(UiContext *context, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
};

} // namespace quorvane::ui
