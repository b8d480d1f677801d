#pragma once

#include "core/services/notifications_api.h"
#include "ui/screen_services.h"

#include <QList>
#include <QWidget>

#include <QCoroTask>

class QVBoxLayout;

namespace quorvane::ui {

class FlatTextButton;
class NotificationTile;
class PageScrollArea;
class ProgressSpinner;
class SoftIconButton;
class TextView;

// The signed-in reader's notification inbox (AppState::notifications), as a full page pushed on a
// PageStack. The app bar holds "mark all read" while anything is unread, and a refresh button. The body
// shows the first of: the sign-in message while signed out; a spinner while the first load runs; the
// error with a retry button when a load failed with nothing to list; the empty message; the tiles. A list
// once shown stays through a reload or a failed one. Pulling the body down (wheel, touchpad or mouse drag
// at the top) reloads, with an indicator that stays until the reload ends. A tap on a tile marks it read.
// One refresh is asked for after the first frame. Follows AppState and the UiContext.
class NotificationsScreen : public QWidget {
    Q_OBJECT
public:
    enum class Body { SignedOut, Loading, Error, Empty, List };

    explicit NotificationsScreen(ScreenServices services, QWidget *parent = nullptr);

    Body body() const { return _body; }
    FlatTextButton *markAllReadButton() const { return _allRead; }
    SoftIconButton *refreshButton() const { return _refresh; }
    // The retry button of the error message (null in the other states).
    FlatTextButton *retryButton() const { return _retry; }
    QWidget *refreshIndicator() const;
    bool isRefreshing() const { return _refreshing; }
    QList<NotificationTile *> tiles() const { return _tiles; }
    PageScrollArea *scrollArea() const { return _scroll; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void rebuildMessage();
    void rebuildTiles();
    QCoro::Task<> pullRefresh();
    void afterFirstFrame();
    void close();

    ScreenServices _services;
    SoftIconButton *_back;
    TextView *_title;
    SoftIconButton *_refresh;
    FlatTextButton *_allRead;
    PageScrollArea *_scroll;
    QWidget *_indicatorRow;
    ProgressSpinner *_indicator;
    QVBoxLayout *_messageColumn;
    QWidget *_message = nullptr;
    FlatTextButton *_retry = nullptr;
    QWidget *_tileArea;
    QVBoxLayout *_tileColumn;
    QList<NotificationTile *> _tiles;

    Body _body = Body::Empty;
    bool _refreshing = false;
    bool _painted = false;
    // What the message and the tiles were built from.
    bool _built = false;
    Body _shownBody = Body::Empty;
    QString _shownError;
    QString _shownLanguage;
    QList<AppNotification> _shownItems;
};

} // namespace quorvane::ui
