#pragma once

#include <QWidget>

namespace quorvane::ui {

class UiContext;

// The right rail's newsletter card: an envelope, the title, a line of text and a row of a white e-mail
// box and a blue "subscribe" box. Neither box takes input or reacts to a tap: the card has no action.
// Its colours are the same in the light and the dark theme.
class NewsletterCard : public QWidget {
    Q_OBJECT
public:
    explicit NewsletterCard(UiContext *context, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &body, const QString &emailHint, const QString &subscribe);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout;
    Layout layOut(int width) const;

    UiContext *_context;
    QString _title;
    QString _body;
    QString _emailHint;
    QString _subscribe;
};

} // namespace quorvane::ui
