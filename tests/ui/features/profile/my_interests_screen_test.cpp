/*
 * Drives the interests screen against a scripted back end and checks its chips, the load after its
 * first frame and the form that creates a tag. The screen tests sign in on a new ScreenFixture,
 * script the routes they need, then build the screen and press its buttons by key. A route has to
 * be scripted before the step that asks for it. Answers come in through the event loop, so the
 * QTRY_ checks wait for them, while plain checks straight after a tap look at the state in
 * between. Results are read from the widgets and from the requests the back end recorded.
 */
#include "ui/features/profile/my_interests_screen.h"

#include "ui/features/profile/interest_chip.h"
#include "ui/features/profile/interest_text_field.h"
#include "ui/text/text_view.h"
#include "ui/widgets/blocks/accent_button.h"

#include "account_routes.h"
#include "screen_fixture.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::ScreenFixture;

namespace {

const QString kInterests = QStringLiteral("/api/v1/interests");
const QString kCustomTags = QStringLiteral("/api/v1/interests/custom-tags");

// processEvents() does not carry out deleteLater() calls by itself here, so the pending deletions
// are sent explicitly. The second round handles whatever those deletions posted.
void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Presses Space instead of clicking, so the result does not depend on where the target lies. A
// failed QVERIFY marks the test as failed but returns only from this helper: the calling test runs
// on.
void tap(QWidget *target) {
    QVERIFY(target);
    QVERIFY(target->isVisibleTo(target->window()));
    QTest::keyClick(target, Qt::Key_Space);
    flush();
}

// One entry of each kind, so at(0) finds a chip in each list. Slugs differ from names, which lets
// a test tell what is sent (c-7) from what is shown (Climate).
QJsonObject snapshot() {
    return QJsonObject{{"channels", QJsonArray{QJsonObject{{"slug", "world"}, {"name", "World"}}}},
                       {"tags", QJsonArray{QJsonObject{{"slug", "ai"}, {"name", "AI"}}}},
                       {"customTags", QJsonArray{QJsonObject{{"slug", "c-7"}, {"name", "Climate"}}}}};
}

// The routes are registered before signIn() runs, because signing in already asks the back end.
void signIn(ScreenFixture &f) {
    testing::account::serveAccountDefaults(f.backEnd);
    testing::account::serveSignIn(f.backEnd, QStringLiteral("tok"));
    testing::runTask(f.state->signIn("reader@example.com", "pw"));
}

// Keeps the order of the chips, so comparing with a list checks the order as well as the wording.
QStringList labels(const QList<InterestChip *> &chips) {
    QStringList result;
    for (const InterestChip *chip : chips) {
        result << chip->label();
    }
    return result;
}

// Looks the text up in the state's own language, so a test need not repeat the wording of a
// translation.
QString t(ScreenFixture &f, const char *key) { return f.state->l10n().t(QString::fromLatin1(key)); }

} // namespace

class MyInterestsScreenTest : public QObject {
    Q_OBJECT

private slots:
    void splittingKeywords_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keywords");
        // Split at the commas this gives " a ", " b", "", "c" and " ". Trimming and dropping what
        // is then empty leaves a, b and c.
        QTest::newRow("blanks, doubled and trailing commas") << " a , b,,c, " << QStringList{"a", "b", "c"};
        // Only the ASCII comma separates: text with a full-width comma stays one keyword.
        QTest::newRow("full-width comma") << "a，b" << QStringList{"a，b"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("only commas and blanks") << " , ,," << QStringList{};
        // Splitting does not remove duplicates, so "a,a" gives two keywords.
        QTest::newRow("repeats kept") << "a,a" << QStringList{"a", "a"};
    }
    void splittingKeywords() {
        QFETCH(QString, typed);
        QFETCH(QStringList, keywords);
        QCOMPARE(splitKeywords(typed), keywords);
    }

