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
struct HomeContent;

// The head of the mobile home on a soft gradient: the word mark and the leaderboard, search and
// notification buttons; the edition line (language pill, date, edition note); the category strip.
class MobileHeader : public QWidget {
    Q_OBJECT
public:
    explicit MobileHeader(UiContext *context, QWidget *parent = nullptr);

    void setContent(const HomeContent &content);

    CategoryStrip *categoryStrip() const { return _strip; }
    SoftIconButton *leaderboardButton() const { return _leaderboard; }
    SoftIconButton *searchButton() const { return _search; }
    SoftIconButton *bellButton() const { return _bell; }
    bool showsBellDot() const;
    QString editionLine() const;

signals:
    void leaderboardTapped();
    void searchTapped();
    void bellTapped();
    void categoryTapped(NewsCategory category);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    SoftIconButton *_leaderboard;
    SoftIconButton *_search;
    SoftIconButton *_bell;
    QWidget *_bellDot;
    TagPill *_languagePill;
    HomeLabel *_edition;
    CategoryStrip *_strip;
};

} // namespace quorvane::ui::home
