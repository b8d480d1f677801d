#pragma once

#include "ui/screen_services.h"

#include <QWidget>

namespace quorvane::ui {
class TextView;
}

namespace quorvane::app {

// The banner of a received push message, laid over the top of the start gate while AppState holds a
// push event: a ringing bell, the event's title and body (one line break between them, at most three
// lines) and "OK", which clears the event. A newer event replaces the text of a shown banner.
class PushBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kActionRowHeight = 52;

    explicit PushBanner(ui::ScreenServices services, QWidget *parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    // Full width at the top of the parent, as high as the text needs.
    void place();

    ui::ScreenServices _services;
    ui::TextView *_text;
};

} // namespace quorvane::app
