#pragma once

#include <QString>
#include <QWidget>

namespace quorvane::ui {

class TextView;
class UiContext;

// The sign-in sheet's error: an error icon and the message, dark red on a pale red ground. The message
// is plain text, whatever the service sent.
class AuthErrorBox : public QWidget {
    Q_OBJECT
public:
    explicit AuthErrorBox(UiContext *context, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextView *_text;
};

} // namespace quorvane::ui
