#include "account_routes.h"
#include "app_state_fixture.h"
#include "task_probe.h"

#include "core/services/json_values.h"

#include <QJsonDocument>
#include <QSignalSpy>

using namespace quorvane;
using namespace quorvane::testing;
using namespace std::chrono_literals;

namespace {

const QString kInterests = QStringLiteral("/api/v1/interests");
const QString kTags = QStringLiteral("/api/v1/interests/tags");
const QString kChannels = QStringLiteral("/api/v1/interests/channels");
const QString kCustomTags = QStringLiteral("/api/v1/interests/custom-tags");
const QString kInbox = QStringLiteral("/api/v1/notifications");
const QString kRead = QStringLiteral("/api/v1/notifications/read");

std::unique_ptr<AppStateFixture> loadedState() {
    auto f = std::make_unique<AppStateFixture>();
    f->failFeed();
    account::serveAccountDefaults(f->backEnd);
    f->load();
    f->settle();
    return f;
}

void signIn(AppStateFixture &f, const QString &token = QStringLiteral("tok-A")) {
    account::serveSignIn(f.backEnd, token);
    runTask(f.state->signIn("reader@example.com", "pw"));
    f.backEnd.clearRequests();
}

QJsonObject snapshot(const QStringList &channels, const QStringList &tags = {}, const QStringList &custom = {}) {
    const auto entries = [](const QStringList &slugs) {
        QJsonArray list;
        for (const QString &slug : slugs) {
            list.append(QJsonObject{{"slug", slug}, {"name", slug.toUpper()}});
        }
        return list;
    };
    return QJsonObject{{"channels", entries(channels)}, {"tags", entries(tags)}, {"customTags", entries(custom)}};
}

QJsonObject item(qint64 id, bool read) {
    return QJsonObject{{"id", double(id)}, {"title", QStringLiteral("N%1").arg(id)}, {"read", read}};
}

void serveInbox(AppStateFixture &f, const QJsonArray &items, int unread, std::chrono::milliseconds delay = 0ms) {
    FakeBackEnd::Reply reply = FakeBackEnd::envelopeReply(QJsonObject{{"items", items}, {"unreadCount", unread}});
    reply.delay = delay;
    f.backEnd.on("GET", kInbox, reply);
}

QStringList slugs(const QList<InterestChannel> &channels) {
    QStringList result;
    for (const InterestChannel &channel : channels) {
        result << channel.slug;
    }
    return result;
}

QList<bool> readFlags(const AppState &state) {
    QList<bool> flags;
    for (const AppNotification &notification : state.notifications()) {
        flags << notification.read;
    }
    return flags;
}

QJsonObject bodyOf(const FakeBackEnd::Request &request) { return QJsonDocument::fromJson(request.body).object(); }

} // namespace

class AppStateInboxTest : public QObject {
    Q_OBJECT

private slots:
    void interestsChangesNeedASessionAndAName() {
        auto f = loadedState();
        QVERIFY(!runTask(f->state->createCustomTag("Climate", {"rain"})));
        QVERIFY(!runTask(f->state->toggleTagFollow("ai")));
        QVERIFY(!runTask(f->state->toggleChannelFollow("world")));
        QVERIFY(!runTask(f->state->deleteCustomTag("c1")));
        signIn(*f);
        QVERIFY(!runTask(f->state->createCustomTag(" \t ", {"rain"})));
        QVERIFY(f->backEnd.requests().isEmpty());

        f->backEnd.on("POST", kCustomTags, FakeBackEnd::envelopeReply(snapshot({}, {}, {"c1"})));
        QVERIFY(runTask(f->state->createCustomTag("  Climate ", {" rain", "sea"})));
        QCOMPARE(bodyOf(f->backEnd.requests().last()),
                 (QJsonObject{{"name", "Climate"}, {"keywords", QJsonArray{" rain", "sea"}}}));
        QCOMPARE(f->state->interests().customTags.size(), 1);
    }

