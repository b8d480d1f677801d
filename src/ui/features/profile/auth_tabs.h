#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class TapTarget;
class UiContext;

// The two tabs of the sign-in sheet, "sign in" and "create account", side by side on a soft track. The
// tab of the current mode is filled dark with white text; the fill slides to the other tab in 160 ms.
class AuthTabs : public QWidget {
    Q_OBJECT
public:
    // `onSelect` gets true for the create-account tab.
    AuthTabs(UiContext *context, QString signIn, QString createAccount, std::function<void(bool)> onSelect,
             QWidget *parent = nullptr);

    void setSignUp(bool signUp);
    bool isSignUp() const { return _signUp; }
    TapTarget *signInTab() const { return _tabs[0]; }
    TapTarget *createAccountTab() const { return _tabs[1]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeTabs();

    UiContext *_context;
    TapTarget *_tabs[2];
    bool _signUp = false;
    qreal _position = 0; // 0 under the sign-in tab, 1 under the create-account tab
    QVariantAnimation _slide;
};

} // namespace quorvane::ui
