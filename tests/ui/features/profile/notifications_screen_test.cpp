/*
 * Checks which body the notifications screen shows as sign-in, loads and failures follow each
 * other, and how pulling, tapping a tile and marking all as read change it. The inbox route is
 * scripted again in the middle of a test to change what the next load gets. Delayed answers hold a
 * load open, so the state during it can be checked before the state after it. Some loads are
 * started from AppState and others through the screen's own controls, and the screen has to follow
 * both.
 */
#include "ui/features/profile/notifications_screen.h"

#include "ui/controls/flat_text_button.h"
#include "ui/controls/line_label.h"
#include "ui/features/profile/notification_tile.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/text/text_view.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include "account_routes.h"
#include "screen_fixture.h"
#include "task_probe.h"

#include <QApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::ScreenFixture;
using Body = NotificationsScreen::Body;

namespace {

const QString kInbox = QStringLiteral("/api/v1/notifications");
const QString kRead = QStringLiteral("/api/v1/notifications/read");

// Runs queued work, then the deletions asked for with deleteLater(), then what those deletions
// queued. Without the middle step, replaced widgets could still be found among the children.
void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Checks for null and for a hidden target before the key press, so a missing button shows as a
// failure and not as a tap without effect.
void tap(QWidget *target) {
    QVERIFY(target);
    QVERIFY(target->isVisibleTo(target->window()));
    QTest::keyClick(target, Qt::Key_Space);
    flush();
}

// May be called again on the same fixture after signing out, as the first test does; the routes
// are then simply registered once more.
void signIn(ScreenFixture &f) {
    testing::account::serveAccountDefaults(f.backEnd);
    testing::account::serveSignIn(f.backEnd, QStringLiteral("tok"));
    testing::runTask(f.state->signIn("reader@example.com", "pw"));
}

// Leaves the createdAt key out when none is given, while the body is sent even if empty. The id
// travels as a double, as JSON numbers do, which is exact for the small ids used here.
QJsonObject item(qint64 id, bool read, const QString &body = {}, const QString &createdAt = {}) {
    QJsonObject json{{"id", double(id)}, {"title", QStringLiteral("Notice %1").arg(id)}, {"read", read}, {"body", body}};
    if (!createdAt.isEmpty()) {
        json.insert("createdAt", createdAt);
    }
    return json;
}

// The unread count is not worked out from the items, so the caller has to pass a number that fits
// them: items 1 unread and 2 read go with 1.
FakeBackEnd::Reply inbox(const QJsonArray &items, int unread, std::chrono::milliseconds delay = 0ms) {
    FakeBackEnd::Reply reply = FakeBackEnd::envelopeReply(QJsonObject{{"items", items}, {"unreadCount", unread}});
    reply.delay = delay;
    return reply;
}

// An envelope with code 1 and a message. The message is what the error body shows.
FakeBackEnd::Reply refusal(std::chrono::milliseconds delay = 0ms) {
    FakeBackEnd::Reply reply = FakeBackEnd::rawReply("{\"code\":1,\"message\":\"维护中\"}");
    reply.delay = delay;
    return reply;
}

// Scrolls up over the body's top, as a wheel or touchpad does.
void wheelUp(NotificationsScreen *screen, int notches) {
    QWidget *viewport = screen->scrollArea()->viewport();
    for (int i = 0; i < notches; ++i) {
        // One notch is an angle delta of 120, positive for scrolling up. sendEvent() delivers it
        // before returning, so a test can check the screen straight after.
        QWheelEvent wheel(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    }
}

} // namespace

class NotificationsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Signed out wins over a load under way; then loading, error, empty and the list, in that order.
    void bodyStatesInTheirOrder() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInbox, inbox({}, 0, 300ms));
        // Starts the load without waiting for it. With 300 ms to go before the answer, the
        // sign-out on the next line happens while the load is under way.
        testing::TaskProbe<void> load(f.state->refreshNotifications());
        testing::runTask(f.state->signOut());
        auto *screen = new NotificationsScreen(f.services());
        f.show(screen, {390, 844});
        // Makes sure the load is still running; otherwise the signed-out body would not show that
        // it takes precedence over loading.
        QVERIFY(f.state->notificationsLoading());
        QCOMPARE(screen->body(), Body::SignedOut);
        QVERIFY(!screen->markAllReadButton()->isVisible());
        QTRY_VERIFY(load.done());
        // The answer that arrives after signing out must not bring back a list or an empty body.
        QCOMPARE(screen->body(), Body::SignedOut);

        signIn(f);
        // The 200 ms delay separates the two states: Loading straight after the tap, Error once
        // the refusal is in.
        f.backEnd.on("GET", kInbox, refusal(200ms));
        tap(screen->refreshButton());
        QCOMPARE(screen->body(), Body::Loading);
        QTRY_COMPARE(screen->body(), Body::Error);
        QVERIFY(screen->findChild<TextView *>() != nullptr);
        bool errorShown = false;
        // The page holds several text views, so the test looks for any visible one with the
        // message instead of relying on a position.
        for (const TextView *text : screen->findChildren<TextView *>()) {
            errorShown = errorShown || (text->isVisible() && text->text() == QStringLiteral("维护中"));
        }
        QVERIFY(errorShown);

        f.backEnd.on("GET", kInbox, inbox({}, 0));
        // Runs the load to its end, so the body can be compared directly without QTRY_.
        testing::runTask(f.state->refreshNotifications());
        QCOMPARE(screen->body(), Body::Empty);

        f.backEnd.on("GET", kInbox, inbox({item(1, false), item(2, true)}, 1));
        testing::runTask(f.state->refreshNotifications());
        QCOMPARE(screen->body(), Body::List);
        QCOMPARE(screen->tiles().size(), 2);
        QVERIFY(screen->markAllReadButton()->isVisible());
    }

    // Neither a reload nor a failed one replaces a list that is shown.
    void aShownListStaysThroughReloads() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInbox, inbox({item(1, true)}, 0));
        auto *screen = new NotificationsScreen(f.services());
        f.show(screen);
        QTRY_COMPARE(screen->body(), Body::List);

        f.backEnd.on("GET", kInbox, refusal(200ms));
        // The probe lets the reload go on in the background, so the list can be checked both
        // during it and after it failed.
        testing::TaskProbe<void> reload(f.state->refreshNotifications());
        QCOMPARE(screen->body(), Body::List);
        QTRY_VERIFY(reload.done());
        // The failure is recorded in the state although the body stays List. This proves that the
        // reload did fail and was not merely skipped.
        QVERIFY(f.state->notificationsError());
        QCOMPARE(screen->body(), Body::List);
        QCOMPARE(screen->tiles().size(), 1);
        QVERIFY(screen->tiles().at(0)->isVisible());
    }

    void retryShowsTheSpinner() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInbox, refusal());
        auto *screen = new NotificationsScreen(f.services());
        f.show(screen);
        QTRY_COMPARE(screen->body(), Body::Error);

        // The new answer is scripted before the tap and delayed, because tap() runs the event loop
        // and an immediate answer could already have replaced the spinner.
        f.backEnd.on("GET", kInbox, inbox({item(4, false)}, 1, 200ms));
        tap(screen->retryButton());
        QCOMPARE(screen->body(), Body::Loading);
        QTRY_COMPARE(screen->body(), Body::List);
    }

    void theIndicatorStaysUntilTheReloadEnds() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInbox, inbox({item(1, false)}, 1));
        auto *screen = new NotificationsScreen(f.services());
        f.show(screen);
        QTRY_COMPARE(screen->body(), Body::List);
        // The first load must be over before the requests are cleared, so that the counts below
        // start from zero.
        QTRY_VERIFY(!f.state->notificationsLoading());
        f.backEnd.clearRequests();

        f.backEnd.on("GET", kInbox, inbox({item(1, false), item(2, false)}, 2, 300ms));
        wheelUp(screen, 1); // one notch is not yet a pull
        QVERIFY(!screen->isRefreshing());
        // The second notch brings the pull to 240 in all, which is enough to start a refresh; the
        // first 120 were not.
        wheelUp(screen, 1);
        QVERIFY(screen->isRefreshing());
        QVERIFY(screen->refreshIndicator()->isVisible());
        QTRY_COMPARE(f.backEnd.requests().size(), 1);
        QVERIFY(screen->refreshIndicator()->isVisible()); // answered only after 300 ms
        wheelUp(screen, 4); // pulling again meanwhile starts nothing more
        QTRY_VERIFY(!screen->isRefreshing());
        QVERIFY(!screen->refreshIndicator()->isVisible());
        QCOMPARE(screen->tiles().size(), 2);
        // Still one request after the four extra notches, since a refresh was already running.
        QCOMPARE(f.backEnd.requests().size(), 1);

        // Dragging the body down with the mouse pulls too; a short drag does not.
        QWidget *viewport = screen->scrollArea()->viewport();
        // Starting 200 above the bottom edge leaves room for the longer drag: 120 down still ends
        // 80 above the edge, inside the viewport.
        const QPoint start(viewport->width() / 2, viewport->height() - 200);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        // No move event is sent between press and release, so the release point alone gives the
        // distance, 30 here and 120 below.
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, 30));
        QVERIFY(!screen->isRefreshing());
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, 120));
        QVERIFY(screen->isRefreshing());
        QTRY_VERIFY(!screen->isRefreshing());
        // One request from the wheel and one from the long drag; the short drag added none.
        QCOMPARE(f.backEnd.requests().size(), 2);
    }

    // Saved at 09:05:03.250 UTC, shown at UTC+8 (see main) without the fraction.
    void tilesShowWhatTheyHave() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInbox,
                     inbox({item(1, false, "Body text", "2026-03-01T09:05:03.250Z"), item(2, true)}, 1));
        auto *screen = new NotificationsScreen(f.services());
        f.show(screen);
        QTRY_COMPARE(screen->tiles().size(), 2);
        const NotificationTile *full = screen->tiles().at(0);
        QVERIFY(full->time());
        // The shown time may contain left-to-right marks (U+200E), which are invisible but would
        // make the comparison fail.
        QCOMPARE(full->time()->text().remove(QChar(0x200E)), QStringLiteral("2026-03-01 17:05:03"));
        QCOMPARE(full->body()->text(), QStringLiteral("Body text"));
        QCOMPARE(full->title()->text(), QStringLiteral("Notice 1"));
        // The second item has an empty body and no createdAt, so its tile creates neither widget
        // and both pointers are null.
        const NotificationTile *bare = screen->tiles().at(1);
        QVERIFY(!bare->body());
        QVERIFY(!bare->time());
    }

    void markingTheLastUnreadRemovesMarkAllRead() {
        ScreenFixture f;
        signIn(f);
        // One read and one unread item, so a single tap on the second is enough to bring the
        // unread count to 0.
        f.backEnd.on("GET", kInbox, inbox({item(1, true), item(2, false)}, 1));
        f.backEnd.on("POST", kRead, FakeBackEnd::envelopeReply(QJsonObject{{"unreadCount", 0}}));
        auto *screen = new NotificationsScreen(f.services());
        f.show(screen);
        QTRY_VERIFY(screen->markAllReadButton()->isVisible());

        tap(screen->tiles().at(0)); // already read: marks nothing
        QVERIFY(screen->markAllReadButton()->isVisible());
        // Created after the tap on the read tile, so the spy counts just the changes caused by
        // marking the second one.
        QSignalSpy changes(f.state.get(), &AppState::changed);
        tap(screen->tiles().at(1));
        QVERIFY(!screen->markAllReadButton()->isVisible());
        QVERIFY(screen->tiles().at(1)->notification().read);
        QTRY_COMPARE(changes.size(), 2); // marked here, then the service's count
        // One POST for two taps: the tile that was already read sent nothing.
        QCOMPARE(f.backEnd.requestsTo(kRead).size(), 1);
    }

    // One tap marks both tiles as read and hides the button. The POST is waited for only
    // afterwards, as the tiles do not have to wait for its answer.
    void markAllReadFromTheAppBar() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInbox, inbox({item(1, false), item(2, false)}, 2));
        f.backEnd.on("POST", kRead, FakeBackEnd::envelopeReply(QJsonObject{{"unreadCount", 0}}));
        auto *screen = new NotificationsScreen(f.services());
        f.show(screen);
        QTRY_VERIFY(screen->markAllReadButton()->isVisible());
        tap(screen->markAllReadButton());
        QVERIFY(!screen->markAllReadButton()->isVisible());
        for (const NotificationTile *tile : screen->tiles()) {
            QVERIFY(tile->notification().read);
        }
        QTRY_COMPARE(f.backEnd.requestsTo(kRead).size(), 1);
        // The state announces nothing when the service's answer is in: give it time to arrive before the
        // fixture goes, so that no call is left waiting.
        QTest::qWait(300);
    }
};

int main(int argc, char **argv) {
    // Times are shown in the reader's time zone: UTC+8 here, whatever the machine's.
    qputenv("TZ", "Asia/Shanghai");
    // Comes after TZ is set, because the time zone may be read once and then kept for the whole
    // process.
    QApplication app(argc, argv);
    NotificationsScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "notifications_screen_test.moc"