    // Following decides the direction: a followed slug is unfollowed, any other followed.
    void togglesFollowTheHeldSnapshot() {
        auto f = loadedState();
        signIn(*f);
        f->backEnd.on("GET", kInterests, FakeBackEnd::envelopeReply(snapshot({"world"}, {"ai"})));
        runTask(f->state->refreshInterests());
        f->backEnd.on("POST", kTags, FakeBackEnd::envelopeReply(snapshot({"world"})));
        f->backEnd.on("POST", kChannels, FakeBackEnd::envelopeReply(snapshot({"world", "tech"})));

        QVERIFY(runTask(f->state->toggleTagFollow("ai")));
        QCOMPARE(bodyOf(f->backEnd.requestsTo(kTags).last()), (QJsonObject{{"slug", "ai"}, {"follow", false}}));
        QVERIFY(f->state->interests().tags.isEmpty());
        QVERIFY(runTask(f->state->toggleChannelFollow("tech")));
        QCOMPARE(bodyOf(f->backEnd.requestsTo(kChannels).last()), (QJsonObject{{"slug", "tech"}, {"follow", true}}));
        QCOMPARE(slugs(f->state->interests().channels), (QStringList{"world", "tech"}));
    }

    // A refusal is kept as the error and answers false; the snapshot stays; the next success clears it.
    void refusalsAreKeptAsTheError() {
        auto f = loadedState();
        signIn(*f);
        f->backEnd.on("GET", kInterests, FakeBackEnd::envelopeReply(snapshot({"world"})));
        runTask(f->state->refreshInterests());
        f->backEnd.onSequence("POST", kChannels,
                              {FakeBackEnd::envelopeReply(QJsonObject{}, 9, "频道不存在", 400),
                               FakeBackEnd::envelopeReply(snapshot({}))});
        QSignalSpy changes(f->state.get(), &AppState::changed);
        QVERIFY(!runTask(f->state->toggleChannelFollow("world")));
        QCOMPARE(f->state->interestsError(), std::optional<QString>("频道不存在"));
        QCOMPARE(slugs(f->state->interests().channels), QStringList{"world"});
        QCOMPARE(changes.size(), 1);
        QVERIFY(runTask(f->state->toggleChannelFollow("world")));
        QVERIFY(!f->state->interestsError());
        QVERIFY(f->state->interests().channels.isEmpty());
    }

    void refreshInterestsKeepsEveryFailure() {
        auto f = loadedState();
        signIn(*f);
        f->backEnd.onSequence("GET", kInterests,
                              {FakeBackEnd::envelopeReply(snapshot({"world"})), FakeBackEnd::rawReply("oops", 503)});
        runTask(f->state->refreshInterests());
        runTask(f->state->refreshInterests()); // does not throw
        QCOMPARE(f->state->interestsError(), std::optional<QString>("兴趣接口返回格式错误（HTTP 503）"));
        QCOMPARE(slugs(f->state->interests().channels), QStringList{"world"});
        QVERIFY(!f->state->interestsLoading());

        runTask(f->state->signOut());
        runTask(f->state->refreshInterests());
        QVERIFY(f->state->interests().channels.isEmpty());
        QVERIFY(!f->state->interestsError());
    }

    // A load still under way when the reader signs out must not bring the previous reader's data back.
    void lateAnswersAfterASignOutAreDropped() {
        auto f = loadedState();
        signIn(*f);
        FakeBackEnd::Reply interests = FakeBackEnd::envelopeReply(snapshot({"world"}));
        interests.delay = 300ms;
        f->backEnd.on("GET", kInterests, interests);
        serveInbox(*f, QJsonArray{item(1, false)}, 1, 300ms);

        TaskProbe<void> interestsLoad(f->state->refreshInterests());
        TaskProbe<void> inboxLoad(f->state->refreshNotifications());
        QVERIFY(f->state->interestsLoading());
        QVERIFY(f->state->notificationsLoading());
        QTRY_COMPARE(f->backEnd.requests().size(), 2);
        runTask(f->state->signOut());
        QTRY_VERIFY(interestsLoad.done() && inboxLoad.done());

        QVERIFY(f->state->interests().channels.isEmpty());
        QVERIFY(f->state->notifications().isEmpty());
        QCOMPARE(f->state->unreadCount(), 0);
        QVERIFY(!f->state->interestsLoading());
        QVERIFY(!f->state->notificationsLoading());
    }

