/*
 * Opens the profile screen over a fixture with a fake back end and temporary state, works its rows
 * by key or mouse, and compares what the rows, the snack bars and the state then say. A test first
 * prepares the state, files and replies it needs, then calls open(), then acts. Work that ends
 * later, such as measuring the cache, closing a dialog or fetching the feed, is awaited with the
 * QTRY macros; flush() covers what is already queued.
 */
#include "ui/features/profile/profile_screen.h"

#include "core/services/tts_cache.h"
#include "ui/features/onboarding/onboarding_buttons.h"
#include "ui/features/profile/account_card.h"
#include "ui/features/profile/setting_tile.h"
#include "ui/features/profile/shortcuts_card.h"
#include "ui/text/text_view.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/dialogs/text_button.h"

#include "account_routes.h"
#include "screen_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QTest>
#include <QSemaphore>
#include <QThreadPool>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::runTask;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::ScreenFixture;

namespace {

// Deferred deletes are sent by hand because processEvents() alone does not run them outside a
// running event loop. The rounds repeat because handling one event or delete can queue the next.
void flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Presses Space instead of clicking, so the result does not depend on where the target lies or
// whether it is scrolled into view. A failed QVERIFY leaves only this helper; the calling test
// goes on.
void tap(QWidget *target) {
    QVERIFY(target);
    QVERIFY(target->isVisibleTo(target->window()));
    QTest::keyClick(target, Qt::Key_Space);
    flush();
}

// Holds the global thread pool's only thread until released (or destroyed), so that work queued there
// waits.
class HeldPool {
public:
    // The old thread limit is read before it is lowered to 1, so release() can put it back. The
    // gate starts without permits, so the task blocks at once and later work has to queue behind
    // it.
    HeldPool() : _pool(QThreadPool::globalInstance()), _threads(_pool->maxThreadCount()) {
        _pool->setMaxThreadCount(1);
        _pool->start([this] { _gate.acquire(); });
    }
    ~HeldPool() { release(); }
    // Works once; the flag makes the destructor's call harmless after an explicit one. Waiting for
    // the pool also runs the work queued behind the gate, and it ends the task that uses _gate
    // before this object can go. The thread limit is restored last, when nothing is running.
    void release() {
        if (!_released) {
            _released = true;
            _gate.release();
            _pool->waitForDone();
            _pool->setMaxThreadCount(_threads);
        }
    }

private:
    QThreadPool *_pool;
    int _threads;
    QSemaphore _gate;
    bool _released = false;
};

// Adds the screen and a pretend picture cache to the shared fixture. The screen is held by a
// QPointer, so a test may delete it itself and the destructor then deletes null.
struct ProfileFixture : ScreenFixture {
    QPointer<ProfileScreen> screen;
    qint64 pictureBytes = 0; // what the picture cache holds, as its meter reports it

    explicit ProfileFixture(AppLanguage language = AppLanguage::English) : ScreenFixture(language) {
        // Both callbacks work on pictureBytes, so a test sets the size before opening the screen
        // and sees it drop to 0 when the cache is cleared.
        state->setImageCacheMeter([this] { return pictureBytes; });
        state->setImageCacheClearer([this] { pictureBytes = 0; });
    }

    // Dialogs are dismissed first, so code waiting on one is answered while the screen and the
    // state still exist. The flush then runs the deletes left over before the base fixture is torn
    // down.
    ~ProfileFixture() {
        overlays->dismissAll();
        delete screen;
        flush();
    }

    // The default width is well above the 760 at which the shortcuts card appears.
    void open(int width = 1280) {
        screen = new ProfileScreen(services());
        show(screen, {width, 900});
    }

    SettingTile *row(const char *name) const { return screen->row(QString::fromLatin1(name)); }

    // Built from TtsCache's own folder name under the fixture's cache folder, so the files written
    // here are the ones the screen measures and clears.
    QString speechFolder() const { return QDir(fakes.folders->cache()).filePath(TtsCache::folderName); }

