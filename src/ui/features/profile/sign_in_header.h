#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class TapTarget;
class TextView;
class UiContext;

// The dark top of the sign-in sheet: a blue gradient under the sheet's rounded top corners with a small
// drag handle, the "QV" monogram and the word "QUORVANE", a close button, the title, a line of text
// and four pills naming what an account brings.
class SignInHeader : public QWidget {
    Q_OBJECT
public:
    SignInHeader(UiContext *context, QString body, QString closeTooltip, std::function<void()> onClose,
                 QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    TapTarget *closeButton() const { return _close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    TapTarget *_close;
    TextView *_title;
};

} // namespace quorvane::ui
