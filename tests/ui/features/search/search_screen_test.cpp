#include "ui/controls/flat_text_button.h"
#include "ui/controls/line_label.h"
#include "ui/features/search/hot_search_wrap.h"
#include "ui/features/search/search_chips.h"
#include "ui/features/search/search_field.h"
#include "ui/features/search/search_results.h"
#include "ui/features/search/search_screen.h"
#include "ui/features/search/search_suggestions.h"
#include "ui/lists/lazy_column.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/cards/story_row.h"
#include "ui/widgets/cards/trending_row.h"

#include "ui/widgets/cards/story_pictures.h"

#include "screen_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;

namespace {

void tap(QWidget *widget) {
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

QStringList ids(const QList<NewsArticle> &stories) {
    QStringList result;
    for (const NewsArticle &story : stories) {
        result.append(story.id());
    }
    return result;
}

QStringList chipTerms(const SearchSuggestions &suggestions) {
    QStringList terms;
    for (const RecentSearchChip *chip : suggestions.recentChips()) {
        terms.append(chip->term());
    }
    return terms;
}

struct SearchFixture : ScreenFixture {
    SearchScreen *screen = nullptr;

    explicit SearchFixture(QStringList recent = {}, QString query = {}, AppLanguage language = AppLanguage::English)
        : ScreenFixture(language) {
        for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
            state->commitSearch(*it);
        }
        state->setQuery(query);
        screen = new SearchScreen(services());
        show(screen, {390, 1600});
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QLineEdit *edit() const { return screen->field()->lineEdit(); }
    void type(const QString &text) {
        edit()->setFocus();
        QTest::keyClicks(edit(), text);
    }
};

} // namespace

class SearchScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Pictures still loading when a test ends finish here, so their work is not left behind.
    void cleanup() { QTRY_COMPARE(StoryPictures::loadsInFlight(), 0); }

    // Each keystroke sets the query; the results follow it with the query marked, and the recent
    // searches stay as they were.
    void typingFollowsEachKeystroke() {
        SearchFixture f({"space"});
        f.type("cli");
        QCOMPARE(f.state->query(), QStringLiteral("cli"));
        QVERIFY(f.screen->results()->isVisible());
        QVERIFY(!f.screen->suggestions()->isVisible());
        const QStringList wide = ids(f.state->searchResults());
        QVERIFY(!wide.isEmpty());
        QCOMPARE(ids(f.screen->results()->results()), wide);

        QTest::keyClicks(f.edit(), "mate");
        QCOMPARE(f.state->query(), QStringLiteral("climate"));
        const QStringList narrow = ids(f.state->searchResults());
        QCOMPARE(ids(f.screen->results()->results()), narrow);
        QCOMPARE(f.screen->results()->list()->count(), narrow.size());
        auto *row = qobject_cast<StoryRow *>(f.screen->results()->list()->itemWidget(0));
        QVERIFY(row);
        QCOMPARE(row->rowPainter().look().highlight, QStringLiteral("climate"));
        QCOMPARE(f.screen->results()->count()->text(), QString::number(narrow.size()) + " results");
        QVERIFY(f.screen->results()->title()->text().contains("climate"));
        QCOMPARE(f.state->recentSearches(), QStringList{"space"});
    }

