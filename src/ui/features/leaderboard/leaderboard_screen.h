#pragma once

#include "core/models/app_language.h"
#include "ui/screen_services.h"

#include <QWidget>

class QStackedLayout;

#include <QCoroTask>

#include <functional>
#include <memory>

namespace quorvane {
class NewsArticle;
}

namespace quorvane::ui {

class LazyColumn;
class LeaderboardRanking;
class PageScrollArea;
class PageStack;
class ProgressSpinner;
class SegmentedChoice;
class StoryCard;
class TextView;

// The page of stories trending now: the week's most-read or most-saved stories of the current language,
// numbered from 1, with a switch between the two rankings in its app bar. It loads the "read" ranking
// when it is first shown; the state notifying repaints it but does not reload it. Stories open through
// the services' openStory.
class LeaderboardScreen : public QWidget {
    Q_OBJECT
public:
    // With `onBack`, the app bar starts with a back button that runs it.
    explicit LeaderboardScreen(ScreenServices services, std::function<void()> onBack = {}, QWidget *parent = nullptr);
    ~LeaderboardScreen() override;

    const LeaderboardRanking &ranking() const { return *_ranking; }
    // The list of ranked stories and the kind switch, for tests and the screenshot tool.
    LazyColumn *list() const { return _list; }
    SegmentedChoice *kindSwitch() const { return _kindSwitch; }
    bool isLoading() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void showRanking();
    void stateChanged();

    ScreenServices _services;
    LeaderboardRanking *_ranking;
    QWidget *_backButton = nullptr;
    TextView *_title;
    SegmentedChoice *_kindSwitch;
    ProgressSpinner *_spinner;
    QStackedLayout *_body;
    PageScrollArea *_scroll;
    LazyColumn *_list;
    std::unique_ptr<StoryCard> _measure; // a card never shown, to measure the others
    bool _loadedOnce = false;
    AppLanguage _shownLanguage;
};

// Pushes the leaderboard onto `stack` as a full-screen page whose back button pops it. Ends when the
// page has left the stack. Callers need not wait for it.
QCoro::Task<> pushLeaderboard(ScreenServices services, PageStack *stack);

} // namespace quorvane::ui
