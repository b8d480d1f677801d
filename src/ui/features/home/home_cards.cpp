#include "ui/features/home/home_cards.h"

#include "ui/widgets/cards/hero_story_card.h"
#include "ui/widgets/cards/story_card.h"

namespace quorvane::ui::home {

std::function<void()> HomeCards::opener(const NewsArticle &story) const {
    return [open = _services.openStory, story] {
        if (open) {
            open(story);
        }
    };
}

QWidget *HomeCards::storyCard(const NewsArticle &story, HomeCardLook look, QWidget *parent) const {
    return new StoryCard(_services, story, opener(story),
                         StoryCardLook{.showSummary = look.showSummary, .imageHeight = look.imageHeight, .compact = look.compact,
                                       .fillsCell = true},
                         parent);
}

QWidget *HomeCards::heroCard(const NewsArticle &story, int height, bool showSummary, QWidget *parent) const {
    return new HeroStoryCard(_services, story, opener(story), HeroStoryCardLook{.height = qreal(height), .showSummary = showSummary},
                             parent);
}

} // namespace quorvane::ui::home
