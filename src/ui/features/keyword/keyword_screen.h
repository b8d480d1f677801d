#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QWidget>

namespace quorvane::ui {

class KeywordResultList;
class SoftIconButton;
class TextView;

// The page of one keyword: an app bar with a back button and the keyword as its title, then the stories
// of the current language that mention it, best match first (ContentRepository::keywordArticles). With
// none, only the keyword, centred. Follows AppState (a change of language lists that language's stories)
// and keeps its scroll position.
//
// Pushed as a full-screen page on a PageStack; its back button pops it. Opening a story from the list
// routes by the window's width: from 760 px AppState::openArticle (a new tab from 1180 px) and the page
// closes, so the story shows in the shell; below 760 the services' openStory, which pushes the reading
// page on top of this one.
class KeywordScreen : public QWidget {
    Q_OBJECT
public:
    KeywordScreen(ScreenServices services, QString keyword, QWidget *parent = nullptr);

    const QString &keyword() const { return _keyword; }
    const QList<NewsArticle> &stories() const;
    KeywordResultList *list() const { return _list; }

    void openStory(NewsArticle story);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void close();

    ScreenServices _services;
    QString _keyword;
    SoftIconButton *_back;
    TextView *_title;
    TextView *_empty;
    KeywordResultList *_list;
};

} // namespace quorvane::ui
