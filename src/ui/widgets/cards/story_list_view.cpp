#include "ui/widgets/cards/story_list_view.h"

#include "ui/ui_context.h"
#include "ui/widgets/cards/story_list_model.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

StoryListView::StoryListView(const ScreenServices &services, const PainterFactory &makePainter, QWidget *parent)
    : QListView(parent), _ui(services.ui),
      _pictures(new StoryPictures(services.images, services.scaledPictures, this)),
      _model(new StoryListModel(this)) {
    _delegate = new StoryDelegate(makePainter(CardEnvironment{services.ui, services.state, _pictures}), this);
    _delegate->setSizeRule([this](const NewsArticle &story, const QStyleOptionViewItem &) {
        return itemSize(story, viewport()->width());
    });
    _delegate->setCardRule([this](const QStyleOptionViewItem &option, const QModelIndex &index) {
        return cardIn(option.rect, index.row(), option.direction == Qt::RightToLeft);
    });
    _model->setLanguage(services.ui->language());
    setModel(_model);
    setItemDelegate(_delegate);

    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setSpacing(0);
    // The page shows through: no fill behind the cards.
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::Window, Qt::transparent);
    setPalette(clear);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    horizontalScrollBar()->setSingleStep(24);

    connect(_pictures, &StoryPictures::pictureReady, viewport(), qOverload<>(&QWidget::update));
    connect(services.ui, &UiContext::changed, this, [this] {
        storyPainter().clearCache();
        _model->setLanguage(_ui->language());
        refresh(true);
    });
    applyArrangement();
}

QRect StoryListView::cardIn(const QRect &slot, int row, bool rtl) const {
    switch (_arrangement) {
    case Arrangement::Column:
        return QRect(slot.x(), slot.y(), slot.width(), slot.height() - _spacing);
    case Arrangement::Row:
        return QRect(rtl ? slot.x() + _spacing : slot.x(), slot.y(), _cardWidth, slot.height());
    case Arrangement::Grid: {
        // Cells share the width exactly, whatever rounding the slots had.
        const int column = row % _columns;
        const qreal width = viewport()->width();
        const qreal card = (width - (_columns - 1) * _spacing) / _columns;
        const qreal start = column * (card + _spacing);
        const qreal x = rtl ? width - start - card : start;
        return QRect(int(std::round(x)), slot.y(), int(std::round(x + card)) - int(std::round(x)), _cellHeight);
    }
    }
    return slot;
}

QRect StoryListView::cardRect(int row) const {
    return cardIn(visualRect(model()->index(row, 0)), row, layoutDirection() == Qt::RightToLeft);
}

void StoryListView::showAsColumn(int spacing) {
    _arrangement = Arrangement::Column;
    _spacing = spacing;
    applyArrangement();
}

void StoryListView::showAsGrid(int columns, int cellHeight, int spacing) {
    _arrangement = Arrangement::Grid;
    _columns = std::max(1, columns);
    _cellHeight = cellHeight;
    _spacing = spacing;
    applyArrangement();
}

void StoryListView::showAsRow(int cardWidth, int spacing) {
    _arrangement = Arrangement::Row;
    _cardWidth = cardWidth;
    _spacing = spacing;
    applyArrangement();
}

