#include "ui/features/channels/channels_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/channels/channel_chip_strip.h"
#include "ui/features/channels/channel_heading.h"
#include "ui/features/channels/channels_header.h"
#include "ui/features/channels/sort_sheet.h"
#include "ui/lists/lazy_column.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/ui_context.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/cards/story_card.h"
#include "ui/lists/kept_scroll.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kMobileBreakpoint = 760;
constexpr int kWideBreakpoint = 1180;
constexpr int kRowHeightMobile = 360;
constexpr int kRowHeightWide = 470;
constexpr int kCellGap = 13;
constexpr int kSideMobile = 16;
constexpr int kSideWide = 24;
constexpr int kEndSpace = 90;
constexpr int kAdGap = 18;
// The advertisement follows the grid once the channel has more than this many stories.
constexpr int kStoriesBeforeAd = 3;

// One row of the grid: its stories' cards side by side, as many columns as the grid has (the last row
// may leave cells empty), in reading order.
class GridRow : public QWidget {
public:
    GridRow(int columns, QList<QWidget *> cards) : _columns(columns), _cards(std::move(cards)) {
        for (QWidget *card : _cards) {
            card->setParent(this);
        }
    }
    const QList<QWidget *> &cards() const { return _cards; }

protected:
    void resizeEvent(QResizeEvent *) override {
        const qreal cell = (width() - kCellGap * (_columns - 1)) / qreal(_columns);
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        for (int index = 0; index < _cards.size(); ++index) {
            const int left = qRound(index * (cell + kCellGap));
            const int right = qRound(index * (cell + kCellGap) + cell);
            const int x = rightToLeft ? width() - right : left;
            _cards[index]->setGeometry(x, 0, right - left, height());
        }
    }

private:
    int _columns;
    QList<QWidget *> _cards;
};

// The page colour behind everything.
class ChannelsPage : public QWidget {
public:
    explicit ChannelsPage(UiContext *context) : _context(context) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter(this).fillRect(rect(), _context->theme().colors().pageBackground);
    }

private:
    UiContext *_context;
};

} // namespace

const QList<NewsCategory> &ChannelsScreen::channels() {
    static const QList<NewsCategory> list = [] {
        QList<NewsCategory> result;
        for (NewsCategory category : NewsCategory::values()) {
            if (category != NewsCategory::Top) {
                result.append(category);
            }
        }
        return result;
    }();
    return list;
}

NewsCategory ChannelsScreen::channelFor(NewsCategory category) {
    return channels().contains(category) ? category : NewsCategory(NewsCategory::World);
}

ChannelsScreen::ChannelsScreen(ScreenServices services, QWidget *parent) : QWidget(parent), _services(std::move(services)) {
    UiContext *ui = _services.ui;
    AppState *state = _services.state;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new PageScrollArea(ui, this);
    new KeptScroll(_scroll, QStringLiteral("channels"));
    outer->addWidget(_scroll);

    auto *page = new ChannelsPage(ui);
    auto *column = new QVBoxLayout(page);
    column->setSpacing(0);
    _column = page;

    _header = new ChannelsHeader(
        ui,
        {[state] { state->setSection(2); }, [this] { openSort(); }, [state](bool mostRead) { state->setMostRead(mostRead); }},
        page);
    column->addWidget(_header);
    column->addSpacing(16);
    _strip = new ChannelChipStrip(ui, channels(), [state](NewsCategory channel) { state->selectCategory(channel); }, page);
    column->addWidget(_strip);
    column->addSpacing(18);
    _heading = new ChannelHeading(ui, [this] { openSort(); }, page);
    column->addWidget(_heading);
    column->addSpacing(14);

    _grid = new LazyColumn(page);
    _grid->setSpacing(kCellGap);
    column->addWidget(_grid);
    _emptySlot = new QWidget(page);
    auto *emptyBox = new QVBoxLayout(_emptySlot);
    emptyBox->setContentsMargins(0, 0, 0, 0);
    _emptySlot->hide();
    column->addWidget(_emptySlot);
    _adSlot = new QWidget(page);
    auto *adBox = new QVBoxLayout(_adSlot);
    adBox->setContentsMargins(0, kAdGap, 0, 0);
    _ad = new AdCard(ui, _services.images, [this] { openAd(); }, _adSlot);
    _ad->setCompact(true);
    adBox->addWidget(_ad);
    _adSlot->hide();
    column->addWidget(_adSlot);
    column->addSpacing(kEndSpace);
    column->addStretch(1);
    _scroll->setWidget(page);

    connect(state, &AppState::changed, this, &ChannelsScreen::refresh);
    refresh();
}

