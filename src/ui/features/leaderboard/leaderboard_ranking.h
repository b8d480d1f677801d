#pragma once

#include "core/models/news.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvane {
class AppState;
}

namespace quorvane::ui {

// The ranking the leaderboard shows: the back end's weekly list of the most-read or most-saved stories
// of the current language, else a local one. Only load() changes the stories; the state notifying does
// not reload them.
//
// A load that fails outright (no connection, time-out, a body that is not JSON) ends like an empty
// answer, with the local ranking. An answer that arrives after another load has started (the reader
// switched the kind meanwhile) is dropped: only the latest load sets the stories.
class LeaderboardRanking : public QObject {
    Q_OBJECT
public:
    // The two rankings, as the back end names them.
    enum class Kind { Read, Saved };
    static QString kindName(Kind kind);

    // `state` outlives the ranking.
    explicit LeaderboardRanking(AppState *state, QObject *parent = nullptr);

    Kind kind() const { return _kind; }
    // The ranked stories; none while a load is under way.
    const std::optional<QList<NewsArticle>> &stories() const { return _stories; }
    // Loads that have not ended yet, including those whose answer will be dropped.
    int pendingLoads() const { return _pending; }

    // Shows the other kind: the stories go to none at once, then the kind's ranking loads. Choosing the
    // kind already shown does nothing.
    void setKind(Kind kind);
    // Loads the ranking of the current kind in the state's language.
    void load();

signals:
    // The kind or the stories changed.
    void changed();

private:
    static QCoro::Task<> run(QPointer<LeaderboardRanking> self, AppState *state, quint64 generation, AppLanguage language,
                             Kind kind);
    void settle(quint64 generation, AppLanguage language, Kind kind, QList<NewsArticle> answer);

    AppState *_state;
    Kind _kind = Kind::Read;
    std::optional<QList<NewsArticle>> _stories;
    quint64 _generation = 0;
    int _pending = 0;
};

} // namespace quorvane::ui
