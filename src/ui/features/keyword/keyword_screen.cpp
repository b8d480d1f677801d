#include "ui/features/keyword/keyword_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/article/reading_navigation.h"
#include "ui/features/keyword/keyword_result_list.h"
#include "ui/navigation/page_stack.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/page_app_bar.h"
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

    const PageAppBar appBar = makePageAppBar(ui, [this] { close(); }, this, _keyword);
    QHBoxLayout *bar = appBar.row;
    _back = appBar.back;
    _title = appBar.title;
    _title->setStartAlignedToView(true);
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

void KeywordScreen::close() { closePage(this); }

void KeywordScreen::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), _services.ui->theme().colors().pageBackground);
}

} // namespace quorvane::ui
