#include "ui/features/saved/saved_screen.h"

#include "ui/features/saved/saved_header.h"
#include "ui/features/saved/saved_story_list.h"
#include "ui/widgets/blocks/empty_state.h"

#include "screen_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;

namespace {

QDateTime localAt(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The stories of the current language, for bookmarking and reading.
QStringList storyIds(ScreenFixture &fixture, int count) {
    QStringList ids;
    for (const NewsArticle &story : fixture.state->headlines().mid(0, count)) {
        ids.append(story.id());
    }
    return ids;
}

SavedScreen *shown(ScreenFixture &fixture, QSize size = {390, 844}) {
    auto *screen = new SavedScreen(fixture.services());
    fixture.show(screen, size);
    return screen;
}

// Nothing left loading when the test ends.
void settle(SavedScreen *screen) { QTRY_VERIFY(!screen->list()->picturesLoading()); }

void send(QWidget *widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A drag on the row of `key` from near its end by `dx` pixels, in steps.
void drag(SavedStoryList *list, const QString &key, qreal dx) {
    const QRect row = list->rowRect(key);
    const QPointF from(row.center().x() + (dx < 0 ? row.width() / 4 : -row.width() / 4), row.center().y());
    send(list, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        send(list, QEvent::MouseMove, from + QPointF(dx * step / 4, 2), Qt::LeftButton);
    }
    send(list, QEvent::MouseButtonRelease, from + QPointF(dx, 2), Qt::NoButton);
}

void click(QWidget *widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }

} // namespace

class SavedScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Days are taken in the reader's time zone (fixed for this test, see main) from the injected clock,
    // once per build: reads either side of midnight and of the new year land in their own days, and the
    // same day and month of the year before stays a day of its own.
    void historyByDay() {
        ScreenFixture fixture;
        const QStringList ids = storyIds(fixture, 5);
        const QList<std::pair<QString, QDateTime>> reads{
            {ids[4], localAt(2025, 12, 30, 10, 0)}, {ids[3], localAt(2026, 12, 30, 10, 0)},
            {ids[2], localAt(2026, 12, 31, 23, 59)}, {ids[1], localAt(2027, 1, 1, 0, 1)},
            {ids[0], localAt(2027, 1, 1, 8, 30)}};
        for (const auto &[id, at] : reads) {
            fixture.fakes.clock->set(at);
            fixture.state->recordHistory(id);
        }
        fixture.fakes.clock->set(localAt(2027, 1, 1, 9, 0));
        SavedScreen *screen = shown(fixture);
        screen->showTab(true);

        SavedStoryList *list = screen->list();
        QCOMPARE(list->headers(), (QStringList{"Today · 2", "Yesterday · 1", "30.12 · 1", "30.12 · 1"}));
        QCOMPARE(list->rowKeys(), (QStringList{"history-" + ids[0], "history-" + ids[1], "history-" + ids[2],
                                               "history-" + ids[3], "history-" + ids[4]}));

        // A day later, the next build moves every day along.
        fixture.fakes.clock->set(localAt(2027, 1, 2, 0, 5));
        fixture.state->toggleLibraryManageMode(); // any change rebuilds
        QCOMPARE(list->headers(), (QStringList{"Yesterday · 2", "31.12 · 1", "30.12 · 1", "30.12 · 1"}));
        settle(screen);
    }

    // A completed swipe from the end towards the start removes the bookmark; a short one, or one the
    // other way, does not; a plain click opens the story.
    void swipeRemovesAFavourite_data() {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void swipeRemovesAFavourite() {
        QFETCH(bool, rtl);
        ScreenFixture fixture(rtl ? AppLanguage::Arabic : AppLanguage::English);
        const QStringList ids = storyIds(fixture, 3);
        QCOMPARE(ids.size(), 3);
        for (const QString &id : ids) {
            fixture.state->toggleBookmark(id);
        }
        SavedScreen *screen = shown(fixture);
        SavedStoryList *list = screen->list();
        const QString second = "fav-" + ids[1];
        QCOMPARE(list->rowKeys().size(), 3);

        const qreal towardsStart = rtl ? 1 : -1;
        drag(list, second, 100 * towardsStart); // short of the threshold
        drag(list, second, -200 * towardsStart); // the wrong way
        QCOMPARE(fixture.state->bookmarkIds(), ids);
        QVERIFY(fixture.openedStories.isEmpty());

        drag(list, second, 200 * towardsStart);
        QCOMPARE(fixture.state->bookmarkIds(), (QStringList{ids[0], ids[2]}));
        QCOMPARE(list->rowKeys(), (QStringList{"fav-" + ids[0], "fav-" + ids[2]}));

        click(list, list->rowRect("fav-" + ids[2]).center());
        QCOMPARE(fixture.openedStories, QList<QString>{ids[2]});
        settle(screen);
    }

    // Manage mode turns the bookmark buttons into delete buttons; either removes the bookmark. Delete on
    // the focused row does the same from the keyboard. Switching tabs leaves manage mode.
    void manageModeAndKeyboardRemoval() {
        ScreenFixture fixture;
        const QStringList ids = storyIds(fixture, 4);
        for (const QString &id : ids) {
            fixture.state->toggleBookmark(id);
        }
        SavedScreen *screen = shown(fixture, {1280, 900});
        SavedStoryList *list = screen->list();
        SavedTextButton *action = screen->header()->actionButton();
        QCOMPARE(action->label(), QStringLiteral("Manage"));

        click(list, list->trailingRect("fav-" + ids[0]).center()); // the bookmark button
        QCOMPARE(fixture.state->bookmarkIds(), ids.mid(1));

        click(action, action->rect().center());
        QVERIFY(fixture.state->libraryManageMode());
        QVERIFY(list->manageMode());
        QCOMPARE(action->label(), QStringLiteral("Done"));
        click(list, list->trailingRect("fav-" + ids[2]).center()); // the delete button
        QCOMPARE(fixture.state->bookmarkIds(), (QStringList{ids[1], ids[3]}));
        QVERIFY(fixture.openedStories.isEmpty());

        // The clicks gave the list the focus; the row that took the removed one's place has it now.
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->focusedKey(), "fav-" + ids[3]);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->focusedKey(), "fav-" + ids[1]);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->focusedKey(), "fav-" + ids[3]);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(fixture.state->bookmarkIds(), QStringList{ids[1]});
        QCOMPARE(list->focusedKey(), "fav-" + ids[1]); // the focus stays in the list
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(fixture.openedStories, QList<QString>{ids[1]});