    // Typing, then clearing, builds none of the suggestions anew.
    void suggestionsSurviveASearch() {
        SearchFixture f({"space"});
        QPointer<RecentSearchChip> chip = f.screen->suggestions()->recentChips().value(0);
        QPointer<QWidget> trending = f.screen->suggestions()->trendingRows().value(0);
        QVERIFY(chip && trending);
        f.type("ocean");
        tap(f.screen->field()->clearButton());
        QCOMPARE(f.state->query(), QString());
        QCOMPARE(f.screen->field()->text(), QString());
        QVERIFY(f.screen->suggestions()->isVisible());
        QVERIFY(!f.screen->field()->clearButton()->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(chip);
        QVERIFY(trending);
        QCOMPARE(f.screen->suggestions()->recentChips().value(0), chip.data());
    }

    void blanksShowTheSuggestions() {
        SearchFixture f;
        f.type("   ");
        QCOMPARE(f.state->query(), QStringLiteral("   "));
        QVERIFY(f.screen->suggestions()->isVisible());
        QVERIFY(!f.screen->results()->isVisible());
        QTest::keyClick(f.edit(), Qt::Key_Return);
        QVERIFY(f.state->recentSearches().isEmpty());
        QVERIFY(f.edit()->hasFocus()); // nothing happened
    }

    // Enter stores the trimmed text first among the recent searches, once whatever its case, shows it
    // trimmed with the caret at its end, and leaves the field.
    void committingRecordsARecentSearch_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("new term") << QStringList{"ai"} << "ocean" << QStringList{"ocean", "ai"};
        QTest::newRow("blanks around") << QStringList{} << "  slow reading  " << QStringList{"slow reading"};
        QTest::newRow("other case moves first") << QStringList{"ai", "Climate", "rail"} << "CLIMATE"
                                                << QStringList{"CLIMATE", "ai", "rail"};
        QTest::newRow("ninth pushes the oldest out")
            << QStringList{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"} << "new"
            << QStringList{"new", "a1", "a2", "a3", "a4", "a5", "a6", "a7"};
    }
    void committingRecordsARecentSearch() {
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        SearchFixture f(before);
        f.type(typed);
        QVERIFY(f.edit()->hasFocus());
        QTest::keyClick(f.edit(), Qt::Key_Return);
        QCOMPARE(f.state->recentSearches(), after);
        QCOMPARE(f.edit()->text(), typed.trimmed());
        QCOMPARE(f.edit()->cursorPosition(), int(typed.trimmed().size()));
        QVERIFY(!f.edit()->hasFocus());
        QCOMPARE(f.state->query(), typed.trimmed());
        // Back to the suggestions: the chips show the new list.
        tap(f.screen->field()->clearButton());
        QCOMPARE(chipTerms(*f.screen->suggestions()), after);
    }

    void recentChipsPickRemoveAndClear() {
        SearchFixture f({"rail", "ocean"});
        SearchSuggestions *suggestions = f.screen->suggestions();
        QCOMPARE(chipTerms(*suggestions), (QStringList{"rail", "ocean"}));

        // Picking a chip searches for it and moves it first; the focus stays where it was.
        tap(suggestions->recentChips().at(1));
        QCOMPARE(f.screen->field()->text(), QStringLiteral("ocean"));
        QCOMPARE(f.state->query(), QStringLiteral("ocean"));
        QCOMPARE(f.state->recentSearches(), (QStringList{"ocean", "rail"}));
        QVERIFY(f.screen->results()->isVisible());

        tap(f.screen->field()->clearButton());
        tap(suggestions->recentChips().at(0)->removeButton());
        QCOMPARE(f.state->recentSearches(), QStringList{"rail"});
        QCOMPARE(chipTerms(*suggestions), QStringList{"rail"});
        QVERIFY(suggestions->recentBlock()->isVisible());

        tap(suggestions->clearButton());
        QVERIFY(f.state->recentSearches().isEmpty());
        QVERIFY(!suggestions->recentBlock()->isVisible());
    }

    void removingTheLastRecentHidesTheHeading() {
        SearchFixture f({"rail"});
        tap(f.screen->suggestions()->recentChips().at(0)->removeButton());
        QVERIFY(!f.screen->suggestions()->recentBlock()->isVisible());
        QVERIFY(!f.screen->suggestions()->clearButton()->isVisible());
    }

    // A query without a match shows the empty state and the hot terms; a hot term runs its search.
    void noResultsOffersTheHotSearches() {
        SearchFixture f;
        f.type("zzzqqq");
        SearchResults *results = f.screen->results();
        QVERIFY(results->emptyBlock()->isVisible());
        QVERIFY(results->findChild<EmptyState *>());
        QVERIFY(!results->list()->isVisible());
        const QList<HotSearchChip *> chips = results->hotSearches()->chips();
        QCOMPARE(chips.size(), f.state->hotSearches().size());
        QVERIFY(chips.size() >= 6);
        for (int index = 0; index < chips.size(); ++index) {
            QCOMPARE(chips[index]->rank(), index < 3 ? index + 1 : 0);
        }
        tap(chips.at(1));
        const QString term = f.state->hotSearches().at(1);
        QCOMPARE(f.state->query(), term);
        QCOMPARE(f.state->recentSearches(), QStringList{term});
        QCOMPARE(f.screen->field()->text(), term);
        QVERIFY(!results->emptyBlock()->isVisible());
        QCOMPARE(ids(results->results()), ids(f.state->searchResults()));
    }

    // Right to left, chips wrap from the right edge in list order.
    void chipsWrapFromTheRightInArabic() {
        SearchFixture f({"rail", "ocean"}, {}, AppLanguage::Arabic);
        const QList<RecentSearchChip *> recent = f.screen->suggestions()->recentChips();
        QCOMPARE(recent.size(), 2);
        QVERIFY(recent.at(0)->x() > recent.at(1)->x());
        const QList<HotSearchChip *> hot = f.screen->suggestions()->hotSearches()->chips();
        QVERIFY(hot.size() >= 2);
        QCOMPARE(hot.at(0)->rank(), 1);
        QCOMPARE(hot.at(0)->geometry().right(), hot.at(0)->parentWidget()->width() - 1);
        QVERIFY(hot.at(0)->x() > hot.at(1)->x());
    }

    void storiesOpenThroughOpenStory() {
        SearchFixture f;
        auto *trending = qobject_cast<TrendingRow *>(f.screen->suggestions()->trendingRows().value(1));
        QVERIFY(trending);
        tap(trending);
        QCOMPARE(f.openedStories, QStringList{f.state->trending().at(1).id()});

        f.type("climate");
        QWidget *row = f.screen->results()->list()->itemWidget(0);
        tap(row);
        QCOMPARE(f.openedStories.constLast(), f.state->searchResults().at(0).id());
    }

    // The field starts with the state's query, and later queries set elsewhere reach the results only.
    void fieldTakesTheQueryOnce() {
        SearchFixture f({}, "ocean");
        QCOMPARE(f.screen->field()->text(), QStringLiteral("ocean"));
        QVERIFY(f.screen->field()->clearButton()->isVisible());
        QVERIFY(f.screen->results()->isVisible());
        f.state->setQuery("rail");
        QCOMPARE(f.screen->field()->text(), QStringLiteral("ocean"));
        QCOMPARE(ids(f.screen->results()->results()), ids(f.state->searchResults()));
    }
};

QTEST_MAIN(SearchScreenTest)
#include "search_screen_test.moc"
