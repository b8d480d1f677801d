#pragma once

#include "ui/screen_services.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace quorvane::ui {

class EmptyState;
class LibraryNote;
class PageSurface;
class SavedHeader;
class SavedStoryList;
class SavedTabs;

// The saved section: the reader's library in two tabs, Favorites (the bookmarked stories) and History
// (the reading history grouped by day), both limited to the stories of the current language. Stories
// open through the shell's openStory; the library changes only through the state's operations. The
// screen follows the state (bookmarks, history, language, manage mode) and keeps its scroll position and
// its tab while doing so.
class SavedScreen : public QWidget {
    Q_OBJECT
public:
    explicit SavedScreen(ScreenServices services, QWidget *parent = nullptr);
    ~SavedScreen() override;

    bool historyShown() const { return _historyShown; }
    // Shows History (true) or Favorites, as a tap on its tab does.
    void showTab(bool history);

    SavedStoryList *list() const { return _list; }
    SavedHeader *header() const { return _header; }
    QScrollArea *scrollArea() const { return _scroll; }
    // The empty state shown now, if any.
    EmptyState *emptyState() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void applyTheme();
    void applyMetrics();
    bool isWide() const;
    void rebuildEmptyStates();

    ScreenServices _services;
    bool _historyShown = false;
    bool _wide = false;

    QScrollArea *_scroll;
    PageSurface *_page;
    QWidget *_column;
    QVBoxLayout *_columnLayout;
    SavedHeader *_header;
    SavedTabs *_tabs;
    SavedStoryList *_list;
    QWidget *_content;
    QVBoxLayout *_contentLayout;
    EmptyState *_emptyFavorites = nullptr;
    EmptyState *_emptyHistory = nullptr;
    QString _emptyLanguage; // the language the empty states were built in
    LibraryNote *_note;
};

} // namespace quorvane::ui
