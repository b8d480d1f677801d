#pragma once

#include "core/models/news.h"
#include "ui/features/article/reading_progress.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QScrollArea;

namespace quorvane::ui {

class ArticleToolbar;
class ArticleHeading;
class ArticlePicture;
class ArticleBody;
class SourceNotice;
class TagsBlock;
class CommentsCard;
class TranslationCard;
class ArticleActions;
class RelatedSection;
class PrevNextCards;
class ProgressLine;
class TextView;
class ReadingColumn;
class ReadAloudBar;

// Where an ArticleScreen stands (see below).
struct ArticleScreenOptions {
    bool embedded = false;        // inside the desktop shell's content area
    std::function<void()> onBack; // the back button's action; none: see below
};

// The reading view of one story: toolbar, reading-progress bar, and a scrolling centred column (at most
// 800 px) with the heading, picture, source line, body with keyword links, source notice, tags, the
// bookmark and share buttons, related stories and the previous and next stories of the feed.
//
// Where it is shown (the shell decides; build a new view for each story, never retarget one):
// - inside the desktop shell's content area: `embedded` true, `onBack` the shell's "home" below the wide
//   layout and none from 1180 px (then there is no back button);
// - as the mobile shell's story view: `embedded` false, `onBack` the shell's "home";
// - as a full-screen page on a PageStack: `embedded` false, no `onBack`: back pops the page.
//
// Moving on to another story (related cards, previous/next cards) routes by the window's width: from
// 760 px it records the history and calls AppState::openArticle without a new tab, and the shell shows
// the story. Below 760 it records the history and opens a full-screen reading page on the nearest
// PageStack above the view (found by walking up its parents): when the view is itself the top page of
// that stack with a page below it, the new page replaces it (going back returns to what lay below);
// otherwise (the mobile shell's story view) the new page is pushed, so the shell is never replaced.
// Keyword links push a KeywordScreen on that same stack.
//
// Hosts must delete a view they drop with deleteLater(): the view calls AppState operations from inside
// its own click handlers, and the shell answers those by replacing the view.
//
// The view follows AppState: a change of language re-renders the texts, bookmark and lists update in
// place, and the scroll position is kept. After its first frame the view keeps an offline copy of the
// story in the current language (AppState::cacheCurrentArticle). Reading progress is reported to the back end as the reader
// scrolls (fire and forget).
//
// Read aloud: the read-aloud bar stands fixed under the scrolling column and drives this story (binding
// it to the shared controller after the first frame, without playing). While the story is read, the
// paragraph being read is highlighted and kept in view; a tap on a paragraph reads from there. When the
// interface language changes while the controller holds this story, it is loaded again in the new
// language. Dropping the view pauses reading.
class ArticleScreen : public QWidget {
    Q_OBJECT
public:
    using Options = ArticleScreenOptions;

    ArticleScreen(ScreenServices services, NewsArticle article, Options options = {}, QWidget *parent = nullptr);
    ~ArticleScreen() override;

    const NewsArticle &article() const { return _article; }
    QString articleId() const { return _article.id(); }
    bool embedded() const { return _options.embedded; }

    // The story's neighbours in the current language's feed (every category, newest first).
    std::optional<NewsArticle> previous() const;
    std::optional<NewsArticle> next() const;

    // Opens another story from inside the view, routed by the window's width (see above).
    void openRelated(const NewsArticle &story);
    // Pushes the keyword page for `keyword` on the nearest PageStack.
    void openKeyword(const QString &keyword);
    // Opens the share sheet and carries out its choice.
    QCoro::Task<> share();
    // Opens the story's source address in the browser, when it is an http(s) address with a host.
    void openSource();
    void toggleBookmark();
    // Lets the reader pick a language and opens the story translated into it.
    void translate();
    // The comments card's sign-in button: the sign-in sheet; the card shows the field once signed in.
    void signInToComment();
    // Exports the story as a PDF file where the reader chooses, or prints it; a message follows in a snack
    // bar while the view is still shown.
    QCoro::Task<> exportPdf();
    QCoro::Task<> printArticle();

    double readingProgress() const { return _progress.value(); }
    ReadAloudBar *readAloudBar() const { return _readAloudBar; }
    // Reads the story aloud from paragraph `index` (what a tap on a paragraph does).
    void readFromParagraph(int index);
    // The heading's listen pill: starts reading this story, or pauses it while it plays.
    void listen();
    QScrollArea *scrollArea() const { return _scroll; }
    bool hasBackButton() const;
    // Changes what the back button does; none, when embedded, takes the button away. The view and its
    // place stay (the desktop shell shows the button only below its wide width).
    void setOnBack(std::function<void()> onBack);
    // What the back button does: the host's action, or closing the view's own page.
    void goBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    bool hasBackAction() const;
    void refresh();
    void applyWindowWidth();
    void watchWindow();
    void onScroll();
    void openTag(const QString &tag);
    void showSnack(const QString &text, std::chrono::milliseconds duration);
    // Runs once, after the view's first frame, while it is still shown.
    void afterFirstFrame();
    // Follows the read-aloud controller: the highlight, and the paragraph being read kept in view.
    void followReading();
    void syncReadingLanguage();
    bool readingThisStory() const;

    ScreenServices _services;
    NewsArticle _article;
    Options _options;
    ReadingProgress _progress;
    QPointer<QWidget> _watchedWindow;
    int _windowWidth = -1;
    bool _painted = false;

    ArticleToolbar *_toolbar = nullptr;
    ProgressLine *_progressLine = nullptr;
    QScrollArea *_scroll = nullptr;
    ReadingColumn *_column = nullptr;
    ArticleHeading *_heading = nullptr;
    ArticlePicture *_picture = nullptr;
    TextView *_sourceLine = nullptr;
    ArticleBody *_body = nullptr;
    SourceNotice *_notice = nullptr;
    TagsBlock *_tags = nullptr;
    TranslationCard *_translationCard = nullptr;
    CommentsCard *_comments = nullptr;
    ArticleActions *_actions = nullptr;
    RelatedSection *_related = nullptr;
    PrevNextCards *_prevNext = nullptr;
    ReadAloudBar *_readAloudBar = nullptr;
    QPointer<QObject> _reader; // the shared read-aloud controller, paused when the view goes
    int _shownParagraph = -1;
    bool _languageSyncPending = false;
};

} // namespace quorvane::ui
