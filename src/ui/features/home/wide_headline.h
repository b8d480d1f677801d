#pragma once

#include "core/models/news.h"

#include <QWidget>

namespace quorvane::ui {
class SoftIconButton;
class TagPill;
class UiContext;
}

namespace quorvane::ui::home {

class CategoryStrip;
class HomeLabel;
class SortToggle;
struct HomeContent;

// The head of the wide home: "today's headlines" with a date pill, the story count and edition note,
// the sort toggle and the refresh button at the end, and the category strip below.
class WideHeadline : public QWidget {
    Q_OBJECT
public:
    explicit WideHeadline(UiContext *context, QWidget *parent = nullptr);

    void setContent(const HomeContent &content);

    CategoryStrip *categoryStrip() const { return _strip; }
    SortToggle *sortToggle() const { return _sort; }
    SoftIconButton *refreshButton() const { return _refresh; }
    QString countLine() const;
    QString datePill() const;

signals:
    void categoryTapped(NewsCategory category);
    void mostReadTapped(bool mostRead);
    void refreshTapped();

private:
    HomeLabel *_title;
    TagPill *_datePill;
    HomeLabel *_count;
    SortToggle *_sort;
    SoftIconButton *_refresh;
    CategoryStrip *_strip;
};

} // namespace quorvane::ui::home
