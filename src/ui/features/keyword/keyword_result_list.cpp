#include "ui/features/keyword/keyword_result_list.h"

#include "ui/widgets/thin_scroll_bar.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kSide = 16;
constexpr int kTop = 12;
constexpr int kBottom = 24;
constexpr int kRowPadding = 8;
constexpr int kTitleGap = 4;
constexpr int kDivider = 1;

} // namespace

KeywordResultList::KeywordResultList(UiContext *context, QWidget *parent)
    : QAbstractScrollArea(parent), _context(context), _language(AppLanguage::English) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    useThinScrollBar(verticalScrollBar(), _context);
    connect(_context, &UiContext::changed, this, [this] {
        _laidOutWidth = -1;
        relayout();
    });
}

void KeywordResultList::setStories(QList<NewsArticle> stories, AppLanguage language) {
    const bool same = language == _language && stories.size() == _stories.size() &&
                      std::equal(stories.begin(), stories.end(), _stories.begin(),
                                 [language](const NewsArticle &a, const NewsArticle &b) {
                                     const ArticleText &x = a.textFor(language);
                                     const ArticleText &y = b.textFor(language);
                                     return a.id() == b.id() && x.title() == y.title() && x.summary() == y.summary();
                                 });
    if (same && _rows.size() == std::size_t(stories.size())) {
        return; // nothing to lay out again
    }
    _stories = std::move(stories);
    _language = language;
    _hovered = -1;
    _pressed = -1;
    _laidOutWidth = -1;
    relayout();
}

// Lays every row out for the viewport's width; the scroll value is kept (clamped by the new range).
void KeywordResultList::relayout() {
    const int width = viewport()->width();
    if (width == _laidOutWidth && _rows.size() == std::size_t(_stories.size())) {
        return;
    }
    _laidOutWidth = width;
    const qreal textWidth = std::max(0, width - 2 * kSide);
    const TextStyle titleStyle = styleOf(*_context, TextRole::TitleMedium, std::nullopt, 600);
    const TextStyle summaryStyle = _context->textStyle(TextRole::BodyMedium);
    const QFont titleFont = fontOf(*_context, titleStyle);
    const QFont summaryFont = fontOf(*_context, summaryStyle);
    const qreal titleLine = lineHeightOf(*_context, titleStyle);
    const qreal summaryLine = lineHeightOf(*_context, summaryStyle);

    _rows.clear();
    _rows.reserve(std::size_t(_stories.size()));
    int top = kTop;
    for (const NewsArticle &story : std::as_const(_stories)) {
        const ArticleText &text = story.textFor(_language);
        Row row;
        row.title = std::make_unique<ParagraphLayout>();
        row.title->setText(text.title());
        row.title->setFont(titleFont);
        row.title->setLineHeight(titleLine);
        row.title->setMaxLines(2);
        row.title->setDefaultDirection(layoutDirection());
        row.title->layOut(textWidth);
        row.summary = std::make_unique<ParagraphLayout>();
        row.summary->setText(text.summary());
        row.summary->setFont(summaryFont);
        row.summary->setLineHeight(summaryLine);
        row.summary->setMaxLines(2);
        row.summary->setDefaultDirection(layoutDirection());
        row.summary->layOut(textWidth);
        if (!_rows.empty()) {
            top += kDivider;
        }
        row.top = top;
        row.height = kRowPadding + int(std::ceil(row.title->height())) + kTitleGap + int(std::ceil(row.summary->height())) +
                     kRowPadding;
        top += row.height;
        _rows.push_back(std::move(row));
    }
    _contentHeight = _rows.empty() ? 0 : top + kBottom;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setRange(0, std::max(0, _contentHeight - viewport()->height()));
    viewport()->update();
}

QRect KeywordResultList::rowRect(int index) const {
    if (index < 0 || std::size_t(index) >= _rows.size()) {
        return {};
    }
    const Row &row = _rows[std::size_t(index)];
    return QRect(kSide, row.top - verticalScrollBar()->value(), viewport()->width() - 2 * kSide, row.height);
}

int KeywordResultList::rowAt(const QPoint &position) const {
    const int y = position.y() + verticalScrollBar()->value();
    if (position.x() < kSide || position.x() >= viewport()->width() - kSide) {
        return -1;
    }
    // Rows are in order: a binary search finds the one that holds y.
    const auto found = std::upper_bound(_rows.begin(), _rows.end(), y, [](int value, const Row &row) { return value < row.top; });
    if (found == _rows.begin()) {
        return -1;
    }
    const Row &row = *(found - 1);
    return y < row.top + row.height ? int(found - 1 - _rows.begin()) : -1;
}

void KeywordResultList::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    const int offset = verticalScrollBar()->value();
    const QRect visible = event->rect().translated(0, offset);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const Row &row = _rows[i];
        if (row.top + row.height < visible.top()) {
            continue;
        }
        if (row.top > visible.bottom()) {
            break;
        }
        const QRect box = rowRect(int(i));
        if (int(i) == _hovered) {
            QColor wash = colors.accent;
            wash.setAlphaF(int(i) == _pressed ? 0.10 : 0.05);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(box).adjusted(-6, 0, 6, 0), 10, 10);
            painter.fillPath(shape, wash);
        }
        const qreal titleTop = box.top() + kRowPadding;
        row.title->draw(&painter, QPointF(box.left(), titleTop), colors.ink);
        row.summary->draw(&painter, QPointF(box.left(), titleTop + std::ceil(row.title->height()) + kTitleGap), colors.muted);
        if (i > 0) {
            painter.fillRect(QRect(box.left(), box.top() - kDivider, box.width(), kDivider), colors.line);
        }
    }
}

void KeywordResultList::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

bool KeywordResultList::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        _laidOutWidth = -1;
        relayout();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void KeywordResultList::setHovered(int row) {
    if (row != _hovered) {
        _hovered = row;
        viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        viewport()->update();
    }
}

void KeywordResultList::mousePressEvent(QMouseEvent *event) {
    _pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    viewport()->update();
}

void KeywordResultList::mouseReleaseEvent(QMouseEvent *event) {
    const int pressed = std::exchange(_pressed, -1);
    viewport()->update();
    if (pressed >= 0 && event->button() == Qt::LeftButton && rowAt(event->position().toPoint()) == pressed) {
        emit storyActivated(pressed);
    }
}

void KeywordResultList::mouseMoveEvent(QMouseEvent *event) { setHovered(rowAt(event->position().toPoint())); }

void KeywordResultList::leaveEvent(QEvent *event) {
    setHovered(-1);
    QAbstractScrollArea::leaveEvent(event);
}

} // namespace quorvane::ui
