#include "ui/features/article/reading_column.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kTop = 18;
constexpr int kBottom = 48;

} // namespace

ReadingColumn::ReadingColumn(QWidget *parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _column = new QWidget(this);
    _layout = new QVBoxLayout(_column);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _column->installEventFilter(this);
}

void ReadingColumn::addSection(QWidget *section, int gap) {
    auto *spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    _layout->addItem(spacer);
    section->setParent(_column);
    _layout->addWidget(section);
    section->installEventFilter(this);
    _sections.append({section, spacer, gap});
    updateGaps();
}

// Each shown section stands its gap below the shown section before it.
void ReadingColumn::updateGaps() {
    bool above = false;
    for (const Section &section : std::as_const(_sections)) {
        const bool shown = !section.widget->isHidden();
        section.spacer->changeSize(0, shown && above ? section.gap : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        above = above || shown;
    }
    _layout->invalidate();
}

void ReadingColumn::setSidePadding(int padding) {
    if (padding != _sidePadding) {
        _sidePadding = padding;
        updateGeometry();
        placeColumn();
    }
}

int ReadingColumn::columnWidth(int width) const { return std::max(0, std::min(kMaxWidth, width - 2 * _sidePadding)); }

int ReadingColumn::heightForWidth(int width) const {
    return kTop + _layout->totalHeightForWidth(columnWidth(width)) + kBottom;
}

QSize ReadingColumn::sizeHint() const {
    const int width = kMaxWidth + 2 * _sidePadding;
    return {width, heightForWidth(width)};
}

bool ReadingColumn::event(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest) {
        // A section changed its size: tell the scroll area, then place the column again.
        updateGeometry();
        placeColumn();
    }
    return QWidget::event(event);
}

bool ReadingColumn::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _column && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeColumn();
    } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        updateGaps();
    }
    return QWidget::eventFilter(watched, event);
}

void ReadingColumn::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeColumn();
}

void ReadingColumn::placeColumn() {
    const int width = columnWidth(this->width());
    const int height = _layout->totalHeightForWidth(width);
    _column->setGeometry((this->width() - width) / 2, kTop, width, height);
}

} // namespace quorvane::ui
