#include "ui/features/home/wide_hero.h"

#include "ui/features/home/home_cards.h"
#include "ui/features/home/home_content.h"
#include "ui/features/home/side_hero_card.h"

#include <QStyle>

namespace quorvane::ui::home {

WideHero::WideHero(const HomeCards *cards, QWidget *parent) : QWidget(parent), _cards(cards) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WideHero::setStories(QList<NewsArticle> stories) {
    if (sameStories(stories, _stories)) {
        return;
    }
    _stories = std::move(stories);
    rebuild();
    updateGeometry();
}

int WideHero::heightForWidth(int width) const {
    if (_stories.isEmpty()) {
        return 0;
    }
    if (width > kWideThreshold) {
        return kTallHeight;
    }
    return kShortHeight + (_stories.size() > 1 ? kSideGap + kRowHeight : 0);
}

void WideHero::rebuild() {
    if (_main) {
        _main->hide();
        _main->deleteLater();
        _main = nullptr;
    }
    for (QWidget *side : std::as_const(_sides)) {
        side->hide();
        side->deleteLater();
    }
    _sides.clear();
    if (_stories.isEmpty()) {
        _builtWide.reset();
        return;
    }
    const bool wide = width() > kWideThreshold;
    _builtWide = wide;
    _main = _cards->heroCard(_stories.first(), wide ? kTallHeight : kShortHeight, true, this);
    for (qsizetype i = 1; i < std::min<qsizetype>(_stories.size(), 3); ++i) {
        const NewsArticle &story = _stories[i];
        if (wide) {
            _sides.append(new SideHeroCard(_cards->services(), story, _cards->opener(story), this));
        } else {
            _sides.append(_cards->storyCard(story, {.compact = true, .showSummary = false}, this));
        }
    }
    place();
}

void WideHero::place() {
    if (!_main) {
        return;
    }
    const int w = width();
    const auto visual = [this](QRect logical) { return QStyle::visualRect(layoutDirection(), rect(), logical); };
    if (w > kWideThreshold) {
        // The main card leaves the gap and, with side stories, the column at its end.
        const int mainWidth = std::max(0, w - kGap - (_sides.isEmpty() ? 0 : kSideColumn));
        _main->setGeometry(visual(QRect(0, 0, mainWidth, kTallHeight)));
        const int count = int(_sides.size());
        const int sideHeight = count > 0 ? (kTallHeight - (count - 1) * kSideGap) / count : 0;
        for (int i = 0; i < count; ++i) {
            _sides[i]->setGeometry(visual(QRect(mainWidth + kGap, i * (sideHeight + kSideGap), kSideColumn, sideHeight)));
        }
    } else {
        _main->setGeometry(visual(QRect(0, 0, w, kShortHeight)));
        const int count = int(_sides.size());
        const int cardWidth = count > 0 ? (w - (count - 1) * kSideGap) / count : 0;
        for (int i = 0; i < count; ++i) {
            _sides[i]->setGeometry(visual(QRect(i * (cardWidth + kSideGap), kShortHeight + kSideGap, cardWidth, kRowHeight)));
        }
    }
    _main->show();
    for (QWidget *side : std::as_const(_sides)) {
        side->show();
    }
}

void WideHero::resizeEvent(QResizeEvent *) {
    const bool wide = width() > kWideThreshold;
    if (_builtWide && *_builtWide != wide) {
        rebuild(); // the card heights and the side cards differ between the two forms
        updateGeometry();
    } else {
        place();
    }
}

} // namespace quorvane::ui::home