    // Interests still held from a session that ended show without crosses, and nothing can be created.
    void signedOutShowsTheHintAndNoControls() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInterests, FakeBackEnd::envelopeReply(snapshot()));
        // Fills the state while still signed in, so that there are interests left to show after
        // signing out.
        testing::runTask(f.state->refreshInterests());
        testing::runTask(f.state->signOut());
        auto *screen = new MyInterestsScreen(f.services());
        f.show(screen, {390, 844});

        QVERIFY(screen->loginHint()->isVisible());
        QCOMPARE(screen->loginHint()->text(), t(f, "miLoginHint"));
        QCOMPARE(labels(screen->channelChips()), QStringList{"World"});
        // Covers the three kinds of chip, since a cross on any of them would offer a change that
        // needs an account.
        for (const auto &chips : {screen->channelChips(), screen->tagChips(), screen->customChips()}) {
            for (const InterestChip *chip : chips) {
                QVERIFY(!chip->deleteButton());
            }
        }
        QVERIFY(!screen->createButton()->isTappable());
        // The refresh after the first frame empties what a signed-out reader sees.
        QTRY_VERIFY(screen->channelChips().isEmpty());
        // The two texts take the place of the chips without a new request: the count checked below
        // stays at one.
        QVERIFY(screen->noChannelsText()->isVisible());
        QVERIFY(screen->noTagsText()->isVisible());
        QVERIFY(f.backEnd.requestsTo(kInterests).size() == 1); // only the one made before signing out
    }

    // Taps the cross of one chip of each kind and checks the body it sends. The POST routes answer
    // with the same snapshot as the GET, so the chip tapped next is still there.
    void eachChipEndsItsOwnFollowing() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInterests, FakeBackEnd::envelopeReply(snapshot()));
        for (const char *path : {"/api/v1/interests/channels", "/api/v1/interests/tags", "/api/v1/interests/custom-tags"}) {
            f.backEnd.on("POST", QString::fromLatin1(path), FakeBackEnd::envelopeReply(snapshot()));
        }
        auto *screen = new MyInterestsScreen(f.services());
        f.show(screen);
        // Waiting for the chips lets the first load finish before changes are counted. Custom tags
        // carry the full-width sign ＃ and ordinary tags the ASCII #, so the two are not
        // interchangeable here.
        QTRY_COMPARE(labels(screen->customChips()), QStringList{"＃Climate"});
        QCOMPARE(labels(screen->tagChips()), QStringList{"#AI"});
        QVERIFY(!screen->loginHint()->isVisible());
        QVERIFY(screen->createButton()->isTappable());

        // Gives an empty object when nothing was sent, so the comparison fails with a message
        // instead of last() being called on an empty list.
        const auto lastBody = [&f](const char *path) {
            const auto requests = f.backEnd.requestsTo(QString::fromLatin1(path));
            return requests.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(requests.last().body).object();
        };
        // Each change notifies once, when its answer is in.
        QSignalSpy changes(f.state.get(), &AppState::changed);
        // The spy was created after the first load, so its count starts at zero and goes to 1, 2
        // and 3 with the three taps.
        tap(screen->channelChips().at(0)->deleteButton());
        QTRY_COMPARE(changes.size(), 1);
        // The parentheses around the object are needed: braces do not stop the preprocessor from
        // splitting macro arguments at commas.
        QCOMPARE(lastBody("/api/v1/interests/channels"), (QJsonObject{{"slug", "world"}, {"follow", false}}));
        tap(screen->tagChips().at(0)->deleteButton());
        QTRY_COMPARE(changes.size(), 2);
        QCOMPARE(lastBody("/api/v1/interests/tags"), (QJsonObject{{"slug", "ai"}, {"follow", false}}));
        tap(screen->customChips().at(0)->deleteButton());
        QTRY_COMPARE(changes.size(), 3);
        // A custom tag is deleted by an action, whereas channels and tags are unfollowed with a
        // follow flag.
        QCOMPARE(lastBody("/api/v1/interests/custom-tags"), (QJsonObject{{"action", "delete"}, {"slug", "c-7"}}));
    }

    void refreshesOnceAfterTheFirstFrame() {
        ScreenFixture f;
        signIn(f);
        FakeBackEnd::Reply reply = FakeBackEnd::envelopeReply(snapshot());
        // The delay keeps the load open long enough for the loading bar to be seen.
        reply.delay = 200ms;
        f.backEnd.on("GET", kInterests, reply);
        auto *screen = new MyInterestsScreen(f.services());
        f.show(screen);
        QTRY_VERIFY(screen->loadingBar()->isVisible());
        QCOMPARE(screen->loadingBar()->height(), 2);
        QTRY_COMPARE(labels(screen->channelChips()), QStringList{"World"});
        QVERIFY(!screen->loadingBar()->isVisible());
        // Leaves time for a second refresh to show up; without the wait the count of one would
        // prove little.
        QTest::qWait(50);
        QCOMPARE(f.backEnd.requestsTo(kInterests).size(), 1);
    }

    // Closed right after its first frame, before the refresh was due: no request.
    void closedBeforeTheRefreshIsDueAsksNothing() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInterests, FakeBackEnd::envelopeReply(snapshot()));
        // The window is put on screen by hand, so that the test decides what happens between the
        // first paint and the deletion.
        f.window.resize(1280, 900);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto *screen = new MyInterestsScreen(f.services());
        f.window.layout()->addWidget(screen);
        screen->show();
        // repaint() paints at once, without returning to the event loop. The screen is therefore
        // deleted after its first frame but before anything queued by that frame can run.
        screen->repaint();
        delete screen;
        // Long enough for a refresh that had outlived the screen to reach the back end.
        QTest::qWait(100);
        QVERIFY(f.backEnd.requestsTo(kInterests).isEmpty());
    }

    void creatingATag() {
        ScreenFixture f;
        signIn(f);
        f.backEnd.on("GET", kInterests, FakeBackEnd::envelopeReply(snapshot()));
        // The first POST is refused with a message and status 409. The second succeeds after 200
        // ms, which leaves time to look at the busy state.
        FakeBackEnd::Reply refused = FakeBackEnd::envelopeReply(QJsonObject{}, 1, "名称已存在", 409);
        FakeBackEnd::Reply created = FakeBackEnd::envelopeReply(snapshot());
        created.delay = 200ms;
        f.backEnd.onSequence("POST", kCustomTags, {refused, created});
        auto *screen = new MyInterestsScreen(f.services());
        f.show(screen);
        // Lets the first load finish, so that it cannot mix with the checks of the form.
        QTRY_COMPARE(screen->channelChips().size(), 1);

        // A name of blanks does nothing.
        screen->nameField()->lineEdit()->setText("   ");
        tap(screen->createButton());
        QVERIFY(!screen->isBusy());
        QVERIFY(f.backEnd.requestsTo(kCustomTags).isEmpty());

        // A refusal shows as the error and keeps what was typed.
        screen->nameField()->lineEdit()->setText(" Climate ");
        screen->keywordsField()->lineEdit()->setText("rain, sea level,");
        tap(screen->createButton());
        QTRY_VERIFY(screen->errorText()->isVisible());
        QCOMPARE(screen->errorText()->text(), QStringLiteral("名称已存在"));
        QVERIFY(!screen->isBusy());
        QCOMPARE(screen->nameField()->text(), QStringLiteral(" Climate "));
        // The request carries the trimmed name while the field keeps its blanks. The trailing
        // comma adds no empty keyword, and the space inside "sea level" stays.
        QCOMPARE(QJsonDocument::fromJson(f.backEnd.requestsTo(kCustomTags).last().body).object(),
                 (QJsonObject{{"name", "Climate"}, {"keywords", QJsonArray{"rain", "sea level"}}}));

        // While the next one runs the button reads "…" and takes no second tap; success empties the form.
        tap(screen->createButton());
        // The refused form still holds its text, so the second tap sends it again without typing.
        // These checks must come before the 200 ms answer.
        QVERIFY(screen->isBusy());
        QCOMPARE(screen->createButton()->label(), QStringLiteral("…"));
        QVERIFY(!screen->createButton()->isTappable());
        QTRY_VERIFY(!screen->isBusy());
        // One refused and one accepted request; the tap on a blank name added none.
        QCOMPARE(f.backEnd.requestsTo(kCustomTags).size(), 2);
        QVERIFY(screen->nameField()->text().isEmpty());
        QVERIFY(screen->keywordsField()->text().isEmpty());
        QVERIFY(!screen->errorText()->isVisible());
        QCOMPARE(screen->createButton()->label(), t(f, "miCreate"));
    }
};

// Widgets need a QApplication, so it is built before the tests run. qExec() returns zero when
// nothing failed, which becomes the exit code.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    MyInterestsScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "my_interests_screen_test.moc"
