/*
 * Shows the inbox as a list of tiles or, in its place, one centred message. refresh() picks
 * between them with bodyFor() and then rebuilds the message and the tiles separately, each only
 * when something it was built from has changed. Taps, the buttons and the pull gesture start
 * coroutines on AppState and leave the tiles alone; the page catches up when the state reports a
 * change. The first load is started by the first paint, and later reloads by hand go through
 * pullRefresh(), which allows one at a time.
 */
#include "ui/features/profile/notifications_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/controls/flat_text_button.h"
#include "ui/controls/progress_spinner.h"
#include "ui/features/article/reading_navigation.h"
#include "ui/features/profile/notification_tile.h"
#include "ui/features/profile/pull_to_refresh.h"
#include "ui/icons/icon.h"
#include "ui/layout/centred_column.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/navigation/page_stack.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/page_app_bar.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace quorvane::ui {

namespace {

constexpr int kColumnWidth = 760;
constexpr int kTileGap = 8;
constexpr int kMessageTop = 120;
constexpr int kMessageIcon = 42;

QString t(const AppState &state, const char *key) { return state.l10n().t(QString::fromLatin1(key)); }

// The order of the tests matters. Being signed out wins over everything, even notifications still
// held in the state. Loading and error count only while the list is empty: with no items a running
// load gives Loading, but with three items it gives List, so a reload does not blank what is being
// read. If loading and an earlier error meet on an empty list, Loading wins.
NotificationsScreen::Body bodyFor(const AppState &state) {
    using Body = NotificationsScreen::Body;
    const bool empty = state.notifications().isEmpty();
    if (!state.signedIn()) {
        return Body::SignedOut;
    }
    if (state.notificationsLoading() && empty) {
        return Body::Loading;
    }
    if (state.notificationsError() && empty) {
        return Body::Error;
    }
    return empty ? Body::Empty : Body::List;
}

} // namespace

NotificationsScreen::NotificationsScreen(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("notifications"));
    UiContext *ui = _services.ui;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const PageAppBar appBar = makePageAppBar(ui, [this] { close(); }, this);
    QHBoxLayout *bar = appBar.row;
    _back = appBar.back;
    _title = appBar.title;
    // The label stays empty until refresh() sets it in the current language.
    _allRead = new FlatTextButton(ui, QString(), [this] {
        detach(_services.state->markAllNotificationsRead(), QStringLiteral("Marking every notification read"));
    }, QString(), this);
    _allRead->setObjectName(QStringLiteral("notifAllRead"));
    bar->addWidget(_allRead, 0, Qt::AlignVCenter);
    // The button and the pull gesture both run pullRefresh(), so they share its guard and its
    // spinner row.
    _refresh = new SoftIconButton(ui, QStringLiteral("refresh"), [this] {
        detach(pullRefresh(), QStringLiteral("Reloading the notifications"));
    }, 40, {}, {}, this);
    _refresh->setObjectName(QStringLiteral("refresh"));
    bar->addWidget(_refresh, 0, Qt::AlignVCenter);
    column->addLayout(bar);

    _scroll = new PageScrollArea(ui, this);
    auto *content = new QWidget();
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);

    _indicatorRow = new QWidget(content);
    auto *indicatorLine = new QHBoxLayout(_indicatorRow);
    indicatorLine->setContentsMargins(0, 4, 0, 12);
    _indicator = new ProgressSpinner(ui, _indicatorRow);
    _indicator->setFixedSize(32, 32);
    indicatorLine->addWidget(_indicator, 0, Qt::AlignHCenter);
    // Hidden, the row takes no room in the layout; once shown it pushes the message or the list
    // down.
    _indicatorRow->setVisible(false);
    body->addWidget(_indicatorRow);

    // This area stays for the life of the page; rebuildMessage() only swaps the single widget
    // inside it.
    auto *messageArea = new QWidget(content);
    _messageColumn = new QVBoxLayout(messageArea);
    _messageColumn->setContentsMargins(0, 0, 0, 0);
    body->addWidget(messageArea);

    _tileArea = new QWidget(content);
    _tileColumn = new QVBoxLayout(_tileArea);
    _tileColumn->setContentsMargins(0, 0, 0, 0);
    _tileColumn->setSpacing(kTileGap);
    body->addWidget(_tileArea);
    body->addStretch(1);

    _scroll->setWidget(new CentredColumn(content, kColumnWidth, QMargins(16, 8, 16, 24)));
    column->addWidget(_scroll, 1);

    auto *pull = new PullToRefresh(_scroll);
    connect(pull, &PullToRefresh::pulled, this, [this] {
        detach(pullRefresh(), QStringLiteral("Reloading the notifications"));
    });

    // Comes after all the widgets are made, because it uses them at once. _built is not yet set,
    // so this first run builds whatever the state calls for.
    refresh();
    connect(_services.state, &AppState::changed, this, &NotificationsScreen::refresh);
    connect(ui, &UiContext::changed, this, [this] {
        _built = false; // colours and fonts are taken when the tiles are made
        refresh();
    });
}