void StoryListView::applyArrangement() {
    const bool row = _arrangement == Arrangement::Row;
    setFlow(_arrangement == Arrangement::Column ? QListView::TopToBottom : QListView::LeftToRight);
    setWrapping(_arrangement == Arrangement::Grid);
    setHorizontalScrollBarPolicy(row && !_fitsContent ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(row || _fitsContent ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    refresh(true);
}

void StoryListView::setFitsContent(bool fits) {
    _fitsContent = fits;
    setSizePolicy(QSizePolicy::Expanding, fits ? QSizePolicy::Preferred : QSizePolicy::Expanding);
    applyArrangement();
}

void StoryListView::setStories(QList<NewsArticle> stories) {
    const bool same = stories.size() == _model->stories().size();
    _model->setStories(std::move(stories));
    refresh(!same);
}

const QList<NewsArticle> &StoryListView::stories() const { return _model->stories(); }

void StoryListView::setOfflineCheck(StoryDelegate::OfflineCheck check) {
    _delegate->setOfflineCheck(std::move(check));
    viewport()->update();
}

bool StoryListView::picturesSettled() const { return !_pictures->isLoading(); }

void StoryListView::refresh(bool sizesChanged) {
    if (sizesChanged) {
        scheduleDelayedItemsLayout();
        updateGeometry();
    }
    viewport()->update();
}

int StoryListView::cellWidth(int viewportWidth) const {
    // The slots QListView wraps at: equal shares of the width, rounded down so `_columns` fit a line.
    return std::max(1, viewportWidth / _columns);
}

int StoryListView::rowHeight() const {
    qreal tallest = 0;
    for (const NewsArticle &story : _model->stories()) {
        tallest = std::max(tallest, storyPainter().heightForWidth(_cardWidth, story));
    }
    return int(std::ceil(tallest));
}

QSize StoryListView::itemSize(const NewsArticle &story, int viewportWidth) const {
    switch (_arrangement) {
    case Arrangement::Column:
        return {viewportWidth, int(std::ceil(storyPainter().heightForWidth(viewportWidth, story))) + _spacing};
    case Arrangement::Grid:
        return {cellWidth(viewportWidth), _cellHeight + _spacing};
    case Arrangement::Row:
        return {_cardWidth + _spacing, std::max(1, _fitsContent ? rowHeight() : viewport()->height())};
    }
    return {};
}

int StoryListView::viewportWidthFor(int width) const {
    const QMargins margins = contentsMargins() + viewportMargins();
    return std::max(1, width - margins.left() - margins.right());
}

int StoryListView::heightForWidth(int width) const {
    const int viewportWidth = viewportWidthFor(width);
    const QList<NewsArticle> &stories = _model->stories();
    int height = 0;
    switch (_arrangement) {
    case Arrangement::Column:
        for (const NewsArticle &story : stories) {
            height += itemSize(story, viewportWidth).height();
        }
        height = std::max(0, height - (stories.isEmpty() ? 0 : _spacing));
        break;
    case Arrangement::Grid: {
        const int lines = int((stories.size() + _columns - 1) / _columns);
        height = std::max(0, lines * (_cellHeight + _spacing) - _spacing);
        break;
    }
    case Arrangement::Row:
        height = stories.isEmpty() ? 0 : rowHeight();
        break;
    }
    const QMargins margins = contentsMargins() + viewportMargins();
    return height + margins.top() + margins.bottom();
}

QSize StoryListView::sizeHint() const {
    if (!_fitsContent) {
        return QListView::sizeHint();
    }
    const int width = std::max(this->width(), 320);
    return {width, heightForWidth(width)};
}

void StoryListView::resizeEvent(QResizeEvent *event) {
    QListView::resizeEvent(event);
    // Item sizes follow the width.
    scheduleDelayedItemsLayout();
}

void StoryListView::mousePressEvent(QMouseEvent *event) {
    QListView::mousePressEvent(event);
    _pressed = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
    _delegate->setPressedRow(_pressed.isValid() ? _pressed.row() : -1);
    viewport()->update();
}

void StoryListView::mouseReleaseEvent(QMouseEvent *event) {
    QListView::mouseReleaseEvent(event);
    const QPersistentModelIndex pressed = _pressed;
    _pressed = QModelIndex();
    _delegate->setPressedRow(-1);
    viewport()->update();
    // A tap is a press and release on the same card, not in the gap beside it.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && pressed.isValid() && indexAt(at) == pressed &&
        cardRect(pressed.row()).contains(at)) {
        tap(pressed);
    }
}

void StoryListView::leaveEvent(QEvent *event) {
    QListView::leaveEvent(event);
    viewport()->update();
}

void StoryListView::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentIndex().isValid()) {
        event->accept();
        tap(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void StoryListView::tap(const QModelIndex &index) {
    if (!index.isValid() || !_onTap) {
        return;
    }
    // The callback may replace the stories: hand it its own copy.
    const NewsArticle story = _model->storyAt(index.row());
    const auto onTap = _onTap;
    onTap(story);
}

} // namespace quorvane::ui
