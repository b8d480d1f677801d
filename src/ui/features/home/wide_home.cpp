#include "ui/features/home/wide_home.h"

#include "core/l10n/l10n.h"
#include "ui/features/home/channel_highlights.h"
#include "ui/features/home/home_cards.h"
#include "ui/features/home/home_content.h"
#include "ui/features/home/home_footers.h"
#include "ui/features/home/home_grid.h"
#include "ui/features/home/home_style.h"
#include "ui/features/home/section_title_row.h"
#include "ui/features/home/wide_headline.h"
#include "ui/features/home/wide_hero.h"
#include "ui/features/radio/online_radio_bar.h"
#include "ui/ui_context.h"
#include "ui/widgets/ads/ad_card.h"

#include <QBoxLayout>
#include <QPainter>

namespace quorvane::ui::home {

namespace {

constexpr int kSectionGap = 22;
constexpr int kGridGap = 14;
constexpr int kRowHeight = 326;
constexpr int kImageHeight = 166;
constexpr int kThreeColumnsAbove = 980;

} // namespace

WideHome::WideHome(const HomeCards *cards, QWidget *parent) : QWidget(parent), _cards(cards) {
    UiContext *context = cards->services().ui;
    context->follow(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 28);
    column->setSpacing(kSectionGap);

    _headline = new WideHeadline(context, this);
    connect(_headline, &WideHeadline::categoryTapped, this, &WideHome::categoryTapped);
    connect(_headline, &WideHeadline::mostReadTapped, this, &WideHome::mostReadTapped);
    connect(_headline, &WideHeadline::refreshTapped, this, &WideHome::refreshTapped);
    column->addWidget(_headline);

    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(kWideMargin, 0, kWideMargin, 0);
    middle->setSpacing(kSectionGap);
    column->addLayout(middle);

    middle->addWidget(new OnlineRadioBar(cards->services(), this));

    _hero = new WideHero(cards, this);
    _hero->hide();
    middle->addWidget(_hero);
    _title = new SectionTitleRow(context, SectionTitleRow::Form::Wide, this);
    middle->addWidget(_title);

    const StoryCardLook look{.showSummary = true, .imageHeight = kImageHeight, .compact = false, .fillsCell = true};
    _first = new HomeGrid(cards->services(), look, this);
    middle->addWidget(_first);
    _ad = new AdCard(context, cards->services().images, [this] { emit adTapped(); }, this);
    _ad->setCompact(false);
    middle->addWidget(_ad);
    _second = new HomeGrid(cards->services(), look, this);
    _second->hide();
    middle->addWidget(_second);

    _channels = new ChannelHighlights(context, cards, true, this);
    column->addWidget(_channels);
    _footer = new WideFooter(context, this);
    column->addWidget(_footer);
    column->addStretch(1);
    applyShape();
}

void WideHome::setContent(const HomeContent &content) {
    const L10n l10n(content.language);

    _headline->setContent(content);
    _hero->setStories(content.featured);
    _hero->setVisible(!content.featured.isEmpty());

    const QString title = content.category == NewsCategory::Top ? l10n.t(QStringLiteral("latest"))
                                                                : l10n.t(content.category.labelKey());
    _title->setContent(title, int(content.rest.size()),
                       QString::number(content.rest.size()) + u' ' + l10n.t(QStringLiteral("storyCount")), false);

    _first->showStories(content.rest.mid(0, kFirstGridSize));
    _first->setVisible(!content.rest.isEmpty());
    // The advertisement stays even when there are no stories.
    _ad->setCreative(content.ad);
    _second->showStories(content.rest.size() > kFirstGridSize ? content.rest.mid(kFirstGridSize) : QList<NewsArticle>{});
    _second->setVisible(content.rest.size() > kFirstGridSize);

    _channels->setContent(content);
}

void WideHome::applyShape() {
    const HomeGrid::Shape shape{width() > kThreeColumnsAbove ? 3 : 2, kRowHeight, kGridGap};
    _first->setShape(shape);
    _second->setShape(shape);
}

void WideHome::resizeEvent(QResizeEvent *event) {
    applyShape();
    QWidget::resizeEvent(event);
}

void WideHome::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), _cards->services().ui->theme().colors().pageBackground);
}

} // namespace quorvane::ui::home