QWidget *NotificationsScreen::refreshIndicator() const { return _indicatorRow; }

void NotificationsScreen::refresh() {
    const AppState &state = *_services.state;
    _back->setToolTip(t(state, "back"));
    _title->setText(t(state, "notifTitle"));
    _allRead->setLabel(t(state, "notifAllRead"));
    _allRead->setVisible(state.unreadCount() > 0);

    _body = bodyFor(state);
    const QString error = state.notificationsError().value_or(QString());
    const QString language = state.language().code();
    // These are the things the message is made from: which body it is, the error text and the
    // language. The tiles need no language check, since their texts come from the notification and
    // not from translations.
    if (!_built || _body != _shownBody || error != _shownError || language != _shownLanguage) {
        rebuildMessage();
    }
    if (!_built || state.notifications() != _shownItems) {
        rebuildTiles();
    }
    // Recorded only after both tests above. Setting _built between them would make the tiles miss
    // a rebuild asked for by a theme change.
    _built = true;
    _shownBody = _body;
    _shownError = error;
    _shownLanguage = language;
    // The tiles are hidden, not removed, when another body is chosen. After signing out they may
    // still exist if the state keeps its notifications.
    _tileArea->setVisible(_body == Body::List);
}

// The centred message of every state but the list: a blank above, a large grey icon, the title, the
// text, and the retry button of the error. Replaced later, not deleted at once: its button may still be
// handling the click that changed the state.
void NotificationsScreen::rebuildMessage() {
    const AppState &state = *_services.state;
    UiContext *ui = _services.ui;
    if (_message) {
        // Deletion waits for the event loop, so without hiding it the old message could still be
        // seen beside the new one.
        _message->hide();
        _message->deleteLater();
        _message = nullptr;
    }
    // The button belongs to the message being removed, so the pointer must be dropped with it. It
    // is set again only for the error body.
    _retry = nullptr;
    if (_body == Body::List) {
        return;
    }
    // Has no parent until it is added to _messageColumn, so each way out below this line must add
    // it first, as the early return for the spinner does.
    _message = new QWidget();
    auto *column = new QVBoxLayout(_message);
    column->setContentsMargins(24, kMessageTop, 24, 24);
    column->setSpacing(10);
    if (_body == Body::Loading) {
        auto *spinner = new ProgressSpinner(ui, _message);
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        _messageColumn->addWidget(_message);
        return;
    }
    // The starting values are those of the empty inbox; the signed-out and error bodies replace
    // all three.
    const char *icon = "notifications_none";
    const char *title = "notifEmpty";
    QString text = t(state, "notifEmptyBody");
    if (_body == Body::SignedOut) {
        icon = "lock_outline";
        title = "notifLoginTitle";
        text = t(state, "notifLoginBody");
    } else if (_body == Body::Error) {
        icon = "cloud_off";
        title = "notifErrorTitle";
        text = state.notificationsError().value_or(QString());
    }
    auto *symbol = new Icon(ui, QString::fromLatin1(icon), kMessageIcon, _message);
    symbol->setColor(ui->theme().colors().muted);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    auto *heading = new TextView(ui, TextRole::TitleMedium, t(state, title), _message);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto *body = new TextView(ui, TextRole::BodyMedium, text, _message);
    body->setAlignment(Qt::AlignHCenter);
    body->setColor(ui->theme().colors().muted);
    column->addWidget(body);
    if (_body == Body::Error) {
        _retry = new FlatTextButton(ui, t(state, "notifRetry"), [this] {
            detach(_services.state->refreshNotifications(), QStringLiteral("Loading the notifications again"));
        }, QString(), _message);
        _retry->setObjectName(QStringLiteral("notifRetry"));
        column->addWidget(_retry, 0, Qt::AlignHCenter);
    }
    _messageColumn->addWidget(_message);
}

