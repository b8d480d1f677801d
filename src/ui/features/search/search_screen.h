#pragma once

#include "core/models/app_language.h"
#include "ui/screen_services.h"

#include <QWidget>

#include <optional>

namespace quorvane::ui {

class CentredColumn;
class LineLabel;
class PageScrollArea;
class SearchField;
class SearchResults;
class SearchSuggestions;
class TagPill;

// Section 2 of the shell: searches the stories of the current language as the reader types. The
// header holds the title, the number of stories and the search field; below it either the results of
// the query (each keystroke sets the state's query) or, while the query is empty, the suggestions:
// recent searches, hot search terms and trending stories.
//
// The field's text comes from the state's query once, when the screen is built; afterwards only the
// screen's own actions change it. The query, the recent searches and the results live in the state;
// on each state change the screen rebuilds only the parts whose content changed, and keeps its scroll
// position. Stories open through the services' openStory.
class SearchScreen : public QWidget {
    Q_OBJECT
public:
    explicit SearchScreen(ScreenServices services, QWidget *parent = nullptr);
    ~SearchScreen() override;

    // The parts, for tests and the screenshot tool.
    SearchField *field() const { return _field; }
    SearchResults *results() const { return _results; }
    SearchSuggestions *suggestions() const { return _suggestions; }
    PageScrollArea *scrollArea() const { return _scroll; }
    TagPill *storyCountPill() const { return _countPill; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Enter in the field: stores the trimmed text as a recent search and leaves the field.
    void submit();
    // A recent or hot term chosen: it becomes the field's text and a committed search.
    void useSuggestion(const QString &term);
    void clearQuery();
    void refresh();
    void applyMetrics();
    bool isMobile() const;

    ScreenServices _services;
    PageScrollArea *_scroll;
    CentredColumn *_column;
    QWidget *_header;
    LineLabel *_title;
    TagPill *_countPill;
    LineLabel *_tagline;
    SearchField *_field;
    SearchResults *_results;
    SearchSuggestions *_suggestions;
    std::optional<bool> _mobile;
};

} // namespace quorvane::ui
