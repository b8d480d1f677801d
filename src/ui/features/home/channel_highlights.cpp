#include "ui/features/home/channel_highlights.h"

#include "core/l10n/l10n.h"
#include "ui/features/home/home_cards.h"
#include "ui/features/home/home_label.h"
#include "ui/features/home/home_style.h"
#include "ui/widgets/thin_scroll_bar.h"
#include "ui/ui_context.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace quorvane::ui::home {

namespace {

// A sideways row of cards: scrolls with a sideways wheel or its scroll bar and leaves the up-and-down
// wheel to the page.
class CardRow : public QScrollArea {
public:
    CardRow(UiContext *context, QWidget *parent) : QScrollArea(parent) {
        useThinScrollBar(horizontalScrollBar(), context);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setWidgetResizable(false);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        _track = new QWidget;
        _track->setAutoFillBackground(false);
        setWidget(_track);
    }

    QWidget *track() const { return _track; }

    void place(const QList<QWidget *> &cards) {
        int x = 0;
        const int count = int(cards.size());
        const int total = count * ChannelHighlights::kCardWidth + std::max(0, count - 1) * ChannelHighlights::kCardGap;
        _track->resize(total, ChannelHighlights::kRowHeight);
        for (QWidget *card : cards) {
            const QRect logical(x, 0, ChannelHighlights::kCardWidth, ChannelHighlights::kRowHeight);
            card->setGeometry(QStyle::visualRect(layoutDirection(), _track->rect(), logical));
            card->show();
            x += ChannelHighlights::kCardWidth + ChannelHighlights::kCardGap;
        }
        _total = total;
        fitHeight();
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QScrollArea::resizeEvent(event);
        fitHeight();
    }

    void wheelEvent(QWheelEvent *event) override {
        if (event->angleDelta().x() == 0) {
            event->ignore();
            return;
        }
        QScrollArea::wheelEvent(event);
    }

private:
    // Room for the scroll bar only when the cards overflow.
    void fitHeight() {
        const int bar = _total > width() ? horizontalScrollBar()->sizeHint().height() : 0;
        setFixedHeight(ChannelHighlights::kRowHeight + bar);
    }

    QWidget *_track;
    int _total = 0;
};

} // namespace

class ChannelHighlights::Group : public QWidget {
public:
    Group(UiContext *context, NewsCategory category, QWidget *parent)
        : QWidget(parent), category(category),
          title(new HomeLabel(context, TextRole::LabelLarge, 13, 800, HomeLabel::Tone::Accent, this)), row(new CardRow(context, this)) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(title);
        column->addWidget(row);
    }

    void setStories(const HomeCards &cardMaker, const QList<NewsArticle> &list) {
        if (sameStories(list, stories)) {
            return;
        }
        for (QWidget *card : std::as_const(cards)) {
            card->hide();
            card->deleteLater();
        }
        cards.clear();
        stories = list;
        for (const NewsArticle &story : list) {
            cards.append(cardMaker.storyCard(story, {.compact = true, .showSummary = true}, row->track()));
        }
        row->place(cards);
    }

    NewsCategory category;
    HomeLabel *title;
    CardRow *row;
    QList<NewsArticle> stories;
    QList<QWidget *> cards;
};

ChannelHighlights::ChannelHighlights(UiContext *context, const HomeCards *cards, bool wide, QWidget *parent)
    : QWidget(parent), _context(context), _cards(cards) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const int margin = wide ? kWideMargin : kMobileMargin;
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(margin, 8, margin, 8);
    _column->setSpacing(14);
    _headingRow = new QWidget(this);
    auto *heading = new QHBoxLayout(_headingRow);
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(10);
    _heading = new HomeLabel(context, TextRole::TitleLarge, 19, 800, HomeLabel::Tone::Ink, _headingRow);
    _note = new HomeLabel(context, TextRole::BodySmall, 11.5, 500, HomeLabel::Tone::Muted, _headingRow);
    _note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _note->setAlignment(Qt::AlignTrailing);
    heading->addWidget(_heading, 0, Qt::AlignVCenter);
    heading->addWidget(_note, 1, Qt::AlignVCenter);
    _column->addWidget(_headingRow);
}

void ChannelHighlights::setContent(const HomeContent &content) {
    const L10n l10n(content.language);
    _heading->setText(l10n.t(QStringLiteral("navChannels")));
    _note->setText(l10n.t(QStringLiteral("editionNote")));

    // Keep the groups that stay, in the order of the new list.
    QList<Group *> kept;
    for (const ChannelStories &channel : content.channels) {
        Group *group = nullptr;
        for (Group *candidate : std::as_const(_groups)) {
            if (candidate->category == channel.category) {
                group = candidate;
                break;
            }
        }
        if (group) {
            _groups.removeOne(group);
        } else {
            group = new Group(_context, channel.category, this);
        }
        group->title->setText(l10n.t(channel.category.labelKey()));
        group->setStories(*_cards, channel.stories);
        kept.append(group);
    }
    for (Group *gone : std::as_const(_groups)) {
        gone->hide();
        gone->deleteLater();
    }
    _groups = kept;
    for (int i = 0; i < int(_groups.size()); ++i) {
        if (_column->indexOf(_groups[i]) != i + 1) {
            _column->removeWidget(_groups[i]);
            _column->insertWidget(i + 1, _groups[i]);
        }
        _groups[i]->show();
    }
    setVisible(!_groups.isEmpty());
}

QList<QWidget *> ChannelHighlights::cardsOf(int index) const { return _groups.value(index) ? _groups[index]->cards : QList<QWidget *>{}; }

QString ChannelHighlights::groupTitle(int index) const { return _groups.value(index) ? _groups[index]->title->text() : QString(); }

} // namespace quorvane::ui::home
