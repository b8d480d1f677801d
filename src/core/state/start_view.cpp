#include "core/state/start_view.h"

#include "core/state/app_state.h"

namespace quorvane {

namespace {
constexpr QStringView kPrefix = u"--shot=";
constexpr QStringView kArticleStartStory = u"global-governance";
} // namespace

std::optional<QString> startViewArgument(const QStringList &arguments) {
    for (const QString &argument : arguments) {
        if (argument.startsWith(kPrefix)) {
            return argument.mid(kPrefix.size());
        }
    }
    return std::nullopt;
}

QCoro::Task<> applyStartView(AppState *state, QStringList arguments) {
    const std::optional<QString> view = startViewArgument(arguments);
    if (!view || view->isEmpty()) {
        co_return;
    }
    co_await state->completeOnboarding();
    if (*view == u"channels") {
        state->setSection(1);
    } else if (*view == u"settings") {
        state->setSection(4);
    } else if (*view == u"article") {
        if (const auto story = state->repository().byId(kArticleStartStory)) {
            state->openArticle(*story);
        }
    } else {
        state->setSection(0);
    }
}

} // namespace quorvane
