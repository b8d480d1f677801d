#include "ui/features/shell/onboarding_placeholder.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/widgets/blocks/empty_state.h"

#include <QVBoxLayout>

namespace quorvane::ui {

OnboardingPlaceholder::OnboardingPlaceholder(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _builtFor(_services.state->language()) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(_services.state, &AppState::changed, this, [this] {
        if (_services.state->language() != _builtFor) {
            rebuild();
        }
    });
}

void OnboardingPlaceholder::rebuild() {
    _builtFor = _services.state->language();
    const L10n l10n = _services.state->l10n();
    // The old body may be handling the event that led here: it goes later.
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    AppState *state = _services.state;
    _body = new EmptyState(_services.ui, QStringLiteral("public"), l10n.t(QStringLiteral("welcomeTitle")),
                           l10n.t(QStringLiteral("welcomeBody")), l10n.t(QStringLiteral("getStarted")),
                           [state] { detach(state->completeOnboarding(), QStringLiteral("Completing onboarding")); }, this);
    layout()->addWidget(_body);
}

} // namespace quorvane::ui
