#pragma once

#include "core/models/news.h"
#include "ui/features/saved/history_days.h"
#include "ui/features/saved/row_swipe.h"
#include "ui/screen_services.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QVariantAnimation;

namespace quorvane::ui {

class StoryPictures;
class StoryRowPainter;

// The painted list of the saved screen: favourite rows with their trailing button, or history rows under
// one header per day. One painter draws every visible row (no widget per story); the list is as tall as
// its rows and lets the page around it scroll.
//
// Rows are keyed "fav-<id>" and "history-<id>", so a row being swiped or focused stays itself when the
// list changes under it. A row removes its story (through the callback; the list changes nothing
// itself) when it is swiped from the end towards the start past the threshold, when its trailing button
// is pressed, or with Delete or Backspace while it has the keyboard focus. A click, Enter or Space opens
// the story through the tap callback.
class SavedStoryList : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Favorites, History };

    SavedStoryList(const ScreenServices &services, QWidget *parent = nullptr);
    ~SavedStoryList() override;

    // Favourites, newest first; in manage mode their buttons show a delete icon, else a bookmark.
    void showFavorites(const QList<NewsArticle> &stories, bool manageMode, bool wide);
    // History, one group per day.
    void showHistory(const QList<HistoryDay> &days, bool wide);

    void setOnTap(std::function<void(const NewsArticle &)> onTap) { _onTap = std::move(onTap); }
    // Called with the kind of list and the story's id.
    void setOnRemove(std::function<void(Kind, const QString &)> onRemove) { _onRemove = std::move(onRemove); }

    Kind kind() const { return _kind; }
    bool manageMode() const { return _manageMode; }
    // The keys of the rows, in order.
    QStringList rowKeys() const;
    // The day headers, each "label · count".
    QStringList headers() const;
    // Where a row and its trailing button are (empty when there is none), in this widget's coordinates.
    QRect rowRect(const QString &key) const;
    QRect trailingRect(const QString &key) const;
    QString focusedKey() const { return _focusKey; }
    // Whether pictures are still loading.
    bool picturesLoading() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Entry {
        bool header = false;
        QString label; // header: the day's label
        int count = 0; // header: rows in the day
        NewsArticle story;
        QString key;
        bool divider = false; // a thin line under the row
        qreal top = 0;
        qreal height = 0;
    };

    StoryRowPainter &rowPainter() const;
    void setEntries(QList<Entry> entries, Kind kind);
    // Lays the entries out at `width`; cheap when nothing changed.
    qreal layOut(int width) const;
    void invalidate();
    int rowIndex(const QString &key) const;
    int entryAt(const QPointF &point) const;
    QRectF trailingBox(const QRectF &row) const;
    void paintRow(QPainter &painter, const Entry &entry, const QRectF &box) const;
    void remove(const QString &key);
    void springBack(const QString &key, qreal from);
    void slideOut(const QString &key, qreal from);
    void focusRow(int entry);
    // Focuses the first (or last) row; false when there is none.
    bool focusEdgeRow(bool last);
    qreal offsetOf(const QString &key) const;

    ScreenServices _services;
    StoryPictures *_pictures;
    std::unique_ptr<StoryRowPainter> _favoritePainter;
    std::unique_ptr<StoryRowPainter> _historyPainter;
    Kind _kind = Kind::Favorites;
    bool _manageMode = false;
    bool _wide = false;
    QList<Entry> _entries;
    mutable int _laidOutWidth = -1;
    mutable qreal _height = 0;

    std::function<void(const NewsArticle &)> _onTap;
    std::function<void(Kind, const QString &)> _onRemove;

    RowSwipe _swipe;
    QString _pressedKey;
    bool _pressedTrailing = false;
    QString _hoverKey;
    bool _hoverTrailing = false;
    QString _focusKey;
    int _focusIndex = -1;         // where the focus was, for when its row goes
    bool _keyboardFocus = false;  // the focus came from the keyboard: its ring shows
    QString _movingKey;           // a row springing back or sliding out
    qreal _movingOffset = 0;
    QPointer<QVariantAnimation> _motion;
};

} // namespace quorvane::ui