ChannelsScreen::~ChannelsScreen() = default;

void ChannelsScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    refresh();
}

void ChannelsScreen::openSort() {
    detach(showSortSheet(this, _services), QStringLiteral("The channels' sort sheet"));
}

void ChannelsScreen::openAd() {
    detach(showAdDetails(this, _services.ui, _services.images, _ad->creative()), QStringLiteral("Showing an advertisement"));
}

void ChannelsScreen::refresh() {
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    const int windowWidth = window()->width();
    const bool mobile = windowWidth < kMobileBreakpoint;
    const int columns = windowWidth >= kWideBreakpoint ? 3 : 2;
    const int rowHeight = mobile ? kRowHeightMobile : kRowHeightWide;
    const NewsCategory channel = channelFor(state.category());
    const bool languageChanged = _language != state.language();

    const int side = mobile ? kSideMobile : kSideWide;
    _column->layout()->setContentsMargins(side, mobile ? 14 : 22, side, 0);
    _header->setMobile(mobile);
    _header->refresh(state);
    if (languageChanged) {
        QStringList labels;
        for (NewsCategory category : channels()) {
            labels.append(l10n.t(category.labelKey()));
        }
        _strip->setLabels(labels);
    }
    _strip->setSelected(channel);

    const QList<NewsArticle> stories = state.repository().feed(state.language(), {channel, state.mostRead()});
    QStringList ids;
    for (const NewsArticle &story : stories) {
        ids.append(story.id());
    }
    _heading->showChannel(channel, l10n.t(channel.labelKey()), int(stories.size()));
    _heading->setSortLabel(l10n.t(state.mostRead() ? QStringLiteral("sortPopular") : QStringLiteral("sortLatest")));
    _heading->setMobile(mobile);
    _ad->setCreative(state.repository().adFor(2, state.language().code()));
    _adSlot->setVisible(stories.size() > kStoriesBeforeAd);

    const bool layoutChanged = mobile != _mobile || columns != _columns || rowHeight != _rowHeight;
    if (_built && ids == _storyIds && channel == _channel && !layoutChanged && !languageChanged) {
        return;
    }
    _built = true;
    _stories = stories;
    _storyIds = ids;
    _channel = channel;
    _language = state.language();
    _mobile = mobile;
    _columns = columns;
    _rowHeight = rowHeight;
    showGrid();
}

void ChannelsScreen::showGrid() {
    if (_stories.isEmpty()) {
        _grid->setItems(0, {}, {});
        _grid->hide();
        if (_empty) {
            _empty->hide();
            _empty->deleteLater(); // its button may be what led here
        }
        AppState *state = _services.state;
        _empty = new EmptyState(_services.ui, QStringLiteral("explore_off"), state->l10n().t(QStringLiteral("noStories")),
                                std::nullopt, state->l10n().t(QStringLiteral("navHome")), [state] { state->goHome(); },
                                _emptySlot);
        _emptySlot->layout()->addWidget(_empty);
        _emptySlot->show();
        return;
    }
    if (_empty) {
        _empty->hide();
        _empty->deleteLater();
        _empty = nullptr;
    }
    _emptySlot->hide();

    const ScreenServices services = _services;
    const QList<NewsArticle> stories = _stories;
    const int columns = _columns;
    StoryCardLook look;
    look.showSummary = true;
    look.compact = _mobile;
    look.fillsCell = true;
    const int rows = int((stories.size() + columns - 1) / columns);
    const int rowHeight = _rowHeight;
    _grid->setItems(
        rows,
        [services, stories, columns, look](int row) -> QWidget * {
            QList<QWidget *> cards;
            for (int index = row * columns; index < std::min<qsizetype>(stories.size(), (row + 1) * columns); ++index) {
                const NewsArticle story = stories[index];
                cards.append(new StoryCard(services, story, [services, story] {
                    if (services.openStory) {
                        services.openStory(story);
                    }
                }, look));
            }
            return new GridRow(columns, cards);
        },
        [rowHeight](int, int) { return rowHeight; });
    _grid->show();
}

} // namespace quorvane::ui
