#include "ui/features/keyword/keyword_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/article/reading_navigation.h"
#include "ui/features/keyword/keyword_result_list.h"
#include "ui/navigation/page_stack.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

KeywordScreen::KeywordScreen(ScreenServices services, QString keyword, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _keyword(std::move(keyword)) {
    setObjectName(QStringLiteral("keyword"));
    UiContext *ui = _services.ui;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(12, 10, 16, 10);
    bar->setSpacing(10);
    _back = new SoftIconButton(ui, QStringLiteral("arrow_back"), [this] { close(); }, 40, {}, {}, this);
    bar->addWidget(_back);
    _title = new TextView(ui, ui->theme().appBar().titleStyle, _keyword, this);
    _title->setMaxLines(1);
    _title->setStartAlignedToView(true);
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(_title, 1, Qt::AlignVCenter);
    column->addLayout(bar);

    _empty = new TextView(ui, TextRole::TitleMedium, _keyword, this);
    _empty->setAlignment(Qt::AlignHCenter);
    column->addWidget(_empty, 1, Qt::AlignCenter);
    _list = new KeywordResultList(ui, this);
    column->addWidget(_list, 1);
    connect(_list, &KeywordResultList::storyActivated, this, [this](int row) { openStory(_list->stories().value(row)); });

    refresh();
    connect(_services.state, &AppState::changed, this, &KeywordScreen::refresh);
}

const QList<NewsArticle> &KeywordScreen::stories() const { return _list->stories(); }

void KeywordScreen::refresh() {
    const AppState &state = *_services.state;
    _back->setToolTip(state.l10n().t(QStringLiteral("back")));
    QList<NewsArticle> stories = state.repository().keywordArticles(state.language(), _keyword);
    const bool empty = stories.isEmpty();
    _list->setStories(std::move(stories), state.language());
    _list->setVisible(!empty);
    _empty->setVisible(empty);
}

void KeywordScreen::openStory(NewsArticle story) {
    const int width = windowWidthOf(this);
    if (width >= kDesktopWidth) {
        _services.state->openArticle(story, width >= kWideWidth);
        close();
        return;
    }
    if (_services.openStory) {
        _services.openStory(story);
    }
}

void KeywordScreen::close() {
    PageStack *stack = pageStackHolding(this);
    if (isPoppablePage(stack, this)) {
        detach(stack->pop(), QStringLiteral("closing the keyword page"));
    }
}

void KeywordScreen::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), _services.ui->theme().colors().pageBackground);
}

} // namespace quorvane::ui