    // Speech audio on disk: `count` files of `bytes` each.
    void writeSpeech(int count, qint64 bytes) {
        QVERIFY(QDir().mkpath(speechFolder()));
        for (int i = 0; i < count; ++i) {
            QFile file(QDir(speechFolder()).filePath(QStringLiteral("chunk%1.mp3").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(bytes, 'a'));
        }
    }

    // Answers the clear-cache dialog.
    void answerClearCache(bool confirm) {
        // The dialog opens and closes with a delay, so both ends are awaited. What follows the
        // answer, such as the clearing itself, may still be running on return, and the caller must
        // wait for that.
        QTRY_COMPARE(overlays->openCount(), 1);
        QWidget *dialog = overlays->findChild<QWidget *>(QStringLiteral("clearCacheDialog"));
        QVERIFY(dialog);
        tap(dialog->findChild<QWidget *>(confirm ? QStringLiteral("clearCacheConfirm") : QStringLiteral("clearCacheCancel")));
        QTRY_COMPARE(overlays->openCount(), 0);
    }
};

} // namespace

class ProfileScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The starting point with nothing set up: the account rows are hidden, the voice shows a dash,
    // the dialect row is hidden and the counts are 0.
    void signedOutWithoutCatalog() {
        ProfileFixture f;
        f.open();
        const AccountCard *card = f.screen->accountCard();
        QCOMPARE(card->name()->text(), QStringLiteral("Profile"));
        QCOMPARE(card->detail()->text(), f.state->l10n().t(QStringLiteral("guest")));
        QCOMPARE(card->pill()->label(), QStringLiteral("Sign in"));
        QCOMPARE(card->statTexts(), (QStringList{"0 Favorites", "0 History", "EN Language"}));
        QVERIFY(!f.row("mfa")->isVisibleTo(f.screen));
        QVERIFY(!f.row("passkey")->isVisibleTo(f.screen));
        QCOMPARE(f.row("voice")->value(), QStringLiteral("—"));
        QVERIFY(!f.row("dialect")->isVisibleTo(f.screen));
        QCOMPARE(f.row("speed")->value(), QStringLiteral("1.0x"));
        QCOMPARE(f.row("fontSize")->value(), QStringLiteral("Aa"));
        // The inbox, offline and content source texts are expected in Chinese even though the
        // fixture runs in English.
        QCOMPARE(f.row("inbox")->title(), QStringLiteral("通知中心"));
        QCOMPARE(f.row("inbox")->value(), QStringLiteral("已读"));
        QCOMPARE(f.row("offline")->value(), QStringLiteral("0 篇"));
        QCOMPARE(f.row("interests")->value(), QStringLiteral("0"));
        QCOMPARE(f.row("contentSource")->value(), QStringLiteral("内置演示内容"));
        QCOMPARE(f.row("version")->value(), QStringLiteral(QUORVANE_VERSION_LABEL));
        // These two rows only inform, so they must not react to a tap.
        QVERIFY(!f.row("version")->isTappable());
        QVERIFY(!f.row("streak")->isTappable());
    }

    // Signing in and out rebuilds the card and the account rows from the state.
    void followsTheAccount() {
        ProfileFixture f;
        // The replies must be in place before signIn() runs. The user's last argument turns the
        // second factor on, which the mfa row has to show further down.
        testing::account::serveSignIn(f.backEnd, QStringLiteral("token-A"), {},
                                      testing::account::user(QStringLiteral("ada@example.com"), QStringLiteral("Ada"), true));
        testing::account::serveAccountDefaults(f.backEnd);
        f.open();
        // Bookmarks and history are made as a guest and must still be counted once the reader has
        // signed in.
        f.state->toggleBookmark(f.state->headlines().at(0).id());
        f.state->toggleBookmark(f.state->headlines().at(1).id());
        f.state->recordHistory(f.state->headlines().at(0).id());
        runTask(f.state->signIn(QStringLiteral("ada@example.com"), QStringLiteral("pw")));
        flush();
        const AccountCard *card = f.screen->accountCard();
        QCOMPARE(card->name()->text(), QStringLiteral("Ada"));
        QCOMPARE(card->detail()->text(), QStringLiteral("ada@example.com"));
        QCOMPARE(card->pill()->label(), QStringLiteral("Sign out"));
        // The third text, the language, has no bearing on the account and is left out.
        QCOMPARE(card->statTexts().mid(0, 2), (QStringList{"2 Favorites", "1 History"}));
        QVERIFY(f.row("mfa")->isVisibleTo(f.screen));
        QCOMPARE(f.row("mfa")->value(), f.state->l10n().t(QStringLiteral("mfaEnabled")));
        QCOMPARE(f.row("passkey")->value(), f.state->l10n().t(QStringLiteral("passkeyManage")));

        // The card pointer taken above is read again after signing out, so the screen has to
        // update the same card and not put a new one in its place.
        tap(card->pill());
        QTRY_VERIFY(!f.state->signedIn());
        flush();
        QCOMPARE(card->pill()->label(), QStringLiteral("Sign in"));
        QVERIFY(!f.row("mfa")->isVisibleTo(f.screen));
        QVERIFY(!f.row("passkey")->isVisibleTo(f.screen));
    }

