#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QScrollArea;

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class RelatedStoryCard;
class TextView;

// "Related stories" with their number at the far end, over a horizontal row 216 px high of related-story
// cards 228 px wide and 10 px apart. Hidden when there are none. A tap hands the story to the callback.
class RelatedSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 216;
    static constexpr int kCardWidth = 228;

    RelatedSection(ScreenServices services, std::function<void(const NewsArticle &)> onOpen, QWidget *parent = nullptr);

    // Rebuilds the cards only when the stories (or the language) differ from those shown.
    void setStories(const QList<NewsArticle> &stories, const L10n &l10n);
    const QList<RelatedStoryCard *> &cards() const { return _cards; }

private:
    ScreenServices _services;
    std::function<void(const NewsArticle &)> _onOpen;
    TextView *_heading;
    TextView *_count;
    QScrollArea *_scroll;
    QWidget *_row;
    QHBoxLayout *_rowLayout;
    QList<RelatedStoryCard *> _cards;
    QStringList _shownIds;
    QString _shownLanguage;
};

} // namespace quorvane::ui
