#include "ui/features/home/mobile_home.h"

#include "core/l10n/l10n.h"
#include "ui/features/home/breaking_strip.h"
#include "ui/features/home/channel_highlights.h"
#include "ui/features/home/hero_carousel.h"
#include "ui/features/home/home_cards.h"
#include "ui/features/home/home_content.h"
#include "ui/features/home/home_footers.h"
#include "ui/features/home/home_grid.h"
#include "ui/features/home/home_style.h"
#include "ui/features/home/mobile_header.h"
#include "ui/features/home/section_title_row.h"
#include "ui/features/radio/online_radio_bar.h"
#include "ui/ui_context.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/blocks/empty_state.h"

#include <QBoxLayout>
#include <QPainter>

namespace quorvane::ui::home {

namespace {

constexpr int kSectionGap = 16;
constexpr int kGridGap = 12;
constexpr int kTallCarousel = 292;   // from a 380 px window
constexpr int kShortCarousel = 260;
constexpr int kCarouselSummaryFrom = 271; // cards taller than 270 px show the summary

} // namespace

MobileHome::MobileHome(const HomeCards *cards, QWidget *parent) : QWidget(parent), _cards(cards) {
    UiContext *context = cards->services().ui;
    context->follow(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kBottomRoom);
    column->setSpacing(kSectionGap);

    _header = new MobileHeader(context, this);
    connect(_header, &MobileHeader::leaderboardTapped, this, &MobileHome::leaderboardTapped);
    connect(_header, &MobileHeader::searchTapped, this, &MobileHome::searchTapped);
    connect(_header, &MobileHeader::bellTapped, this, &MobileHome::bellTapped);
    connect(_header, &MobileHeader::categoryTapped, this, &MobileHome::categoryTapped);
    column->addWidget(_header);

    _middle = new QVBoxLayout;
    _middle->setContentsMargins(kMobileMargin, 0, kMobileMargin, 0);
    _middle->setSpacing(kSectionGap);
    column->addLayout(_middle);

    _middle->addWidget(new OnlineRadioBar(cards->services(), this));

    _carousel = new HeroCarousel(context, cards->services().timers, [this](const NewsArticle &story, int height, QWidget *parent) {
        return _cards->heroCard(story, height, height >= kCarouselSummaryFrom, parent);
    }, this);
    _carousel->hide();
    _middle->addWidget(_carousel);

    _breaking = new BreakingStrip(context, this);
    _breaking->hide();
    connect(_breaking, &BreakingStrip::tapped, this, &MobileHome::breakingTapped);
    _middle->addWidget(_breaking);

    _title = new SectionTitleRow(context, SectionTitleRow::Form::Mobile, this);
    _middle->addWidget(_title);

    const StoryCardLook look{.showSummary = true, .compact = true, .fillsCell = true};
    _picks = new HomeGrid(cards->services(), look, this);
    _middle->addWidget(_picks);
    _ad = new AdCard(context, cards->services().images, [this] { emit adTapped(); }, this);
    _ad->setCompact(true);
    _middle->addWidget(_ad);
    _others = new HomeGrid(cards->services(), look, this);
    _middle->addWidget(_others);

    _channels = new ChannelHighlights(context, cards, false, this);
    column->addWidget(_channels);
    _footer = new MobileFooter(context, this);
    column->addWidget(_footer);
    column->addStretch(1);
}

void MobileHome::setContent(const HomeContent &content, int windowWidth) {
    const L10n l10n(content.language);

    _header->setContent(content);

    _carousel->setCardHeight(windowWidth >= 380 ? kTallCarousel : kShortCarousel);
    _carousel->setStories(content.featured);
    _carousel->setVisible(!content.featured.isEmpty());

    if (content.breaking) {
        _breaking->setStory(*content.breaking, l10n.t(QStringLiteral("breaking")));
    }
    _breaking->setVisible(content.breaking.has_value());

    const QString title = content.category == NewsCategory::Top ? l10n.t(QStringLiteral("recommended"))
                                                                : l10n.t(content.category.labelKey());
    _title->setContent(title, int(content.feed.size()), {}, content.offlineMode);

    // The grids: three columns from 621 px, two below; summaries from 361 px.
    const HomeGrid::Shape shape = windowWidth > 620 ? HomeGrid::Shape{3, 300, kGridGap} : HomeGrid::Shape{2, 252, kGridGap};
    for (HomeGrid *grid : {_picks, _others}) {
        grid->setShape(shape);
        grid->setLook({.showSummary = windowWidth > 360, .compact = true, .fillsCell = true});
    }

    if (content.rest.isEmpty()) {
        if (content.loading) {
            showEmpty(QStringLiteral("hourglass_empty"), l10n.t(QStringLiteral("loading")));
        } else {
            showEmpty(QStringLiteral("newspaper"), l10n.t(QStringLiteral("noStories")));
        }
        _picks->showStories({});
        _others->showStories({});
        _picks->hide();
        _others->hide();
        _ad->hide();
    } else {
        if (_empty) {
            _empty->hide();
        }
        _picks->showStories(content.topPicks);
        _others->showStories(content.others);
        _picks->show();
        _others->setVisible(!content.others.isEmpty());
        _ad->setCreative(content.ad);
        _ad->setVisible(!content.others.isEmpty());
    }

    _channels->setContent(content);
    _footer->setTagline(l10n.t(QStringLiteral("appTagline")));
}

void MobileHome::showEmpty(const QString &icon, const QString &title) {
    if (!_empty || _emptyTitle != title) {
        if (_empty) {
            _empty->hide();
            _empty->deleteLater();
        }
        _empty = new EmptyState(_cards->services().ui, icon, title, {}, {}, {}, this);
        _emptyTitle = title;
        _middle->insertWidget(_middle->indexOf(_title) + 1, _empty);
    }
    _empty->show();
}

void MobileHome::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), _cards->services().ui->theme().colors().pageBackground);
}

} // namespace quorvane::ui::home
