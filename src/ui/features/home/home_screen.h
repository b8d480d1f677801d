#pragma once

#include "ui/features/home/home_cards.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace quorvane::ui {

namespace home {
class LoadingBar;
class MobileHome;
class WideHome;
} // namespace home

// Section 0 of the main shell: the front page. Shows the stories of the current language and category
// from the state, as one scrolling column: the mobile layout below a 760 px window, the wide layout
// from there. It keeps no state of its own but the scroll position of each layout and the carousel's
// page: every change goes through the state, and every story opens through `services.openStory`.
//
// It follows the state: on every change it reads what it shows again and updates only the parts whose
// input changed, keeping the scroll position and the carousel's page.
class KeptScroll;

class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(ScreenServices services, QWidget *parent = nullptr);
    ~HomeScreen() override;

    bool isWide() const { return _wide; }
    QScrollArea *scrollArea() const { return _scroll; }
    // The layout shown; the other is null.
    home::MobileHome *mobileHome() const;
    home::WideHome *wideHome() const;

    // Reads the state again and updates what changed. Runs on every change of the state.
    void refresh();

signals:
    // The leaderboard button of the mobile header: the shell pushes the leaderboard as a full-screen
    // page with its own way back.
    void leaderboardRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int windowWidth() const;
    // Builds the layout that the window's width calls for, when it is not the one shown.
    void chooseLayout();
    void windowResized();
    QString scrollKey() const;
    void connectLayout();
    void showSnackBar(const QString &text, std::chrono::milliseconds duration);
    void openAd();

    ScreenServices _services;
    home::HomeCards _cards;
    QScrollArea *_scroll;
    KeptScroll *_keptScroll;
    home::LoadingBar *_loadingBar;
    QPointer<QWidget> _layout;
    bool _wide = false;
    bool _built = false;
    QPointer<QWidget> _watchedWindow;
};

} // namespace quorvane::ui
