#include "ui/features/leaderboard/leaderboard_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/leaderboard/leaderboard_ranking.h"
#include "ui/features/leaderboard/progress_spinner.h"
#include "ui/features/leaderboard/ranked_story_row.h"
#include "ui/features/leaderboard/segmented_choice.h"
#include "ui/icons/icon_painter.h"
#include "ui/lists/lazy_column.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/navigation/page_stack.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/page_surface.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kAppBarHeight = 60;
constexpr int kListMaxWidth = 720; // a ranking reads as a column, not as a wall of pictures
constexpr int kRowSpacing = 12;

// The app bar's back arrow.
class BackButton : public QWidget {
public:
    BackButton(UiContext *context, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _context(context), _onTap(std::move(onTap)) {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            QColor wash = _context->theme().colors().ink;
            wash.setAlphaF(0.07);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawEllipse(rect());
        }
        IconPainter::paint(&painter, QRectF(8, 8, 24, 24), u"arrow_back", _context->theme().appBar().iconColor,
                           layoutDirection() == Qt::RightToLeft);
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) {
            _onTap();
        }
    }
    void keyPressEvent(QKeyEvent *event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && _onTap) {
            _onTap();
        } else {
            QWidget::keyPressEvent(event);
        }
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    UiContext *_context;
    std::function<void()> _onTap;
};

// Keeps the list a readable column in the middle of a wide page.
class CentredColumn : public QWidget {
public:
    CentredColumn(QWidget *child, int maxWidth, QMargins padding, QWidget *parent)
        : QWidget(parent), _child(child), _maxWidth(maxWidth), _padding(padding) {
        child->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return _child->heightForWidth(innerWidth(width)) + _padding.top() + _padding.bottom();
    }
    QSize sizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent *) override {
        const int inner = innerWidth(width());
        _child->setGeometry((width() - inner) / 2, _padding.top(), inner, _child->heightForWidth(inner));
    }
    bool event(QEvent *event) override {
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            resizeEvent(nullptr);
        }
        return QWidget::event(event);
    }

private:
    int innerWidth(int width) const { return std::max(0, std::min(width - _padding.left() - _padding.right(), _maxWidth)); }

    QWidget *_child;
    int _maxWidth;
    QMargins _padding;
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
    _scroll->setWidget(new CentredColumn(_list, kListMaxWidth, QMargins(16, 8, 16, 32), nullptr));
    _body->addWidget(_scroll);
    page->addLayout(_body, 1);

    const auto paintSurface = [surface, ui] { surface->setColor(ui->theme().colors().pageBackground); };
    paintSurface();
    connect(ui, &UiContext::changed, surface, paintSurface);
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
        [services, ranked](int index, int width) { return RankedStoryRow::heightFor(services, ranked[index], width); });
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
