#include "ui/features/saved/saved_screen.h"

#include "core/state/app_state.h"
#include "ui/features/saved/history_days.h"
#include "ui/features/saved/library_note.h"
#include "ui/features/saved/saved_header.h"
#include "ui/features/saved/saved_story_list.h"
#include "ui/features/saved/saved_style.h"
#include "ui/features/saved/saved_tabs.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/page_surface.h"
#include "ui/lists/kept_scroll.h"
#include "ui/widgets/thin_scroll_bar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

namespace quorvane::ui {

using namespace saved;

namespace {
constexpr int kTabsGap = 16;
constexpr int kListGap = 14;
constexpr int kNoteGap = 18;
constexpr int kEndSpace = 100;
} // namespace

SavedScreen::SavedScreen(ScreenServices services, QWidget *parent) : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("saved"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("saved-scroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useThinScrollBar(_scroll->verticalScrollBar(), _services.ui);
    new KeptScroll(_scroll, QStringLiteral("saved"));
    outer->addWidget(_scroll);

    _page = new PageSurface;
    auto *centre = new QHBoxLayout(_page);
    centre->setContentsMargins(0, 0, 0, 0);
    _column = new QWidget(_page);
    _column->setMaximumWidth(maxColumnWidth);
    centre->addStretch(0);
    centre->addWidget(_column, 1);
    centre->addStretch(0);

    _columnLayout = new QVBoxLayout(_column);
    _columnLayout->setSpacing(0);
    _header = new SavedHeader(_services.ui, _column);
    _columnLayout->addWidget(_header);
    _columnLayout->addSpacing(kTabsGap);
    _tabs = new SavedTabs(_services.ui, _column);
    _columnLayout->addWidget(_tabs);
    _columnLayout->addSpacing(kListGap);

    _content = new QWidget(_column);
    _contentLayout = new QVBoxLayout(_content);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    _list = new SavedStoryList(_services, _content);
    _contentLayout->addWidget(_list);
    _columnLayout->addWidget(_content);

    _columnLayout->addSpacing(kNoteGap);
    _note = new LibraryNote(_services.ui, _column);
    _columnLayout->addWidget(_note);
    _columnLayout->addSpacing(kEndSpace);
    _columnLayout->addStretch(1);
    _scroll->setWidget(_page);

    _list->setOnTap([this](const NewsArticle &story) {
        if (_services.openStory) {
            _services.openStory(story);
        }
    });
    _list->setOnRemove([state = _services.state](SavedStoryList::Kind kind, const QString &id) {
        if (kind == SavedStoryList::Kind::Favorites) {
            state->removeBookmark(id);
        } else {
            state->removeHistoryEntry(id);
        }
    });
    connect(_tabs, &SavedTabs::tabTapped, this, &SavedScreen::showTab);
    connect(_services.state, &AppState::changed, this, &SavedScreen::refresh);
    connect(_services.ui, &UiContext::changed, this, &SavedScreen::applyTheme);

    _wide = isWide();
    applyTheme();
    applyMetrics();
    refresh();
}

SavedScreen::~SavedScreen() = default;

bool SavedScreen::isWide() const { return window()->width() >= wideFrom; }

void SavedScreen::applyTheme() { _page->setColor(_services.ui->theme().colors().pageBackground); }

void SavedScreen::applyMetrics() {
    const int side = _wide ? 26 : 18;
    _columnLayout->setContentsMargins(side, _wide ? 22 : 14, side, 0);
}

void SavedScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (isWide() != _wide) {
        _wide = isWide();
        applyMetrics();
        refresh();
    }
}

void SavedScreen::showTab(bool history) {
    _historyShown = history;
    AppState *state = _services.state;
    if (state->libraryManageMode()) {
        state->toggleLibraryManageMode(); // notifies, which refreshes
    } else {
        refresh();
    }
}

EmptyState *SavedScreen::emptyState() const {
    for (EmptyState *empty : {_emptyFavorites, _emptyHistory}) {
        if (empty && empty->isVisibleTo(this)) {
            return empty;
        }
    }
    return nullptr;
}

void SavedScreen::rebuildEmptyStates() {
    const L10n l10n = _services.state->l10n();
    if (_emptyFavorites && _emptyLanguage == l10n.language().code()) {
        return;
    }
    delete _emptyFavorites;
    delete _emptyHistory;
    AppState *state = _services.state;
    _emptyFavorites = new EmptyState(_services.ui, QStringLiteral("bookmark_border"), l10n.t(QStringLiteral("emptySaved")),
                                     l10n.t(QStringLiteral("editionNote")), l10n.t(QStringLiteral("navHome")),
                                     [state] { state->goHome(); }, _content);
    _emptyFavorites->setObjectName(QStringLiteral("empty-favorites"));
    _emptyHistory = new EmptyState(_services.ui, QStringLiteral("history"), l10n.t(QStringLiteral("emptyHistory")),
                                   l10n.t(QStringLiteral("editionNote")), std::nullopt, {}, _content);
    _emptyHistory->setObjectName(QStringLiteral("empty-history"));
    _contentLayout->addWidget(_emptyFavorites);
    _contentLayout->addWidget(_emptyHistory);
    _emptyLanguage = l10n.language().code();
}

void SavedScreen::refresh() {
    AppState *state = _services.state;
    const L10n l10n = state->l10n();
    const QList<NewsArticle> favorites = state->bookmarkedArticles();
    const QList<ArticleHistory> history = state->historyItems();
    const bool manageMode = state->libraryManageMode();

    _header->setTexts(l10n.t(QStringLiteral("navSaved")),
                      state->language().nativeName() + QStringLiteral(" · ") + l10n.t(QStringLiteral("appTagline")));
    if (_historyShown && !history.isEmpty()) {
        _header->setAction(l10n.t(QStringLiteral("clearHistory")), [state] { state->clearHistory(); });
    } else if (!_historyShown && !favorites.isEmpty()) {
        _header->setAction(l10n.t(manageMode ? QStringLiteral("done") : QStringLiteral("manage")),
                           [state] { state->toggleLibraryManageMode(); });
    } else {
        _header->setAction({}, {});
    }

    _tabs->setLabels(l10n.t(QStringLiteral("favorites")), l10n.t(QStringLiteral("history")));
    _tabs->setCounts(int(favorites.size()), int(history.size()));
    _tabs->setHistoryShown(_historyShown);

    rebuildEmptyStates();
    const bool empty = _historyShown ? history.isEmpty() : favorites.isEmpty();
    if (_historyShown) {
        // Today is taken once per build, in the reader's time zone.
        const QDateTime now = state->platform().clock->now();
        _list->showHistory(groupHistoryByDay(history, now, QTimeZone::systemTimeZone(), l10n), _wide);
    } else {
        _list->showFavorites(favorites, manageMode, _wide);
    }
    _list->setVisible(!empty);
    _emptyFavorites->setVisible(empty && !_historyShown);
    _emptyHistory->setVisible(empty && _historyShown);

    _note->setText(l10n.t(QStringLiteral("offline")) + QStringLiteral(" · ") + l10n.t(QStringLiteral("editionNote")));
}

} // namespace quorvane::ui
