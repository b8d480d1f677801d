/*
 * Checks the list of saved articles: what a card shows, removing copies one by one or together,
 * and that a card cannot be opened. Copies are put into AppState first and the screen is built
 * afterwards, so it starts from a filled list. Removals then go through the screen's buttons, and
 * the tests compare the cards left on screen with what the state still holds.
 */
#include "ui/features/profile/offline_screen.h"

#include "ui/controls/flat_text_button.h"
#include "ui/features/profile/offline_card.h"
#include "ui/text/text_view.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include "screen_fixture.h"

#include <QApplication>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;

namespace {

// A removed card may be deleted later through the event loop, so deferred deletions are sent here
// before a test looks at the screen again.
void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Sends Space to the target and lets the screen catch up before returning, so checks after a tap
// need no wait of their own.
void tap(QWidget *target) {
    QVERIFY(target);
    QVERIFY(target->isVisibleTo(target->window()));
    QTest::keyClick(target, Qt::Key_Space);
    flush();
}

// The day sets the publishing date in February 2026, apart from the saving time. Tests can
// therefore vary one without the other.
OfflineArticle copyOf(const QString &id, const QString &language, int day, QDateTime savedAt) {
    return OfflineArticle({.id = id,
                           .language = language,
                           .title = "A saved story " + id,
                           .publishedAt = {QDateTime(QDate(2026, 2, day), QTime(8, 0), Qt::UTC), 0},
                           .savedAt = {std::move(savedAt), 0}});
}

// The 250 ms are there to be dropped: a time shown with its fraction would not match the expected
// text. The default hour 9 becomes 17 at UTC+8, still on the same day.
QDateTime savedUtc(int hour = 9) { return QDateTime(QDate(2026, 3, 1), QTime(hour, 5, 3, 250), Qt::UTC); }

// Reads the ids from the cards and not from the state, so the result is what the reader sees, in
// the order shown.
QStringList shownIds(const OfflineScreen *screen) {
    QStringList ids;
    for (const OfflineCard *card : screen->cards()) {
        ids.append(card->copy().id());
    }
    return ids;
}

} // namespace

class OfflineScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Saved at 09:05:03.250 UTC, shown at UTC+8 (see main) as 17:05:03 of that day, without the fraction.
    void showsEachCopyWithItsLanguageAndLocalSavingTime() {
        ScreenFixture fixture;
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("b", "en", 1, savedUtc())));
        // "a" is stored last but has to come first in the list: it was published a day later than
        // "b" and saved an hour later.
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("a", "en", 2, savedUtc(10))));
        auto *screen = new OfflineScreen(fixture.services());
        fixture.show(screen, {390, 844});

        QVERIFY(!screen->showsEmptyState());
        QVERIFY(screen->clearButton()->isVisible());
        QCOMPARE(shownIds(screen), (QStringList{"a", "b"}));
        // The second card is "b", saved at hour 9, so its details must end in 17:05:03. For "a",
        // saved at hour 10, it would be 18:05:03.
        const OfflineCard *card = screen->cards().at(1);
        QCOMPARE(card->title()->text(), QStringLiteral("A saved story b"));
        const QString savedAt = fixture.state->l10n().t(QStringLiteral("offlineSavedAt"));
        QCOMPARE(card->details()->text(), QStringLiteral("en · ") + savedAt + QStringLiteral(" 2026-03-01 17:05:03"));
        QCOMPARE(card->removeButton()->toolTip(), fixture.state->l10n().t(QStringLiteral("offlineRemove")));
    }

    void removingTheLastCopyShowsTheEmptyState() {
        ScreenFixture fixture;
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("a", "en", 2, savedUtc())));
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("b", "en", 1, savedUtc())));
        auto *screen = new OfflineScreen(fixture.services());
        fixture.show(screen, {1280, 800});

        // "a" comes first, so this removes it and leaves "b".
        tap(screen->cards().at(0)->removeButton());
        QCOMPARE(shownIds(screen), QStringList{"b"});
        QVERIFY(!fixture.state->isOffline("a"));
        // cards() is asked again because the list has changed: position 0 now belongs to "b".
        tap(screen->cards().at(0)->removeButton());
        QVERIFY(fixture.state->offlineArticles().isEmpty());
        QVERIFY(screen->showsEmptyState());
        QVERIFY(screen->findChild<EmptyState *>()->isVisible());
        QVERIFY(!screen->clearButton()->isVisible());
    }

    // A single tap empties the list, with no question asked in between.
    void clearRemovesEveryCopyAtOnce() {
        ScreenFixture fixture;
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("a", "en", 2, savedUtc())));
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("b", "en", 1, savedUtc())));
        auto *screen = new OfflineScreen(fixture.services());
        fixture.show(screen);
        tap(screen->clearButton());
        QVERIFY(fixture.state->offlineArticles().isEmpty());
        QVERIFY(screen->showsEmptyState());
        QVERIFY(!screen->clearButton()->isVisible());
    }

    // After a change of language the list still shows the previous language's copies: each can still
    // be removed.
    void aCopyOfThePreviousLanguageCanBeRemoved() {
        ScreenFixture fixture;
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("a", "en", 2, savedUtc())));
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("b", "en", 1, savedUtc())));
        fixture.state->setLanguage(AppLanguage::Chinese);
        // Changing the language starts a load of content; the screen is built once that is over,
        // so the load cannot change the list during the checks.
        QTRY_VERIFY(!fixture.state->contentLoading());
        auto *screen = new OfflineScreen(fixture.services());
        fixture.show(screen);
        QCOMPARE(shownIds(screen), (QStringList{"a", "b"}));
        tap(screen->cards().at(0)->removeButton());
        // The copies are in "en" while the state is set to Chinese, so removal must work on the
        // copy shown and not depend on the current language.
        QCOMPARE(shownIds(screen), QStringList{"b"});
    }

    // An entry cannot be opened from the list: a click on a card changes nothing.
    void aTapOnACardDoesNothing() {
        ScreenFixture fixture;
        testing::runTask(fixture.state->cacheOfflineArticle(copyOf("a", "en", 2, savedUtc())));
        auto *screen = new OfflineScreen(fixture.services());
        fixture.show(screen);
        OfflineCard *card = screen->cards().at(0);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() / 2));
        // The title is a widget of its own and may receive the click instead of the card, so both
        // are tried.
        QTest::mouseClick(card->title(), Qt::LeftButton, {}, card->title()->rect().center());
        flush();
        QVERIFY(fixture.openedStories.isEmpty());
        QVERIFY(!fixture.state->activeArticleId());
        QCOMPARE(fixture.state->offlineArticles().size(), 1);
        // The same card object is still in place, so the clicks did not even cause the list to be
        // rebuilt.
        QCOMPARE(screen->cards().at(0), card);
    }
};

int main(int argc, char **argv) {
    // Saving times are shown in the reader's time zone: UTC+8 here, whatever the machine's.
    qputenv("TZ", "Asia/Shanghai");
    // Built after TZ is set, so that local times worked out from here on use UTC+8.
    QApplication app(argc, argv);
    OfflineScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "offline_screen_test.moc"