    void inboxLoadFailures() {
        auto f = loadedState();
        signIn(*f);
        serveInbox(*f, QJsonArray{item(1, false)}, 1);
        runTask(f->state->refreshNotifications());
        QCOMPARE(f->state->notifications().size(), 1);

        // A refusal is kept; the list held stays.
        f->backEnd.on("GET", kInbox, FakeBackEnd::rawReply("{\"code\":1,\"message\":\"维护中\"}"));
        runTask(f->state->refreshNotifications());
        QCOMPARE(f->state->notificationsError(), std::optional<QString>("维护中"));
        QCOMPARE(f->state->notifications().size(), 1);

        // A malformed answer reaches the caller, with the loading flag cleared.
        f->backEnd.on("GET", kInbox, FakeBackEnd::rawReply("{\"code\":0,\"data\":{\"items\":[{\"id\":\"x\"}]}}"));
        QSignalSpy changes(f->state.get(), &AppState::changed);
        QVERIFY_THROWS_EXCEPTION(JsonTypeException, runTask(f->state->refreshNotifications()));
        QVERIFY(!f->state->notificationsLoading());
        QCOMPARE(changes.size(), 2);
    }

    void markingReadLocallyFirst() {
        auto f = loadedState();
        signIn(*f);
        // The service counts 0 although two are unread: the local count never goes below 0.
        serveInbox(*f, QJsonArray{item(1, false), item(2, true), item(1, false)}, 0);
        runTask(f->state->refreshNotifications());
        f->backEnd.on("POST", kRead, FakeBackEnd::rawReply("{\"code\":1}", 500));
        f->backEnd.clearRequests();

        runTask(f->state->markNotificationRead(2)); // already read: nothing sent
        runTask(f->state->markNotificationRead(99)); // unknown
        QVERIFY(f->backEnd.requests().isEmpty());

        runTask(f->state->markNotificationRead(1)); // refused: ignored
        QCOMPARE(readFlags(*f->state), (QList<bool>{true, true, true}));
        QCOMPARE(f->state->unreadCount(), 0);
        QCOMPARE(f->backEnd.requests().size(), 1);
        QCOMPARE(f->backEnd.requests().first().body, QByteArray("{\"ids\":[1]}"));
    }

    void theServiceCountWinsAfterMarkingRead() {
        auto f = loadedState();
        signIn(*f);
        serveInbox(*f, QJsonArray{item(1, false), item(2, false)}, 7);
        runTask(f->state->refreshNotifications());
        f->backEnd.on("POST", kRead, FakeBackEnd::envelopeReply(QJsonObject{{"unreadCount", 5}}));
        QSignalSpy changes(f->state.get(), &AppState::changed);
        runTask(f->state->markNotificationRead(1));
        QCOMPARE(f->state->unreadCount(), 5);
        QCOMPARE(changes.size(), 2);
    }

    void markAllRead() {
        auto f = loadedState();
        signIn(*f);
        serveInbox(*f, QJsonArray{item(1, false), item(2, true)}, 1);
        runTask(f->state->refreshNotifications());
        f->backEnd.on("POST", kRead, FakeBackEnd::rawReply("{\"code\":1}"));
        f->backEnd.clearRequests();
        runTask(f->state->markAllNotificationsRead()); // the refusal is ignored
        QCOMPARE(readFlags(*f->state), (QList<bool>{true, true}));
        QCOMPARE(f->state->unreadCount(), 0);
        QCOMPARE(f->backEnd.requests().size(), 1);
        QCOMPARE(f->backEnd.requests().first().body, QByteArray("{\"all\":true}"));

        runTask(f->state->markAllNotificationsRead()); // all read already
        QCOMPARE(f->backEnd.requests().size(), 1);
    }

    // Signed out, a refresh empties the inbox; marking read works on what is held and sends nothing.
    void signedOutInbox() {
        auto f = loadedState();
        signIn(*f);
        serveInbox(*f, QJsonArray{item(1, false), item(2, false)}, 2);
        runTask(f->state->refreshNotifications());
        runTask(f->state->signOut());
        f->backEnd.clearRequests();

        runTask(f->state->markNotificationRead(1));
        QCOMPARE(f->state->unreadCount(), 1);
        runTask(f->state->markAllNotificationsRead());
        QCOMPARE(readFlags(*f->state), (QList<bool>{true, false}));
        QVERIFY(f->backEnd.requestsTo(kRead).isEmpty());

        runTask(f->state->refreshNotifications());
        QVERIFY(f->state->notifications().isEmpty());
        QCOMPARE(f->state->unreadCount(), 0);
        QVERIFY(f->backEnd.requestsTo(kInbox).isEmpty());
    }
};

QTEST_GUILESS_MAIN(AppStateInboxTest)
#include "app_state_inbox_test.moc"
