#include "ui/features/leaderboard/leaderboard_ranking.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"

#include <QDebug>

#include <exception>

namespace quorvane::ui {

QString LeaderboardRanking::kindName(Kind kind) {
    return kind == Kind::Saved ? QStringLiteral("saved") : QStringLiteral("read");
}

LeaderboardRanking::LeaderboardRanking(AppState *state, QObject *parent) : QObject(parent), _state(state) {}

void LeaderboardRanking::setKind(Kind kind) {
    if (kind == _kind) {
        return;
    }
    _kind = kind;
    _stories.reset();
    emit changed();
    load();
}

void LeaderboardRanking::load() {
    const quint64 generation = ++_generation;
    ++_pending;
    detach(run(QPointer<LeaderboardRanking>(this), _state, generation, _state->language(), _kind),
           QStringLiteral("Loading the leaderboard"));
}

QCoro::Task<> LeaderboardRanking::run(QPointer<LeaderboardRanking> self, AppState *state, quint64 generation,
                                      AppLanguage language, Kind kind) {
    QList<NewsArticle> answer;
    try {
        answer = co_await state->contentApi().fetchLeaderboard(language, kindName(kind));
    } catch (const std::exception &error) {
        // No ranking from the back end this time; the local one stands in, as for an empty answer.
        qInfo().noquote() << "Leaderboard unavailable:" << error.what();
    }
    if (self) {
        --self->_pending;
        self->settle(generation, language, kind, std::move(answer));
    }
}

void LeaderboardRanking::settle(quint64 generation, AppLanguage language, Kind kind, QList<NewsArticle> answer) {
    if (generation != _generation) {
        return; // a later load (another kind, or the same one again) owns the list now
    }
    if (!answer.isEmpty()) {
        _stories = std::move(answer);
    } else if (kind == Kind::Saved) {
        _stories = _state->repository().library(_state->bookmarks(), language);
    } else {
        _stories = _state->repository().trending(language);
    }
    emit changed();
}

} // namespace quorvane::ui
