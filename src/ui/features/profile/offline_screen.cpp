/*
 * Shows the offline copies held by AppState, switching between an empty page and a scrolled column
 * of cards. Each AppState or UiContext change runs refresh, which updates the app bar and calls
 * rebuild when the list, the language or the theme no longer matches what the cards were made
 * from. Deleting and clearing only start a task on AppState; the cards change when its next change
 * signal leads back to refresh.
 */
#include "ui/features/profile/offline_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/controls/flat_text_button.h"
#include "ui/features/profile/offline_card.h"
#include "ui/layout/centred_column.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/features/article/reading_navigation.h"
#include "ui/navigation/page_stack.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/blocks/page_app_bar.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kCardGap = 8;
constexpr int kColumnWidth = 760;

} // namespace

OfflineScreen::OfflineScreen(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("offline"));
    UiContext *ui = _services.ui;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const PageAppBar appBar = makePageAppBar(ui, [this] { close(); }, this);
    QHBoxLayout *bar = appBar.row;
    _back = appBar.back;
    _title = appBar.title;
    // The label stays empty until the first refresh, which also decides whether the button shows.
    _clear = new FlatTextButton(ui, QString(), [this] {
        detach(_services.state->clearOfflineArticles(), QStringLiteral("Clearing the offline copies"));
    }, QString(), this);
    _clear->setObjectName(QStringLiteral("offlineClear"));
    bar->addWidget(_clear, 0, Qt::AlignVCenter);
    column->addLayout(bar);

    _pages = new QStackedWidget(this);
    _emptyPage = new QWidget(_pages);
    _emptyColumn = new QVBoxLayout(_emptyPage);
    _emptyColumn->setContentsMargins(24, 24, 24, 24);
    // The order of adding matters: refresh picks index 0 for the empty page and 1 for the list.
    _pages->addWidget(_emptyPage);

    auto *scroll = new PageScrollArea(ui, _pages);
    auto *cards = new QWidget();
    _cardColumn = new QVBoxLayout(cards);
    _cardColumn->setContentsMargins(0, 0, 0, 0);
    _cardColumn->setSpacing(kCardGap);
    // The trailing stretch keeps a short list at the top; rebuild relies on it being the last
    // item.
    _cardColumn->addStretch(1);
    scroll->setWidget(new CentredColumn(cards, kColumnWidth, QMargins(16, 8, 16, 24)));
    _pages->addWidget(scroll);
    column->addWidget(_pages, 1);

    refresh();
    connect(_services.state, &AppState::changed, this, &OfflineScreen::refresh);
    connect(ui, &UiContext::changed, this, [this] {
        _built = false; // colours and fonts are taken when the cards are made
        refresh();
    });
}

bool OfflineScreen::showsEmptyState() const { return _pages->currentWidget() == _emptyPage; }

void OfflineScreen::refresh() {
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    _back->setToolTip(l10n.t(QStringLiteral("back")));
    _title->setText(l10n.t(QStringLiteral("offlineTitle")));
    _clear->setLabel(l10n.t(QStringLiteral("offlineClear")));
    const bool empty = state.offlineArticles().isEmpty();
    _clear->setVisible(!empty);
    // AppState reports many kinds of change, so the cards are kept unless something they show
    // differs.
    if (!_built || state.offlineArticles() != _shown || state.language().code() != _shownLanguage) {
        rebuild();
    }
    _pages->setCurrentIndex(empty ? 0 : 1);
}

// Cards and the empty state are replaced later, not deleted at once: the delete button that asked for
// the change is still handling its click.
void OfflineScreen::rebuild() {
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    UiContext *ui = _services.ui;
    _shown = state.offlineArticles();
    _shownLanguage = state.language().code();
    _built = true;

    for (OfflineCard *card : std::as_const(_cards)) {
        card->hide();
        card->deleteLater();
    }
    _cards.clear();
    for (const OfflineArticle &copy : std::as_const(_shown)) {
        // The lambda holds its own copy, since the loop variable refers into _shown, which the
        // next rebuild replaces.
        auto *card = new OfflineCard(ui, copy, l10n, [this, copy] { remove(copy); });
        // Inserts before the stretch. With two hidden old cards still in the layout the count is
        // 3, so the first new card goes in at 2 and the next at 3, keeping list order.
        _cardColumn->insertWidget(_cardColumn->count() - 1, card);
        _cards.append(card);
    }

    if (_empty) {
        _empty->hide();
        _empty->deleteLater();
    }
    // Made anew even when there are cards, so that its words and colours match theirs.
    _empty = new EmptyState(ui, QStringLiteral("cloud_off"), l10n.t(QStringLiteral("offlineEmptyTitle")),
                            l10n.t(QStringLiteral("offlineEmptyBody")), std::nullopt, {}, _emptyPage);
    _emptyColumn->addWidget(_empty, 1, Qt::AlignCenter);
}

void OfflineScreen::remove(OfflineArticle copy) {
    // Id and language together name the copy, as one story may be kept in several languages.
    detach(_services.state->removeOfflineArticle(copy.id(), copy.language()),
           QStringLiteral("Removing an offline copy"));
}

void OfflineScreen::close() { closePage(this); }

void OfflineScreen::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), _services.ui->theme().colors().pageBackground);
}

} // namespace quorvane::ui
