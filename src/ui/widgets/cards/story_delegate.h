#pragma once

#include "ui/widgets/cards/story_painter.h"

#include <QAbstractItemDelegate>

#include <functional>
#include <memory>

namespace quorvane::ui {

// Draws the stories of a list model (StoryListModel::StoryRole) with a story painter: the rows of a
// painted list, no widget per story. The view decides each item's size through the size rule.
class StoryDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    using SizeRule = std::function<QSize(const NewsArticle &story, const QStyleOptionViewItem &option)>;
    // Where the card goes inside the item's rectangle (the rest is the gap to its neighbours).
    using CardRule = std::function<QRect(const QStyleOptionViewItem &option, const QModelIndex &index)>;
    using OfflineCheck = std::function<bool(const QString &storyId)>;

    StoryDelegate(std::unique_ptr<StoryPainter> painter, QObject *parent = nullptr);

    StoryPainter &storyPainter() const { return *_painter; }
    void setSizeRule(SizeRule rule) { _sizeRule = std::move(rule); }
    void setCardRule(CardRule rule) { _cardRule = std::move(rule); }
    void setOfflineCheck(OfflineCheck check) { _offlineCheck = std::move(check); }
    // The row under a press (-1 for none): it shows the press wash.
    void setPressedRow(int row) { _pressedRow = row; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::unique_ptr<StoryPainter> _painter;
    SizeRule _sizeRule;
    CardRule _cardRule;
    OfflineCheck _offlineCheck;
    int _pressedRow = -1;
};

} // namespace quorvane::ui
