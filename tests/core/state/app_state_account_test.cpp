/*
 * Drives AppState's account side against a fake back end and fake stores: sign-in and sign-out,
 * merging and uploading the library, refreshing, restoring a session at start-up, and push
 * messages. A test first seeds the stores and registers the back end's answers, then loads a
 * state, makes a call and compares the state, the stores and the recorded requests. runTask waits
 * for a call to end, while TaskProbe leaves it running so that a test can act in the middle of it.
 * Work the state starts without awaiting is checked with the QTRY macros, which keep the event
 * loop turning.
 */
#include "account_routes.h"
#include "app_state_fixture.h"
#include "task_probe.h"

#include "core/data/preferences_file.h"
#include "core/models/iso_date_time.h"

#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>

#include <functional>

// Lets a PushMessage travel through a QTest data column; the macro has to stand outside any
// namespace and ahead of the first use.
Q_DECLARE_METATYPE(quorvane::PushMessage)

using namespace quorvane;
using namespace quorvane::testing;
using namespace std::chrono_literals;

namespace {

// Name of the token's entry in the secure store. The plain token lives under a different name in
// the preferences file, see storePlainToken.
const QString kTokenKey = QStringLiteral("quorvane.auth.token");

void storePlainToken(AppStateFixture &f, const QString &token);

// A state over the demo stories whose account routes answer successes; `before` prepares the stores.
std::unique_ptr<AppStateFixture> loadedState(const std::function<void(AppStateFixture &)> &before = {}) {
    auto f = std::make_unique<AppStateFixture>();
    f->failFeed();
    account::serveAccountDefaults(f->backEnd);
    // Runs before load(), which reads the stores, so whatever it seeds is what the state finds at
    // start-up.
    if (before) {
        before(*f);
    }
    f->load();
    f->settle();
    return f;
}

// Registers the sign-in answer first, then waits for the call to end. Its requests are recorded as
// well, so tests that count later traffic clear them afterwards.
void signIn(AppStateFixture &f, const QString &token, const QJsonObject &library = {}) {
    account::serveSignIn(f.backEnd, token, library);
    runTask(f.state->signIn("reader@example.com", "pw"));
}

// What a call ends with: "ok", or the error's kind and text.
template <typename T>
QString outcomeOf(QCoro::Task<T> task) {
    // A QCoro task holds an exception until it is awaited, so a failure of the call surfaces here
    // inside the try. An AuthException with status 401 and text "no" becomes "auth 401: no".
    try {
        runTask(std::move(task));
    } catch (const MfaChallengeException &e) {
        return QStringLiteral("mfa [%1]").arg(e.challengeToken());
    } catch (const AuthException &e) {
        return QStringLiteral("auth %1: %2").arg(e.statusCode()).arg(e.message());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("ok");
}

// A body that is not a JSON object yields an empty object, so a later comparison fails instead of
// crashing.
QJsonObject bodyOf(const FakeBackEnd::Request &request) { return QJsonDocument::fromJson(request.body).object(); }

QStringList historyIds(const AppState &state) {
    QStringList ids;
    for (const HistoryEntry &entry : state.history()) {
        ids << entry.id();
    }
    return ids;
}

// Seeds the stored history, newest first, before the state loads.
void storeHistory(AppStateFixture &f, const QList<HistoryEntry> &history) {
    LocalStore store = runTask(LocalStore::open(*f.fakes.folders));
    QVERIFY(runTask(store.writeHistory(history)));
}

// Writes straight into the preferences file that LocalStore opens, so LocalStore::readAuthToken()
// finds the value as if it had been stored there earlier.
void storePlainToken(AppStateFixture &f, const QString &token) {
    auto preferences = runTask(PreferencesFile::open(QDir(f.fakes.folders->appData()).filePath(LocalStore::fileName)));
    QVERIFY(runTask(preferences->setText("account.token", token)));
}

// Times in March 2026: utc(10, 11, 59) is 10 March, 11:59 UTC.
QDateTime utc(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::UTC); }

} // namespace

class AppStateAccountTest : public QObject {
    Q_OBJECT

private slots:
    // --- Sign-in ---