        screen->showTab(true);
        QVERIFY(!fixture.state->libraryManageMode());
        settle(screen);
    }

    // The header's one button follows the tab and its content; clearing the history empties it at once,
    // without asking, and the empty state takes the list's place.
    void headerActionAndClearHistory() {
        ScreenFixture fixture;
        const QStringList ids = storyIds(fixture, 2);
        SavedScreen *screen = shown(fixture);
        SavedTextButton *action = screen->header()->actionButton();
        QVERIFY(!action->isVisibleTo(screen)); // no favourites, nothing to manage
        QCOMPARE(screen->emptyState()->objectName(), QStringLiteral("empty-favorites"));

        screen->showTab(true);
        QVERIFY(!action->isVisibleTo(screen)); // no history, nothing to clear
        QCOMPARE(screen->emptyState()->objectName(), QStringLiteral("empty-history"));

        for (const QString &id : ids) {
            fixture.state->recordHistory(id);
        }
        fixture.state->toggleBookmark(ids[0]);
        QVERIFY(!screen->emptyState());
        QCOMPARE(screen->list()->rowKeys().size(), 2);
        QCOMPARE(action->label(), QStringLiteral("Clear history"));

        click(action, action->rect().center());
        QVERIFY(fixture.state->history().isEmpty());
        QCOMPARE(screen->emptyState()->objectName(), QStringLiteral("empty-history"));
        QVERIFY(!action->isVisibleTo(screen));

        screen->showTab(false);
        QCOMPARE(action->label(), QStringLiteral("Manage"));
        settle(screen);
    }

    // A state change rebuilds the list without moving the page.
    void keepsItsScrollPosition() {
        ScreenFixture fixture;
        for (const QString &id : storyIds(fixture, 10)) {
            fixture.state->toggleBookmark(id);
        }
        SavedScreen *screen = shown(fixture, {390, 600});
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 400);
        bar->setValue(400);
        fixture.state->toggleLibraryManageMode();
        fixture.state->recordHistory(fixture.state->headlines().constLast().id());
        QCOMPARE(bar->value(), 400);
        settle(screen);
    }
};

int main(int argc, char **argv) {
    // The reader's time zone for the day grouping: one with daylight-saving time, whatever the machine's.
    qputenv("TZ", "Europe/Berlin");
    QApplication app(argc, argv);
    SavedScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "saved_screen_test.moc"
