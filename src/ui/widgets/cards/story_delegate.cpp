#include "ui/widgets/cards/story_delegate.h"

#include "ui/widgets/cards/story_list_model.h"

#include <QPainter>

#include <cmath>

namespace quorvane::ui {

StoryDelegate::StoryDelegate(std::unique_ptr<StoryPainter> painter, QObject *parent)
    : QAbstractItemDelegate(parent), _painter(std::move(painter)) {}

void StoryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const NewsArticle story = index.data(StoryListModel::StoryRole).value<NewsArticle>();
    CardState state;
    state.direction = option.direction;
    state.hovered = option.state.testFlag(QStyle::State_MouseOver);
    state.pressed = index.row() == _pressedRow;
    state.focused = option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_Active);
    state.offline = _offlineCheck && _offlineCheck(story.id());
    state.position = index.row();
    painter->save();
    _painter->paint(painter, QRectF(_cardRule ? _cardRule(option, index) : option.rect), story, state);
    painter->restore();
}

QSize StoryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const NewsArticle story = index.data(StoryListModel::StoryRole).value<NewsArticle>();
    if (_sizeRule) {
        return _sizeRule(story, option);
    }
    const int width = std::max(1, option.rect.width());
    return {width, int(std::ceil(_painter->heightForWidth(width, story)))};
}

} // namespace quorvane::ui
