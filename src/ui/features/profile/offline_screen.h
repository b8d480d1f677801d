#pragma once

#include "core/models/offline_article.h"
#include "ui/screen_services.h"

#include <QList>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace quorvane::ui {

class FlatTextButton;
class OfflineCard;
class SoftIconButton;
class TextView;

// The stories kept for offline reading (AppState::offlineArticles), as a full page pushed on a
// PageStack: an app bar with the back button, the title and, while the list is not empty, a button
// that clears every copy at once; then one card per copy in the list's order, or, with none, a
// cloud-off symbol and two lines saying what will appear here. A card's delete button removes that copy
// (by its own language, so the copies left from a previous interface language can be removed too).
// Entries are not opened from here. Follows AppState and the UiContext.
class OfflineScreen : public QWidget {
    Q_OBJECT
public:
    explicit OfflineScreen(ScreenServices services, QWidget *parent = nullptr);

    bool showsEmptyState() const;
    FlatTextButton *clearButton() const { return _clear; }
    QList<OfflineCard *> cards() const { return _cards; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void rebuild();
    void remove(OfflineArticle copy);
    void close();

    ScreenServices _services;
    SoftIconButton *_back;
    TextView *_title;
    FlatTextButton *_clear;
    QStackedWidget *_pages;
    QWidget *_emptyPage;
    QVBoxLayout *_emptyColumn;
    QWidget *_empty = nullptr;
    QVBoxLayout *_cardColumn;
    QList<OfflineCard *> _cards;
    // What the cards and the empty state were built from.
    QList<OfflineArticle> _shown;
    QString _shownLanguage;
    bool _built = false;
};

} // namespace quorvane::ui
