#include "ui/features/article/article_body.h"

#include "core/services/keyword_finder.h"
#include "ui/features/article/paragraph_block.h"
#include "ui/features/article/reading_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/ads/ad_card.h"

#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

TextStyle paragraphStyle(const UiContext &context, bool first) {
    TextStyle style = context.textStyle(TextRole::BodyLarge);
    style.size = first ? 17 : 16.2;
    style.weight = first ? 500 : 400;
    style.height = 1.95;
    style.letterSpacing = 0;
    style.color = context.theme().colors().ink;
    return style;
}

// The advertisement goes after this many paragraphs, when more follow.
constexpr int kParagraphsBeforeAd = 2;

QList<TextLink> keywordLinks(const QString &paragraph) {
    QList<TextLink> links;
    for (const KeywordHit &hit : findKeywordHits(paragraph)) {
        links.append({hit.start, hit.end - hit.start, hit.keyword});
    }
    return links;
}

} // namespace

ArticleBody::ArticleBody(UiContext *context, ImageLoader images, QWidget *parent)
    : QWidget(parent), _context(context), _ad(new AdCard(context, std::move(images), [this] { emit adTapped(); }, this)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2); // with the blocks' own 6 px above and below, 14 px between paragraphs
    _ad->setCompact(true);
    _ad->hide();
    connect(context, &UiContext::changed, this, &ArticleBody::restyle);
}

void ArticleBody::setParagraphs(const QStringList &paragraphs) {
    if (paragraphs == _texts && _views.size() == paragraphs.size()) {
        return;
    }
    _texts = paragraphs;
    for (ParagraphBlock *block : std::as_const(_blocks)) {
        layout()->removeWidget(block);
        block->hide();
        block->deleteLater();
    }
    _views.clear();
    _blocks.clear();
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        auto *view = new ReadingText(_context, paragraphStyle(*_context, i == 0));
        view->setText(paragraphs[i]);
        view->setLinks(keywordLinks(paragraphs[i]));
        connect(view, &ReadingText::linkActivated, this,
                [this](const QVariant &payload) { emit keywordActivated(payload.toString()); });
        auto *block = new ParagraphBlock(_context, view, this);
        const int index = int(i);
        connect(block, &ParagraphBlock::tapped, this, [this, index] { emit paragraphTapped(index); });
        block->setHighlighted(index == _highlighted);
        layout()->addWidget(block);
        _views.append(view);
        _blocks.append(block);
    }
    placeAd();
}

void ArticleBody::setHighlightedParagraph(int index) {
    _highlighted = index >= 0 && index < _blocks.size() ? index : -1;
    for (qsizetype i = 0; i < _blocks.size(); ++i) {
        _blocks[i]->setHighlighted(i == _highlighted);
    }
}

void ArticleBody::setAdCreative(const AdCreative &creative) { _ad->setCreative(creative); }

void ArticleBody::placeAd() {
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->removeWidget(_ad);
    if (_views.size() > kParagraphsBeforeAd) {
        column->insertWidget(kParagraphsBeforeAd, _ad);
        _ad->show();
    } else {
        _ad->hide();
    }
}

void ArticleBody::restyle() {
    for (qsizetype i = 0; i < _views.size(); ++i) {
        _views[i]->setStyle(paragraphStyle(*_context, i == 0));
    }
}

} // namespace quorvane::ui
