#pragma once

#include "core/models/news.h"

#include <QWidget>

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class UiContext;
class MetaLine;
class ReadingText;
class TagPill;

// The top of a story: the category pill (with "breaking" and "listen" pills where they apply), the
// title in the display style sized by the window's width, the subtitle, the meta line and a divider.
class ArticleHeading : public QWidget {
    Q_OBJECT
public:
    explicit ArticleHeading(UiContext *context, QWidget *parent = nullptr);

    // The story's text in `language`; cheap to call again with the same values. `offline` adds the
    // "已离线" pill to the meta line.
    void setStory(const NewsArticle &story, AppLanguage language, const L10n &l10n, bool offline = false);
    // The title is 30 px below 500, 38 px below 1000 and 44 px from there.
    void setWindowWidth(int width);

    static qreal titleSizeFor(int windowWidth);

    ReadingText *title() const { return _title; }
    ReadingText *subtitle() const { return _subtitle; }
    MetaLine *meta() const { return _meta; }
    TagPill *categoryPill() const { return _category; }
    TagPill *breakingPill() const { return _breaking; }
    TagPill *listenPill() const { return _listen; }

private:
    void restyle();

    UiContext *_context;
    int _windowWidth = 0;
    TagPill *_category;
    TagPill *_breaking;
    TagPill *_listen;
    ReadingText *_title;
    ReadingText *_subtitle;
    MetaLine *_meta;
};

} // namespace quorvane::ui
