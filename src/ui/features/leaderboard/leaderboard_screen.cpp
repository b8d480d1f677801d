#include "ui/features/leaderboard/leaderboard_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/leaderboard/leaderboard_ranking.h"
#include "ui/controls/progress_spinner.h"
#include "ui/features/leaderboard/ranked_story_row.h"
#include "ui/controls/segmented_choice.h"
#include "ui/icons/icon_painter.h"
#include "ui/layout/centred_column.h"
#include "ui/lists/lazy_column.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/navigation/page_stack.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"
#include "ui/widgets/cards/story_card.h"
#include "ui/widgets/page_surface.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kAppBarHeight = 60;
constexpr int kRowSpacing = 12;

// The app bar's back arrow: a round button with a press ink.
class BackButton : public TapTarget {
public:
    BackButton(UiContext *context, std::function<void()> onTap, QWidget *parent) : TapTarget(context, parent) {
        setFixedSize(40, 40);
        setOnTap(std::move(onTap));
    }

protected:
    QPainterPath tapShape() const override {
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        return circle;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        IconPainter::paint(&painter, QRectF(8, 8, 24, 24), u"arrow_back", context()->theme().appBar().iconColor,
                           layoutDirection() == Qt::RightToLeft);
        QColor ink = context()->theme().colors().ink;
        ink.setAlphaF(0.12);
        paintInk(&painter, ink);
    }
};

} // namespace

LeaderboardScreen::LeaderboardScreen(ScreenServices services, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _ranking(new LeaderboardRanking(_services.state, this)),
      _shownLanguage(_services.state->language()) {
    UiContext *ui = _services.ui;
    auto *surface = new PageSurface(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    auto *page = new QVBoxLayout(surface);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto *appBar = new QWidget(surface);
    appBar->setFixedHeight(kAppBarHeight);
    auto *bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(onBack ? 8 : 16, 0, 12, 0);
    bar->setSpacing(8);
    if (onBack) {
        _backButton = new BackButton(ui, std::move(onBack), appBar);
        _backButton->setObjectName(QStringLiteral("back"));
        bar->addWidget(_backButton);
    }
    _title = new TextView(ui, ui->theme().appBar().titleStyle, QString(), appBar);
    _title->setMaxLines(1);
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(_title, 1, Qt::AlignVCenter);
    _kindSwitch = new SegmentedChoice(
        ui,
        [this](int index) {
            _ranking->setKind(index == 1 ? LeaderboardRanking::Kind::Saved : LeaderboardRanking::Kind::Read);
        },
        appBar);
    bar->addWidget(_kindSwitch, 0, Qt::AlignVCenter);
    page->addWidget(appBar);

    _body = new QStackedLayout;
    auto *spinnerPage = new QWidget(surface);
    auto *spinnerBox = new QVBoxLayout(spinnerPage);
    _spinner = new ProgressSpinner(ui, spinnerPage);
    spinnerBox->addWidget(_spinner, 0, Qt::AlignCenter);
    _body->addWidget(spinnerPage);

    _scroll = new PageScrollArea(ui, surface);
    _list = new LazyColumn;
    _list->setSpacing(kRowSpacing);
    // The cards take the page's whole width, inside its margins.
    _scroll->setWidget(new CentredColumn(_list, QWIDGETSIZE_MAX, QMargins(16, 8, 16, 32)));
    _body->addWidget(_scroll);
    page->addLayout(_body, 1);

    const auto paintSurface = [surface, ui] { surface->setColor(ui->theme().colors().pageBackground); };
    paintSurface();
    connect(ui, &UiContext::changed, surface, paintSurface);
    connect(ui, &UiContext::changed, _list, &LazyColumn::remeasure);
    connect(_ranking, &LeaderboardRanking::changed, this, &LeaderboardScreen::showRanking);
    connect(_services.state, &AppState::changed, this, &LeaderboardScreen::stateChanged);
    retranslate();
    showRanking();
}

LeaderboardScreen::~LeaderboardScreen() = default;

bool LeaderboardScreen::isLoading() const {
    return !_ranking->stories().has_value();
}

void LeaderboardScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!_loadedOnce) {
        _loadedOnce = true;
        _ranking->load();
    }
}

void LeaderboardScreen::retranslate() {
    const L10n l10n = _services.state->l10n();
    _title->setText(l10n.t(QStringLiteral("trending")));
    _kindSwitch->setLabels({l10n.t(QStringLiteral("sortPopular")), l10n.t(QStringLiteral("savedLabel"))});
}

void LeaderboardScreen::stateChanged() {
    retranslate();
    if (_services.state->language() != _shownLanguage) {
        // The same ranking, its cards in the new language.
        _shownLanguage = _services.state->language();
        showRanking();
    }
}

void LeaderboardScreen::showRanking() {
    _kindSwitch->setSelected(_ranking->kind() == LeaderboardRanking::Kind::Saved ? 1 : 0);
    const std::optional<QList<NewsArticle>> &stories = _ranking->stories();
    if (!stories) {
        _body->setCurrentIndex(0);
        _list->setItems(0, {}, {});
        return;
    }
    const QList<NewsArticle> ranked = *stories;
    const ScreenServices services = _services;
    if (!_measure && !ranked.isEmpty()) {
        _measure = std::make_unique<StoryCard>(_services, ranked.first(), std::function<void()>{},
                                               RankedStoryRow::cardLook());
    }
    _list->setItems(
        int(ranked.size()),
        [services, ranked](int index) -> QWidget * {
            const NewsArticle story = ranked[index];
            return new RankedStoryRow(services, index + 1, story, [services, story] {
                if (services.openStory) {
                    services.openStory(story);
                }
            });
        },
        [this, ranked](int index, int width) {
            _measure->setStory(ranked[index]);
            return _measure->heightForWidth(RankedStoryRow::cardWidth(width));
        });
    _scroll->verticalScrollBar()->setValue(0);
    _body->setCurrentIndex(1);
}

QCoro::Task<> pushLeaderboard(ScreenServices services, PageStack *stack) {
    QPointer<PageStack> guard(stack);
    auto *page = new LeaderboardScreen(std::move(services), [guard] {
        if (guard) {
            detach(guard->pop(), QStringLiteral("Closing the leaderboard"));
        }
    });
    co_await stack->pushForResult(page);
}

} // namespace quorvane::ui