    // One story read twice today counts once (the history keeps one entry per story).
    void streakRowCountsStories() {
        ProfileFixture f;
        const QString id = f.state->headlines().at(0).id();
        f.state->recordHistory(id);
        f.state->recordHistory(id);
        f.open();
        QCOMPARE(f.row("streak")->title(), QStringLiteral("1-day streak"));
        QCOMPARE(f.row("streak")->value(), QStringLiteral("Read 1 today"));
    }

    void shortcutsFromWideWindows_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shown");
        // The width is the window's; 760 is the first one that shows the card.
        QTest::newRow("759") << 759 << false;
        QTest::newRow("760") << 760 << true;
    }
    void shortcutsFromWideWindows() {
        QFETCH(int, width);
        QFETCH(bool, shown);
        ProfileFixture f;
        f.open(width);
        QCOMPARE(f.screen->shortcutsCard()->isVisibleTo(f.screen), shown);
        // And after a resize across the breakpoint.
        f.window.resize(shown ? 759 : 760, 900);
        flush();
        QCOMPARE(f.screen->shortcutsCard()->isVisibleTo(f.screen), !shown);
    }

    void switchesChangeTheStateWithTheirSnacks() {
        ProfileFixture f;
        f.open();
        OnboardingSwitch *notifications = f.row("notifications")->toggle();
        QVERIFY(notifications->isChecked());
        QTest::mouseClick(notifications, Qt::LeftButton);
        flush();
        QVERIFY(!f.state->notificationsEnabled());
        QVERIFY(!notifications->isChecked());
        QCOMPARE(f.overlays->snackBarText(), f.state->l10n().t(QStringLiteral("notificationsOff")));

        // Without this the first switch's snack would still stand, and the check below could not
        // tell that offline mode shows none.
        f.overlays->clearSnackBars();
        OnboardingSwitch *offline = f.row("offlineMode")->toggle();
        QTest::mouseClick(offline, Qt::LeftButton);
        flush();
        QVERIFY(f.state->offlineMode());
        QVERIFY(f.overlays->snackBarText().isEmpty());
    }

    void speedSheetSetsTheRate() {
        ProfileFixture f;
        f.open();
        tap(f.row("speed"));
        QTRY_COMPARE(f.overlays->openCount(), 1);
        // The options are named after the text the row shows, so the current rate of 1 is found as
        // "speed-1.0x" and must be marked as chosen.
        QWidget *chosen = f.overlays->findChild<QWidget *>(QStringLiteral("speed-1.0x"));
        QVERIFY(chosen && chosen->property("selected").toBool());
        tap(f.overlays->findChild<QWidget *>(QStringLiteral("speed-1.25x")));
        QTRY_COMPARE(f.overlays->openCount(), 0);
        QCOMPARE(f.state->speechRate(), 1.25);
        QCOMPARE(f.row("speed")->value(), QStringLiteral("1.25x"));
    }

    // The size shown is what clearing removes: the pictures in memory and the speech audio on disk.
    void clearCacheConfirmedEmptiesBothCaches() {
        ProfileFixture f;
        // 1 MiB of pictures and 3 x 512 KiB of speech make 2.5 MiB. Both are set before opening,
        // and the row is awaited because the size is measured in the background.
        f.pictureBytes = 1024 * 1024;
        f.writeSpeech(3, 512 * 1024);
        f.open();
        QTRY_COMPARE(f.row("clearCache")->value(), QStringLiteral("2.5 MB"));

        // Cancelling comes first, so the size and the folder must come through unchanged before
        // the same dialog is confirmed.
        tap(f.row("clearCache"));
        f.answerClearCache(false);
        flush();
        QCOMPARE(f.row("clearCache")->value(), QStringLiteral("2.5 MB"));
        QVERIFY(QDir(f.speechFolder()).exists());

        tap(f.row("clearCache"));
        f.answerClearCache(true);
        QTRY_COMPARE(f.overlays->snackBarText(), QStringLiteral("Cache cleared"));
        QTRY_COMPARE(f.row("clearCache")->value(), QStringLiteral("0 MB"));
        QCOMPARE(f.pictureBytes, 0);
        // Clearing takes the speech folder itself away, not just the files in it.
        QVERIFY(!QDir(f.speechFolder()).exists());
    }

    // The recent searches cannot be written (a folder stands where the preferences file goes).
    void aFailedClearingSaysSo() {
        ProfileFixture f;
        f.open();
        const QString preferences = QDir(f.fakes.folders->appData()).filePath(QStringLiteral("preferences.json"));
        // A file of that name would stop mkpath from making a folder there, so it is removed
        // first. The child folder keeps the new one from being empty.
        QFile::remove(preferences);
        QVERIFY(QDir().mkpath(preferences + QStringLiteral("/blocked")));
        tap(f.row("clearCache"));
        f.answerClearCache(true);
        QTRY_COMPARE(f.overlays->snackBarText(), QStringLiteral("The cache could not be cleared"));
    }

    // The screen goes while the dialog is open, and while the size is being measured.
    void screenDestroyedMidAwait() {
        {
            ProfileFixture f;
            // Clearing the cache also drops the recent searches, so a search that is still there
            // at the end proves that nothing was cleared.
            f.state->commitSearch(QStringLiteral("chips"));
            f.open();
            tap(f.row("clearCache"));
            QTRY_COMPARE(f.overlays->openCount(), 1);
            delete f.screen; // dismisses the dialog: nothing is cleared
            QTRY_COMPARE(f.overlays->openCount(), 0);
            flush();
            QVERIFY(f.overlays->snackBarText().isEmpty());
            QCOMPARE(f.state->recentSearches(), QStringList{QStringLiteral("chips")});
        }
        {
            ProfileFixture f;
            // The pool is held before the screen is built, so the measuring waits and the text
            // stays at "loading". Releasing after the delete lets the measuring finish with its
            // screen gone, and the flush delivers whatever it posted.
            f.writeSpeech(2, 1000);
            // The counting cannot end before the screen has gone. (Painting also uses the pool: the
            // screen is not shown.)
            HeldPool held;
            auto *screen = new ProfileScreen(f.services());
            QCOMPARE(screen->cacheSizeText(), f.state->l10n().t(QStringLiteral("loading")));
            delete screen;
            held.release();
            flush();
        }
    }

    void contentSourceTapRefreshesAndSays_data() {
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("snack");
        QTest::newRow("unreachable") << false << QStringLiteral("内置演示内容");
        QTest::newRow("live") << true << QStringLiteral("总后台内容 API");
    }
    void contentSourceTapRefreshesAndSays() {
        QFETCH(bool, live);
        QFETCH(QString, snack);
        ProfileFixture f;
        FakeBackEnd::Reply reply;
        if (live) {
            const QJsonObject story{{"id", "live-1"},
                                    {"title", "A live story"},
                                    {"summary", "Its summary"},
                                    {"category", "world"},
                                    {"publishedAt", "2026-03-14T08:00:00.000Z"},
                                    {"source", "Wire"}};
            reply = FakeBackEnd::envelopeReply(QJsonObject{{"items", QJsonArray{story}}});
        } else {
            // The connection drops without an answer, so the row must fall back to the demo
            // content.
            reply.mode = FakeBackEnd::Mode::CloseEarly;
        }
        f.backEnd.on("GET", "/api/v1/feed", reply);
        f.open();
        tap(f.row("contentSource"));
        // The snack comes once the refresh has ended, so by then the row must already show the
        // same text.
        QTRY_COMPARE(f.overlays->snackBarText(), snack);
        QCOMPARE(f.row("contentSource")->value(), snack);
    }
};

int main(int argc, char **argv) {
    // Widgets need a QApplication, and it has to exist before the first of them is made.
    QApplication app(argc, argv);
    ProfileScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "profile_screen_test.moc"
