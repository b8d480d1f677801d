#include "ui/features/shell/placeholder_screens.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/shell/open_story.h"
#include "ui/navigation/page_stack.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

SectionPlaceholder::SectionPlaceholder(ScreenServices services, QString icon, QString labelKey, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _icon(std::move(icon)), _labelKey(std::move(labelKey)),
      _builtFor(_services.state->language()) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(_services.state, &AppState::changed, this, [this] {
        if (_services.state->language() != _builtFor) {
            rebuild();
        }
    });
}

void SectionPlaceholder::rebuild() {
    _builtFor = _services.state->language();
    // The old body may be handling the event that led here: it goes later.
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    _body = new EmptyState(_services.ui, _icon, _services.state->l10n().t(_labelKey), {}, {}, {}, this);
    layout()->addWidget(_body);
}

ReadingPlaceholder::ReadingPlaceholder(ScreenServices services, QString articleId, ReadingViewOptions options, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _articleId(std::move(articleId)), _options(std::move(options)),
      _builtFor(_services.state->language()) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    rebuild();
    connect(_services.state, &AppState::changed, this, [this] {
        if (_services.state->language() != _builtFor) {
            rebuild();
        }
    });
}

bool ReadingPlaceholder::hasBackButton() const { return bool(_options.onBack) || !_options.embedded; }

void ReadingPlaceholder::goBack() {
    if (_options.onBack) {
        const auto onBack = _options.onBack; // may delete this view
        onBack();
        return;
    }
    if (PageStack *stack = enclosingPageStack(this); stack && stack->top() == this) {
        detach(stack->pop(), QStringLiteral("Closing the reading page"));
    }
}

void ReadingPlaceholder::rebuild() {
    _builtFor = _services.state->language();
    // The old body may be handling the event that led here: it goes later.
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    _body = new QWidget(this);
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(16, 16, 16, 16);
    if (hasBackButton()) {
        auto *bar = new QHBoxLayout;
        bar->addWidget(new SoftIconButton(_services.ui, QStringLiteral("arrow_back"), [this] { goBack(); }, 40,
                                          _services.state->l10n().t(QStringLiteral("back")), {}, _body));
        bar->addStretch(1);
        column->addLayout(bar);
    }
    const std::optional<NewsArticle> story = _services.state->repository().byId(_articleId);
    const QString title = story ? story->textFor(_services.state->language()).title() : _articleId;
    column->addWidget(new EmptyState(_services.ui, QStringLiteral("article"), title,
                                     story ? std::optional<QString>(story->source()) : std::nullopt, {}, {}, _body),
                      1);
    layout()->addWidget(_body);
}

} // namespace quorvane::ui