    void signingInKeepsTheSessionMergesAndUploads() {
        auto f = loadedState();
        // Created after loading, so it counts only the signals of the sign-in. Token, profile and
        // merged library must arrive together in a single change.
        QSignalSpy changes(f->state.get(), &AppState::changed);
        signIn(*f, "tok-A", account::library({"s1"}));
        QCOMPARE(f->state->token(), std::optional<QString>("tok-A"));
        QVERIFY(f->state->signedIn());
        QCOMPARE(f->state->profile()->email, QStringLiteral("reader@example.com"));
        QCOMPARE(f->fakes.secureStore->entries.value(kTokenKey), QStringLiteral("tok-A"));
        QCOMPARE(f->state->bookmarkIds(), QStringList{"s1"});
        // Read without waiting: the upload has to be sent by the time the sign-in task ends.
        const auto uploads = f->backEnd.requestsTo("/api/v1/sync");
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads.first().header("Authorization"), QByteArray("Bearer tok-A"));
        QCOMPARE(bodyOf(uploads.first()).value("bookmarks").toArray(), QJsonArray{"s1"});
        QCOMPARE(changes.count(), 1);
        // No push token on this build: no device is registered.
        QVERIFY(!f->state->pushService().pushToken());
        QVERIFY(f->backEnd.requestsTo("/api/v1/push/devices").isEmpty());
    }

    void aFailedSignInChangesNothing_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<QString>("expected");
        // The arguments are the data, the envelope's own code, its message and the HTTP status.
        // The outcome shows the HTTP status and the message.
        QTest::newRow("refused") << FakeBackEnd::envelopeReply(QJsonValue::Null, 401, "密码错误", 401) << "auth 401: 密码错误";
        QTest::newRow("second factor needed")
            << FakeBackEnd::envelopeReply(QJsonObject{{"mfaRequired", true}, {"challengeToken", "ch"}}) << "mfa [ch]";
        // A successful answer that names a user but carries no token is refused as badly formed,
        // with status 0, and must not leave a half-made session.
        QTest::newRow("no token in the answer")
            << FakeBackEnd::envelopeReply(QJsonObject{{"user", account::user()}}) << "auth 0: 账号服务返回格式错误";
    }

    void aFailedSignInChangesNothing() {
        QFETCH(FakeBackEnd::Reply, reply);
        QFETCH(QString, expected);
        auto f = loadedState();
        f->backEnd.on("POST", "/api/v1/auth/login", reply);
        QSignalSpy changes(f->state.get(), &AppState::changed);
        QCOMPARE(outcomeOf(f->state->signIn("reader@example.com", "pw")), expected);
        QVERIFY(!f->state->token());
        QVERIFY(!f->state->profile());
        // Counts writes instead of looking at the entries, so a token that was stored and then
        // removed again would be noticed too.
        QCOMPARE(f->fakes.secureStore->writes, 0);
        QCOMPARE(changes.count(), 0);
        QVERIFY(f->backEnd.requestsTo("/api/v1/sync").isEmpty());
    }

    // Account names and codes are trimmed; passwords and challenge tokens go as typed.
    void whatIsTrimmed() {
        struct Case {
            const char *path;
            std::function<QCoro::Task<>(AppState &)> run;
            // Compared byte for byte, so the order of the fields matters as well: in the
            // registration body, name comes after password.
            QByteArray body;
        };
        const QList<Case> cases{
            {"/api/v1/auth/login", [](AppState &s) { return s.signIn(" a@b.c ", " pw "); },
             "{\"email\":\"a@b.c\",\"password\":\" pw \"}"},
            {"/api/v1/auth/register", [](AppState &s) { return s.registerAccount(" a@b.c ", " pw ", " Ann "); },
             "{\"email\":\"a@b.c\",\"password\":\" pw \",\"name\":\"Ann\"}"},
            {"/api/v1/auth/email-code/login", [](AppState &s) { return s.signInWithEmailCode(" a@b.c ", " 123 "); },
             "{\"email\":\"a@b.c\",\"code\":\"123\"}"},
            {"/api/v1/auth/phone/login", [](AppState &s) { return s.signInWithPhoneCode(" 138 ", " 456 "); },
             "{\"phone\":\"138\",\"code\":\"456\"}"},
            {"/api/v1/auth/mfa/verify", [](AppState &s) { return s.completeMfa(" ch ", " 789 "); },
             "{\"challengeToken\":\" ch \",\"code\":\"789\"}"},
            {"/api/v1/auth/password-reset/request", [](AppState &s) { return s.requestPasswordReset(" a@b.c "); },
             "{\"email\":\"a@b.c\"}"},
            {"/api/v1/auth/email-code/request", [](AppState &s) { return s.requestEmailCode(" a@b.c "); },
             "{\"email\":\"a@b.c\"}"},
            {"/api/v1/auth/phone/request", [](AppState &s) { return s.requestPhoneCode(" 138 "); },
             "{\"phone\":\"138\"}"},
        };
        auto f = loadedState();
        for (const Case &c : cases) {
            // One answer serves all cases: the sign-in calls need its token, and the mere requests
            // for a code or reset only need a success. Each path occurs once in the list, so
            // exactly one request per path is expected although the state is shared.
            f->backEnd.on("POST", c.path, account::sessionReply("tok"));
            QCOMPARE(outcomeOf(c.run(*f->state)), QStringLiteral("ok"));
            const auto sent = f->backEnd.requestsTo(c.path);
            // Stops before first() is called on an empty list, and prints the path that failed.
            QVERIFY2(sent.size() == 1, c.path);
            QCOMPARE(sent.first().body, c.body);
        }
    }

    // --- Merging the server's library ---

    void mergeRules() {
        auto f = std::make_unique<AppStateFixture>();
        f->failFeed();
        account::serveAccountDefaults(f->backEnd);
        // The same instant as 12:00 UTC but held in local time. This lets the test tell a local
        // entry from a server entry with an equal time.
        const QDateTime noon = utc(10, 12).toLocalTime(); // recorded on this device: local time
        // In UTC the four entries lie at 11:59, 11:58, 11:57 and 11:56. They are stored before
        // load() so that the state starts with them.
        storeHistory(*f, {HistoryEntry("later-on-server", noon.addSecs(-60)), HistoryEntry("same-instant", noon.addSecs(-120)),
                          HistoryEntry("deleted", noon.addSecs(-180)), HistoryEntry("local-only", noon.addSecs(-240))});
        f->load();
        f->settle();
        f->state->toggleBookmark("x");
        f->state->toggleBookmark("y");

        signIn(*f, "tok",
               account::library({"z", "x"},
                                {{"later-on-server", formatIsoDateTime(utc(10, 11, 59), 1)}, // 1 µs later
                                 {"same-instant", formatIsoDateTime(utc(10, 11, 58))},
                                 {"server-only", formatIsoDateTime(utc(10, 11, 0))}},
                                {"deleted", "server-only"}));

        // x is known to both sides and appears once; z is new and joins the local x and y.
        QCOMPARE(f->state->bookmarkIds(), (QStringList{"x", "y", "z"}));
        // Newest first: 11:59 plus 1 µs, 11:58, 11:56, 11:00. The local entry "deleted" goes
        // because the server lists it as deleted, while "server-only" stays because the server
        // also sends it as history.
        QCOMPARE(historyIds(*f->state), (QStringList{"later-on-server", "same-instant", "local-only", "server-only"}));
        const QList<HistoryEntry> &history = f->state->history();
        // QDateTime stops at milliseconds, so the entry carries the microsecond separately.
        // Comparing the QDateTime alone would take the two times for equal.
        QCOMPARE(history[0].readAtMicrosecond(), 1);            // the server's later time won
        QCOMPARE(history[1].readAt().timeSpec(), Qt::LocalTime); // an equal time keeps the local entry
        // Stored as merged.
        LocalStore stored = runTask(LocalStore::open(*f->fakes.folders));
        QCOMPARE(stored.readBookmarks(), (QStringList{"x", "y", "z"}));
        QCOMPARE(stored.readHistory(), history);
    }

    // 70 local and 30 server entries make 100, of which 80 may stay. Server times fall halfway
    // between local ones: server-29 at -3540 s lies between local-29 at -3480 s and local-30 at
    // -3600 s. The first 60 places therefore alternate, and local-30 to local-49 fill the other
    // 20.
    void mergeKeepsTheNewestEighty() {
        auto f = std::make_unique<AppStateFixture>();
        f->failFeed();
        account::serveAccountDefaults(f->backEnd);
        QList<HistoryEntry> local;
        for (int i = 0; i < 70; ++i) {
            local << HistoryEntry(QStringLiteral("local-%1").arg(i), utc(10, 12).addSecs(-120 * i));
        }
        storeHistory(*f, local);
        f->load();
        f->settle();
        QList<QPair<QString, QString>> server;
        for (int i = 0; i < 30; ++i) {
            server << qMakePair(QStringLiteral("server-%1").arg(i), formatIsoDateTime(utc(10, 12).addSecs(-120 * i - 60)));
        }
        signIn(*f, "tok", account::library({}, server));
        const QStringList ids = historyIds(*f->state);
        QCOMPARE(ids.size(), 80);
        // Interleaved newest first; the ten oldest local entries fell off.
        QCOMPARE(ids.mid(0, 3), (QStringList{"local-0", "server-0", "local-1"}));
        QCOMPARE(ids.last(), QStringLiteral("local-49"));
        QVERIFY(!ids.contains("local-50"));
    }

    // --- The single-flight upload ---

    void requestsDuringAnUploadCollapseIntoOneMoreRound() {
        auto f = loadedState();
        // The delay holds the first upload open long enough for both refreshes to finish while it
        // runs. It has to be registered before the sign-in that starts the upload.
        account::serveSync(f->backEnd, 400ms);
        account::serveSignIn(f->backEnd, "tok");
        account::serveMe(f->backEnd, account::library({"from-me"}));
        // Not awaited, since the sign-in ends only after its upload and the test needs to act
        // before that.
        TaskProbe<void> signingIn(f->state->signIn("reader@example.com", "pw"));
        // Waits until the upload has really reached the back end; refreshing earlier would not
        // test a request made during an upload.
        QTRY_COMPARE(f->backEnd.requestsTo("/api/v1/sync").size(), 1);
        QVERIFY(f->state->syncRunning());
        // Two refreshes merge while the upload runs; each asks for an upload.
        runTask(f->state->refreshAccount());
        runTask(f->state->refreshAccount());
        QVERIFY(f->state->syncRequested());
        QTRY_VERIFY(signingIn.done());
        QTRY_VERIFY(!f->state->syncRunning());
        const auto uploads = f->backEnd.requestsTo("/api/v1/sync");
        // The first upload plus one more for both refreshes; an upload for each refresh would make
        // three.
        QCOMPARE(uploads.size(), 2);
        // The extra round sends the library as it stands when that round starts, so it includes
        // the bookmark merged after the first upload had left.
        QCOMPARE(bodyOf(uploads.last()).value("bookmarks").toArray(), QJsonArray{"from-me"});
    }

    void signingOutDuringAnUploadStopsIt() {
        auto f = loadedState();
        account::serveSync(f->backEnd, 400ms);
        account::serveSignIn(f->backEnd, "tok");
        account::serveMe(f->backEnd);
        TaskProbe<void> signingIn(f->state->signIn("reader@example.com", "pw"));
        QTRY_COMPARE(f->backEnd.requestsTo("/api/v1/sync").size(), 1);
        runTask(f->state->refreshAccount()); // asks for another round
        // Ends the session while one upload is under way and another is asked for. The pending
        // request has to be dropped, since there is no token left to send it with.
        runTask(f->state->signOut());
        QTRY_VERIFY(signingIn.done());
        // The count below means something only once the running upload has ended, because a second
        // round could not have started before that.
        QTRY_VERIFY(!f->state->syncRunning());
        QCOMPARE(f->backEnd.requestsTo("/api/v1/sync").size(), 1);
        QVERIFY(!f->state->syncRequested());
    }

    // Another account that signs in while the old one's upload runs still gets its own upload.
    void anotherAccountsUploadIsNotDropped() {
        auto f = loadedState();
        account::serveSync(f->backEnd, 400ms);
        account::serveSignIn(f->backEnd, "tok-A");
        TaskProbe<void> first(f->state->signIn("a@example.com", "pw"));
        QTRY_COMPARE(f->backEnd.requestsTo("/api/v1/sync").size(), 1);
        // The upload for tok-A is still unanswered here, so the second sign-in meets an upload
        // that is already running.
        runTask(f->state->signOut());
        // Changes the login answer for the second account; the first sign-in has already received
        // its own.
        account::serveSignIn(f->backEnd, "tok-B", account::library({"b-bookmark"}));
        TaskProbe<void> second(f->state->signIn("b@example.com", "pw"));
        QTRY_VERIFY(first.done() && second.done());
        QTRY_VERIFY(!f->state->syncRunning());
        const auto uploads = f->backEnd.requestsTo("/api/v1/sync");
        QCOMPARE(uploads.size(), 2);
        QCOMPARE(uploads[0].header("Authorization"), QByteArray("Bearer tok-A"));
        // Each round has to use the token of the session it belongs to. Carrying tok-A into the
        // second round would send the new account's library to the old one.
        QCOMPARE(uploads[1].header("Authorization"), QByteArray("Bearer tok-B"));
        // Sign-out keeps the library, so the body holds this bookmark alone only because the first
        // account had none.
        QCOMPARE(bodyOf(uploads[1]).value("bookmarks").toArray(), QJsonArray{"b-bookmark"});
    }

    // --- Refreshing the account ---

    void refreshAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("401 signs out") << 401 << true;
        QTest::newRow("500 changes nothing") << 500 << false;
    }

    void refreshAnswers() {
        QFETCH(int, status);
        QFETCH(bool, signedOut);
        // An empty plain token is left in place at start-up; a sign-out by the service removes it.
        auto f = loadedState([](AppStateFixture &fixture) { storePlainToken(fixture, ""); });
        signIn(*f, "tok", account::library({"kept"}));
        // Registered after the sign-in, so that the session starts normally and only the refresh
        // meets the error.
        f->backEnd.on("GET", "/api/v1/auth/me", FakeBackEnd::envelopeReply(QJsonValue::Null, status, "no", status));
        QSignalSpy changes(f->state.get(), &AppState::changed);
        runTask(f->state->refreshAccount());
        // Both answers give two change signals, so the difference between them shows only in the
        // token and the stores.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(f->state->token().has_value(), !signedOut);
        QCOMPARE(f->state->signedIn(), !signedOut);
        QCOMPARE(f->fakes.secureStore->entries.contains(kTokenKey), !signedOut);
        LocalStore stored = runTask(LocalStore::open(*f->fakes.folders));
        // The seeded plain token survives an ordinary sign-in, so its absence shows that the 401
        // cleared the preferences file as well as the secure store.
        QCOMPARE(stored.readAuthToken().has_value(), !signedOut);
        QCOMPARE(f->state->bookmarkIds(), QStringList{"kept"}); // the library stays either way
    }

    // A late answer about a session that has meanwhile ended is not applied.
    void aLateRefreshAnswerForAnOldTokenIsDropped_data() {
        QTest::addColumn<FakeBackEnd::Reply>("answer");
        FakeBackEnd::Reply accountAnswer = FakeBackEnd::envelopeReply(
            QJsonObject{{"user", account::user("a@example.com")}, {"library", account::library({"from-A"})}});
        // The delay keeps the answer away until the first account has signed out and the second
        // has signed in.
        accountAnswer.delay = 400ms;
        FakeBackEnd::Reply rejected = FakeBackEnd::envelopeReply(QJsonValue::Null, 401, "expired", 401);
        rejected.delay = 400ms;
        QTest::newRow("the old account's library") << accountAnswer;
        // Handled without regard to the token it belongs to, this answer would sign the second
        // account out.
        QTest::newRow("401 for the old token") << rejected;
    }

    void aLateRefreshAnswerForAnOldTokenIsDropped() {
        QFETCH(FakeBackEnd::Reply, answer);
        auto f = loadedState();
        signIn(*f, "tok-A");
        f->backEnd.on("GET", "/api/v1/auth/me", answer);
        TaskProbe<void> refreshing(f->state->refreshAccount());
        // Makes sure the refresh has gone out under tok-A before that session ends.
        QTRY_COMPARE(f->backEnd.requestsTo("/api/v1/auth/me").size(), 1);
        runTask(f->state->signOut());
        account::serveSignIn(f->backEnd, "tok-B", {}, account::user("b@example.com"));
        runTask(f->state->signIn("b@example.com", "pw"));
        // Only after the refresh has ended has the late answer been dealt with, so the checks
        // below have to come after this wait.
        QTRY_VERIFY(refreshing.done());
        QCOMPARE(f->state->token(), std::optional<QString>("tok-B"));
        QCOMPARE(f->state->profile()->email, QStringLiteral("b@example.com"));
        QVERIFY(!f->state->bookmarkIds().contains("from-A"));
        QCOMPARE(f->fakes.secureStore->entries.value(kTokenKey), QStringLiteral("tok-B"));
    }

    void signOutForgetsTheSessionAndKeepsTheLibrary() {
        auto f = loadedState();
        signIn(*f, "tok", account::library({"s1"}));
        QSignalSpy changes(f->state.get(), &AppState::changed);
        runTask(f->state->signOut());
        QVERIFY(!f->state->token() && !f->state->profile());
        QVERIFY(!f->fakes.secureStore->entries.contains(kTokenKey));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(f->state->bookmarkIds(), QStringList{"s1"});
        const auto logouts = f->backEnd.requestsTo("/api/v1/auth/logout");
        QCOMPARE(logouts.size(), 1);
        // The request still needs the token that the sign-out is forgetting, so the token must be
        // taken before it is cleared.
        QCOMPARE(logouts.first().header("Authorization"), QByteArray("Bearer tok"));
    }

    // --- Signed-out refusals, before any request ---

    void refusalsWhileSignedOut() {
        struct Case {
            const char *name;
            std::function<QCoro::Task<>(AppState &)> run;
            QString expected;
        };
        const QString signInFirst = QStringLiteral("auth 0: 请先登录");
        // The first lambda is itself a coroutine: it awaits beginMfaSetup() and drops the result,
        // so that it fits the Task<> signature of the others.
        const QList<Case> cases{
            {"beginMfaSetup", [](AppState &s) -> QCoro::Task<> { co_await s.beginMfaSetup(); }, signInFirst},
            {"confirmMfa", [](AppState &s) { return s.confirmMfa("123"); }, signInFirst},
            {"disableMfa", [](AppState &s) { return s.disableMfa("123"); }, signInFirst},
            {"addPasskey", [](AppState &s) { return s.addPasskey(); }, signInFirst},
            {"deletePasskey", [](AppState &s) { return s.deletePasskey(3); }, signInFirst},
            {"postArticleComment", [](AppState &s) { return s.postArticleComment("a", "hi"); },
             QStringLiteral("auth 0: 请先登录后评论")},
        };
        auto f = loadedState();
        // Loading the state may already have sent requests; from here on the list has to stay
        // empty.
        f->backEnd.clearRequests();
        for (const Case &c : cases) {
            QCOMPARE(outcomeOf(c.run(*f->state)), c.expected);
        }
        // Unlike the calls above, listing passkeys while signed out gives an empty list and no
        // error.
        QVERIFY(runTask(f->state->listPasskeys()).isEmpty());
        QVERIFY(f->backEnd.requests().isEmpty());
    }

    void commentsAndSecondFactorWhileSignedIn() {
        auto f = loadedState();
        signIn(*f, "tok");
        // The slash in the id "a/b" has to be sent as %2F, otherwise it would split the id into
        // two path segments.
        f->backEnd.on("POST", "/api/v1/articles/a%2Fb/comments", FakeBackEnd::rawReply("{}", 500));
        // The body offers no message, so the error carries the comment call's own text, and status
        // 0 in place of the HTTP 500.
        QCOMPARE(outcomeOf(f->state->postArticleComment("a/b", "  hi  ")), QStringLiteral("auth 0: 评论发送失败"));
        const auto comments = f->backEnd.requestsTo("/api/v1/articles/a%2Fb/comments");
        QCOMPARE(comments.size(), 1);
        QCOMPARE(comments.first().body, QByteArray("{\"body\":\"hi\"}"));

        f->backEnd.on("POST", "/api/v1/auth/mfa/confirm", FakeBackEnd::envelopeReply(QJsonValue::Null));
        // Has to be registered before confirmMfa(), which fetches the profile again once the code
        // is accepted.
        account::serveMe(f->backEnd, {}, account::user("reader@example.com", "Reader", true));
        runTask(f->state->confirmMfa(" 123456 "));
        QCOMPARE(f->backEnd.requestsTo("/api/v1/auth/mfa/confirm").first().body, QByteArray("{\"code\":\"123456\"}"));
        QVERIFY(f->state->profile()->mfaEnabled); // refreshed afterwards

        // An HTTP 200 whose envelope has a non-zero code is still a failure. The error reports the
        // HTTP status 200, not the envelope's 4.
        f->backEnd.on("POST", "/api/v1/auth/mfa/disable", FakeBackEnd::envelopeReply(QJsonValue::Null, 4, "验证码错误"));
        QCOMPARE(outcomeOf(f->state->disableMfa("1")), QStringLiteral("auth 200: 验证码错误"));
    }

    // --- Per-item pushes of the library ---

    void libraryChangesReachTheAccount() {
        auto f = loadedState();
        // Looked up among the demo stories and copied, so it can be opened again later in the
        // test.
        const NewsArticle story = *f->state->repository().byId(u"guilin");
        f->state->toggleBookmark("before-sign-in");
        f->state->openArticle(story);
        QVERIFY(f->backEnd.requestsTo("/api/v1/sync/bookmarks").isEmpty());
        QVERIFY(f->backEnd.requestsTo("/api/v1/sync/history").isEmpty());

        signIn(*f, "tok");
        // Drops the sign-in's own traffic, so the counts below belong to the single changes alone.
        f->backEnd.clearRequests();
        f->state->toggleBookmark("s1");
        f->state->toggleBookmark("s1");
        f->state->removeBookmark("before-sign-in");
        // The pushes run in the background of the toggles, so the test has to wait for all three.
        QTRY_COMPARE(f->backEnd.requestsTo("/api/v1/sync/bookmarks").size(), 3);
        QStringList actions;
        for (const auto &request : f->backEnd.requestsTo("/api/v1/sync/bookmarks")) {
            actions << bodyOf(request).value("articleId").toString() + " " + bodyOf(request).value("action").toString();
        }
        // Sorted because the order in which the separate requests arrive is not part of what is
        // checked.
        actions.sort();
        QCOMPARE(actions, (QStringList{"before-sign-in remove", "s1 add", "s1 remove"}));

        // Moves the reading time on by a minute, so the expected readAt differs from that of the
        // opening before the sign-in.
        f->fakes.clock->advanceSeconds(60);
        f->state->openArticle(story);
        QTRY_COMPARE(f->backEnd.requestsTo("/api/v1/sync/history").size(), 1);
        QCOMPARE(f->backEnd.requestsTo("/api/v1/sync/history").first().body,
                 "{\"id\":\"guilin\",\"readAt\":\"" + formatIsoDateTime(f->fakes.clock->now()).toUtf8() + "\"}");

        f->state->openArticle(*f->state->repository().byId(u"global-governance"));
        // Waits for this push before the list is cleared; arriving later, it would be counted
        // among the deletions.
        QTRY_COMPARE(f->backEnd.requestsTo("/api/v1/sync/history").size(), 2);
        f->backEnd.clearRequests();
        f->state->clearHistory();
        // One deletion for each history entry. "guilin" was opened twice but is a single entry, so
        // there are two requests.
        QTRY_COMPARE(f->backEnd.requestsTo("/api/v1/sync/history").size(), 2);
        QSet<QString> deleted;
        for (const auto &request : f->backEnd.requestsTo("/api/v1/sync/history")) {
            QCOMPARE(bodyOf(request).value("deleted"), QJsonValue(true));
            deleted << bodyOf(request).value("id").toString();
        }
        QCOMPARE(deleted, (QSet<QString>{"guilin", "global-governance"}));
    }

    // --- Start-up ---

    void startUpRestoresTheSession_data() {
        QTest::addColumn<QString>("keychain"); // "-" for no entry, "unavailable" for no keychain
        QTest::addColumn<QString>("plain");    // "-" for no plain token
        QTest::addColumn<QString>("token");    // "-" for none
        QTest::addColumn<QString>("keychainAfter");
        QTest::addColumn<QString>("plainAfter");
        // Only the token in use is trimmed; the keychain entry keeps its spaces and line break.
        QTest::newRow("keychain token, trimmed") << " tok-K \n" << "-" << "tok-K" << " tok-K \n" << "-";
        // The plain token is neither used nor removed when the keychain already has one.
        QTest::newRow("keychain wins over a plain token") << "tok-K" << "tok-P" << "tok-K" << "tok-K" << "tok-P";
        // Moving means that the token appears in the keychain and disappears from the preferences
        // file.
        QTest::newRow("plain token moved") << "-" << "tok-P" << "tok-P" << "tok-P" << "-";
        QTest::newRow("empty plain token left alone") << "-" << "" << "-" << "-" << "";
        QTest::newRow("blank keychain entry, no plain token") << "   " << "-" << "-" << "   " << "-";
        // The plain copy goes even though no keychain can take it, so the token lasts only as long
        // as this run.
        QTest::newRow("no keychain: plain token used for this run") << "unavailable" << "tok-P" << "tok-P" << "-" << "-";
    }

    void startUpRestoresTheSession() {
        QFETCH(QString, keychain);
        QFETCH(QString, plain);
        QFETCH(QString, token);
        QFETCH(QString, keychainAfter);
        QFETCH(QString, plainAfter);
        AppStateFixture f;
        f.failFeed();
        account::serveAccountDefaults(f.backEnd);
        account::serveMe(f.backEnd, account::library({"from-account"}));
        if (keychain == "unavailable") {
            f.fakes.secureStore->available = false;
        } else if (keychain != "-") {
            f.fakes.secureStore->entries.insert(kTokenKey, keychain);
        }
        // Both stores have to be ready before load(), which decides between them.
        if (plain != "-") {
            storePlainToken(f, plain);
        }
        f.load();
        f.settle();
        QCOMPARE(f.state->token().value_or("-"), token);
        const auto me = f.backEnd.requestsTo("/api/v1/auth/me");
        if (token == "-") {
            // Without a token there is no session to ask about, so no account request may go out.
            QVERIFY(me.isEmpty());
        } else {
            // The first refresh runs without being awaited by the start-up.
            QTRY_VERIFY(f.state->signedIn());
            QCOMPARE(f.backEnd.requestsTo("/api/v1/auth/me").first().header("Authorization"), "Bearer " + token.toUtf8());
            QTRY_COMPARE(f.state->bookmarkIds(), QStringList{"from-account"});
            // Merging the account's library starts an upload; the test lets it end before it looks
            // at the stores.
            QTRY_VERIFY(!f.state->syncRunning());
        }
        QCOMPARE(f.fakes.secureStore->entries.value(kTokenKey, "-"), keychainAfter);
        LocalStore stored = runTask(LocalStore::open(*f.fakes.folders));
        QCOMPARE(stored.readAuthToken().value_or("-"), plainAfter);
    }

    // The program's window is built from open(); the keychain answers when it answers (late, or once the
    // user has unlocked it), and only then do the session refresh and the first loads start.
    void openDoesNotWaitForTheKeychain() {
        AppStateFixture f;
        f.failFeed();
        account::serveAccountDefaults(f.backEnd);
        account::serveMe(f.backEnd, account::library({"from-account"}));
        f.fakes.secureStore->entries.insert(kTokenKey, "tok-K");
        Completion<> unlocked;
        // Keychain reads now stay unanswered until the completion is resolved, like a keychain
        // waiting for its user.
        f.fakes.secureStore->readsHeldUntil = unlocked;

        f.state = runTask(AppState::open(f.fakes.platform(), ServiceSettings{f.backEnd.baseAddress()}));
        // The task starts at once and stops at the held keychain read. It is kept so that it can
        // be awaited after the unlock.
        QCoro::Task<> startUp = f.state->startUp();
        // Turns the event loop for a while, so that a request sent too early would have time to
        // arrive and be seen.
        QTest::qWait(50);
        QVERIFY(!f.state->token());
        QVERIFY(f.backEnd.requests().isEmpty());

        unlocked.resolve();
        runTask(std::move(startUp));
        QCOMPARE(f.state->token().value_or("-"), "tok-K");
        // The first load may still be preparing or may already have sent its request when
        // startUp() ends; either is accepted.
        QVERIFY(f.state->contentLoading() || !f.backEnd.requestsTo("/api/v1/feed").isEmpty());
        QTRY_VERIFY(f.state->signedIn());
        QTRY_COMPARE(f.backEnd.requestsTo("/api/v1/feed").size(), 1);
        QTRY_VERIFY(!f.state->syncRunning());
    }

    // --- Push messages ---

    void pushMessagesBecomeEvents_data() {
        QTest::addColumn<PushMessage>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        // With neither a notification nor a title in the data, the event gets a fixed title and an
        // empty body.
        QTest::newRow("no notification, no title") << PushMessage{{}, {}, {{"x", 1}}} << "QUORVANE" << "";
        QTest::newRow("titles from the data")
            << PushMessage{{}, {}, {{"title", "T"}, {"body", "B"}}} << "T" << "B";
        // Title and body are each taken from the notification first and from the data only when it
        // has none.
        QTest::newRow("the notification wins")
            << PushMessage{QString("N"), QString("NB"), {{"title", "T"}, {"body", "B"}}} << "N" << "NB";
    }

    void pushMessagesBecomeEvents() {
        QFETCH(PushMessage, message);
        QFETCH(QString, title);
        QFETCH(QString, body);
        PushService service;
        // Empty until the handler runs, so the check before the comparisons shows that the event
        // was delivered.
        std::optional<PushEvent> received;
        service._handleMessage(message); // no handler yet: nothing happens
        service.setEventHandler([&](const PushEvent &event) { received = event; });
        service._handleMessage(message);
        QVERIFY(received);
        QCOMPARE(received->title, title);
        QCOMPARE(received->body, body);
    }

    void pushEventsReachTheState() {
        auto f = loadedState(); // loading set up push: nothing was sent and no token is known
        QVERIFY(!f->state->pushService().pushToken());
        QSignalSpy changes(f->state.get(), &AppState::changed);
        // The event is kept and counted, and the articleId in its data makes that story the active
        // one.
        f->state->pushService()._handleMessage(PushMessage{QString("Hello"), QString("World"), {{"articleId", "guilin"}}});
        QCOMPARE(f->state->pushEvent()->title, QStringLiteral("Hello"));
        QCOMPARE(f->state->pushEventCount(), 1);
        QCOMPARE(f->state->activeArticleId(), std::optional<QString>("guilin"));
        // Only a lower bound, because storing the event and opening the story may each signal a
        // change.
        QVERIFY(changes.count() >= 1);

        // An id that matches no story still counts as an event but leaves the active article as it
        // was.
        f->state->pushService()._handleMessage(PushMessage{QString("Second"), {}, {{"articleId", "no-such-story"}}});
        QCOMPARE(f->state->pushEventCount(), 2);
        QCOMPARE(f->state->activeArticleId(), std::optional<QString>("guilin"));
        f->state->clearPushEvent();
        QVERIFY(!f->state->pushEvent());
    }
};

QTEST_GUILESS_MAIN(AppStateAccountTest)
#include "app_state_account_test.moc"
