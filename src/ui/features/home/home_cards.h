#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QWidget>

#include <optional>

namespace quorvane::ui::home {

// How a story card of the home screen looks; cards always fill the box they are given.
struct HomeCardLook {
    bool compact = false;
    bool showSummary = false;
    std::optional<int> imageHeight;
};

// Makes the story cards of the home screen; each card's tap opens its story through the shell's
// openStory.
class HomeCards {
public:
    explicit HomeCards(ScreenServices services) : _services(std::move(services)) {}

    QWidget *storyCard(const NewsArticle &story, HomeCardLook look, QWidget *parent) const;
    QWidget *heroCard(const NewsArticle &story, int height, bool showSummary, QWidget *parent) const;
    // The opener the cards call.
    std::function<void()> opener(const NewsArticle &story) const;

    const ScreenServices &services() const { return _services; }

private:
    ScreenServices _services;
};

} // namespace quorvane::ui::home