// Tiles are replaced later, not deleted at once: the tile that was tapped is still handling its click.
void NotificationsScreen::rebuildTiles() {
    AppState *state = _services.state;
    // The copy serves two ends: refresh() compares the state with it next time, and the loop below
    // reads from it, so the tiles match what is recorded as shown.
    _shownItems = state->notifications();
    for (NotificationTile *tile : std::as_const(_tiles)) {
        tile->hide();
        tile->deleteLater();
    }
    // The old tiles live on until the event loop deletes them, but they must leave the list now so
    // that the next rebuild does not touch them.
    _tiles.clear();
    for (const AppNotification &notification : std::as_const(_shownItems)) {
        // The callback keeps the id by value and the state pointer, nothing of the tile, because
        // marking a notification read can lead to this very tile being replaced.
        auto *tile = new NotificationTile(_services.ui, notification, [state, id = notification.id] {
            detach(state->markNotificationRead(id), QStringLiteral("Marking a notification read"));
        });
        _tileColumn->addWidget(tile);
        _tiles.append(tile);
    }
}

// Reloads with the spinner row showing. A call made while an earlier one is still waiting returns
// at once and starts no second request.
QCoro::Task<> NotificationsScreen::pullRefresh() {
    if (_refreshing) {
        co_return;
    }
    _refreshing = true;
    _indicatorRow->setVisible(true);
    AppState *state = _services.state;
    // The page can be destroyed during the co_await, so its members are used afterwards only if
    // this pointer is still set; state is a local for the same reason.
    QPointer<NotificationsScreen> self(this);
    std::exception_ptr failure;
    try {
        co_await state->refreshNotifications();
    } catch (...) {
        // Held back so that the spinner row is hidden and _refreshing cleared after a failure as
        // well. Otherwise the row would stay and later reloads would be refused.
        failure = std::current_exception();
    }
    if (self) {
        _refreshing = false;
        _indicatorRow->setVisible(false);
    }
    // Passed on even when the page is gone, so the failure still reaches the code that runs the
    // coroutine.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Calls AppState directly and not pullRefresh(), so the first load does not show the spinner row;
// on an empty list the Loading body has a spinner of its own. A page hidden before this runs loads
// nothing.
void NotificationsScreen::afterFirstFrame() {
    if (isVisible()) {
        detach(_services.state->refreshNotifications(), QStringLiteral("Loading the notifications"));
    }
}

void NotificationsScreen::close() { closePage(this); }

void NotificationsScreen::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), _services.ui->theme().colors().pageBackground);
    // The flag limits the load to the first of many paint events. The zero timer moves it out of
    // painting into the event loop, and it is dropped if the page is destroyed first.
    if (!_painted) {
        _painted = true;
        QTimer::singleShot(0, this, &NotificationsScreen::afterFirstFrame);
    }
}

} // namespace quorvane::ui
