// The reading view's comments card over the fake back end.

#include "ui/controls/flat_text_button.h"
#include "ui/features/article/comments_card.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include "account_routes.h"
#include "screen_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::ScreenFixture;

namespace {

// The id is the part the tests vary: request paths are built from it, so it has to match the route
// a test registers.
NewsArticle story(const QString &id) {
    ArticleTexts texts;
    texts.insert(QStringLiteral("en"), ArticleText({.title = QStringLiteral("Title"), .paragraphs = {QStringLiteral("One.")}}));
    return NewsArticle({.id = id, .category = NewsCategory::World, .publishedAt = QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                        .texts = texts});
}

FakeBackEnd::Reply commentsReply(const QJsonArray &comments) { return FakeBackEnd::envelopeReply(comments); }

// Takes the id already percent-encoded. One arg() call does not scan the text it inserts, so "%20"
// in the id survives; a second chained arg() would take it for a place marker.
QString commentsPath(const QString &encodedId) { return QStringLiteral("/api/v1/articles/%1/comments").arg(encodedId); }

struct CommentsFixture : ScreenFixture {
    int signInTaps = 0;

    CommentsCard *open(const QString &id = QStringLiteral("story-1")) {
        // The callback captures the fixture by pointer, so the fixture has to outlive the card. It
        // just counts taps and signs nobody in.
        auto *card = new CommentsCard(services(), story(id), [this] { ++signInTaps; });
        show(card, {700, 400});
        return card;
    }

    // The sign-in and sync answers are registered before the task starts, as the task asks for
    // them while it runs. The token served here is the one posting() expects in the Authorization
    // header.
    void signIn() {
        testing::account::serveSignIn(backEnd, QStringLiteral("token-A"));
        testing::account::serveSync(backEnd);
        testing::runTask(state->signIn(QStringLiteral("reader@example.com"), QStringLiteral("secret-pw")));
    }
};

// Key clicks add to what the field holds, so it is cleared first.
void type(QLineEdit *input, const QString &text) {
    input->clear();
    QTest::keyClicks(input, text);
}

} // namespace

class CommentsCardTest : public QObject {
    Q_OBJECT

private slots:
    // Five comments: the count of all five and the first three, each "name: body" with odd values read as
    // text; the id is one path segment.
    void showsCountAndFirstThree() {
        CommentsFixture f;
        // The missing name and the numeric body sit among the first three, where shownRows()
        // exposes them; the last two matter for the count alone.
        f.backEnd.on("GET", commentsPath("a%20b%2F%C3%A7"),
                     commentsReply(QJsonArray{QJsonObject{{"name", "Ann"}, {"body", "First"}},
                                              QJsonObject{{"body", "No name"}},
                                              QJsonObject{{"name", "Bo"}, {"body", 42}},
                                              QJsonObject{{"name", "Cy"}, {"body", "Fourth"}},
                                              QJsonObject{{"name", "Di"}, {"body", "Fifth"}}}));
        CommentsCard *card = f.open(QStringLiteral("a b/ç"));
        // The comments arrive through the event loop after the card is shown, so this polls; the
        // checks below rely on all five being there.
        QTRY_COMPARE(card->comments().size(), 5);
        QCOMPARE(card->countText(), QStringLiteral("5"));
        QCOMPARE(card->shownRows(), (QStringList{"Ann: First", ": No name", "Bo: 42"}));
        // The blank becomes %20, the slash %2F and "ç" its two UTF-8 bytes, C3 A7. An unencoded
        // slash would add a path segment.
        QCOMPARE(f.backEnd.requests().last().path, commentsPath("a%20b%2F%C3%A7"));
    }

    void signedOutOffersSignInAndSignedInTheField() {
        CommentsFixture f;
        CommentsCard *card = f.open();
        QVERIFY(card->signInButton()->isVisible());
        QVERIFY(!card->input()->isVisible());
        QTest::keyClick(card->signInButton(), Qt::Key_Space);
        QCOMPARE(f.signInTaps, 1);

        f.signIn();
        // The account state changed after the card was built, so the card is told to look again
        // before its visible parts are checked.
        card->refresh();
        QVERIFY(!card->signInButton()->isVisible());
        QVERIFY(card->input()->isVisible());
        QCOMPARE(card->input()->maxLength(), 200);
    }

    // Blank or one-character comments send nothing; a refused post keeps the text and shows why; a
    // successful one empties the field and loads the comments again.
    void posting() {
        CommentsFixture f;
        // Registered before the card opens, because opening it already loads the comments.
        f.backEnd.on("GET", commentsPath("story-1"), commentsReply({}));
        f.signIn();
        CommentsCard *card = f.open();
        // Waiting for this first GET fixes the order that the index used at the end depends on.
        QTRY_COMPARE(f.backEnd.requestsTo(commentsPath("story-1")).size(), 1);

        // Trimmed, this is the single character "x", below the two a comment needs.
        type(card->input(), QStringLiteral(" x  "));
        testing::runTask(card->post());
        QVERIFY(f.backEnd.requests().last().method != "POST");

        // Answers are used in order: the first post is refused with 500, the second succeeds.
        f.backEnd.onSequence("POST", commentsPath("story-1"),
                             {FakeBackEnd::rawReply("{}", 500), FakeBackEnd::envelopeReply(QJsonObject{})});
        type(card->input(), QStringLiteral("  Well put.  "));
        testing::runTask(card->post());
        QCOMPARE(card->error(), QStringLiteral("评论发送失败"));
        QCOMPARE(card->input()->text(), QStringLiteral("  Well put.  "));
        // The busy state has to end on failure too, since the next post reuses the kept text
        // without typing it again.
        QVERIFY(!card->posting());
        QVERIFY(card->sendButton()->isEnabled());

        // Swapped in before the second post, so the load that follows a success finds the new
        // comment.
        f.backEnd.on("GET", commentsPath("story-1"), commentsReply(QJsonArray{QJsonObject{{"name", "Reader"}, {"body", "Well put."}}}));
        testing::runTask(card->post());
        QCOMPARE(card->error(), QString());
        QCOMPARE(card->input()->text(), QString());
        QCOMPARE(card->shownRows(), QStringList{"Reader: Well put."});
        // Requests to this path count from 0 whatever their method: 0 is the first GET, 1 the
        // refused POST, 2 the accepted one. Its body is trimmed although the field kept the
        // blanks.
        const FakeBackEnd::Request sent = f.backEnd.requestsTo(commentsPath("story-1")).at(2);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.body, QByteArray("{\"body\":\"Well put.\"}"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer token-A"));
    }

    // The card is gone before the comments arrive: the late answer touches nothing.
    void lateAnswerAfterTheCardIsGone() {
        CommentsFixture f;
        FakeBackEnd::Reply slow = commentsReply(QJsonArray{QJsonObject{{"name", "Late"}, {"body", "Too late"}}});
        slow.delay = 150ms;
        f.backEnd.on("GET", commentsPath("story-1"), slow);
        delete f.open();
        // Twice the delay, so the answer falls due while the test still runs. There is nothing
        // left to compare: a crash is what would fail it.
        QTest::qWait(300);
    }
};

QTEST_MAIN(CommentsCardTest)
#include "comments_card_test.moc"
