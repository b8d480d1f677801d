#include "ui/features/article/related_section.h"

#include "core/l10n/l10n.h"
#include "ui/widgets/thin_scroll_bar.h"
#include "ui/text/text_view.h"
#include "ui/widgets/cards/related_story_card.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvane::ui {

RelatedSection::RelatedSection(ScreenServices services, std::function<void(const NewsArticle &)> onOpen, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _onOpen(std::move(onOpen)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *headingRow = new QHBoxLayout();
    _heading = new TextView(_services.ui, TextRole::TitleMedium, QString(), this);
    _count = new TextView(_services.ui, TextRole::LabelMedium, QString(), this);
    _heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _count->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    headingRow->addWidget(_heading, 1, Qt::AlignVCenter);
    headingRow->addWidget(_count, 0, Qt::AlignVCenter);
    column->addLayout(headingRow);

    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->setWidgetResizable(false);
    _scroll->viewport()->setAutoFillBackground(false);
    useThinScrollBar(_scroll->horizontalScrollBar(), _services.ui);
    _row = new QWidget();
    _row->setAutoFillBackground(false);
    _rowLayout = new QHBoxLayout(_row);
    _rowLayout->setContentsMargins(0, 0, 0, 0);
    _rowLayout->setSpacing(10);
    _rowLayout->setSizeConstraint(QLayout::SetFixedSize);
    _scroll->setWidget(_row);
    column->addWidget(_scroll);
    hide();
}

void RelatedSection::setStories(const QList<NewsArticle> &stories, const L10n &l10n) {
    _heading->setText(l10n.t(QStringLiteral("related")));
    _count->setText(QString::number(stories.size()));
    setVisible(!stories.isEmpty());

    QStringList ids;
    for (const NewsArticle &story : stories) {
        ids.append(story.id());
    }
    const QString language = l10n.language().code();
    if (ids == _shownIds && language == _shownLanguage) {
        return;
    }
    _shownIds = ids;
    _shownLanguage = language;
    for (RelatedStoryCard *card : std::as_const(_cards)) {
        _rowLayout->removeWidget(card);
        card->hide();
        card->deleteLater(); // may be the card whose tap led here
    }
    _cards.clear();
    for (const NewsArticle &story : stories) {
        auto *card = new RelatedStoryCard(_services, story, [this, story] { _onOpen(story); }, _row);
        card->setFixedSize(kCardWidth, kRowHeight);
        _rowLayout->addWidget(card);
        card->show();
        _cards.append(card);
    }
    // The row's height plus room for the horizontal scroll bar, shown when the cards are wider than the
    // column; the height stays the same either way so the page does not jump.
    _scroll->setFixedHeight(kRowHeight + _scroll->horizontalScrollBar()->sizeHint().height() + 6);
}

} // namespace quorvane::ui
