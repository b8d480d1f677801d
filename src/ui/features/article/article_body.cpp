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

// Paragraphs are laid out in blocks of at most this many paragraphs or characters (the first block
// holds those before the advertisement). A block is filled before it is shown, so it costs one layout
// pass, not one per paragraph; the first two blocks come at once (more than a tall screen holds), the
// rest one per turn of the event loop while the reader is near the end of what is laid out.
constexpr qsizetype kBlockParagraphs = 50;
constexpr qsizetype kBlockCharacters = 40'000;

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
    column->setSpacing(2); // with the paragraph blocks' own 6 px above and below, 14 px between paragraphs
    _ad->setCompact(true);
    _ad->hide();
    _more = new QTimer(this);
    _more->setSingleShot(true);
    _more->setInterval(0);
    connect(_more, &QTimer::timeout, this, &ArticleBody::addMore);
    connect(context, &UiContext::changed, this, &ArticleBody::restyle);
}

void ArticleBody::setParagraphs(const QStringList &paragraphs) {
    if (paragraphs == _texts) {
        return;
    }
    _more->stop();
    _texts = paragraphs;
    _views.clear();
    _paragraphs.clear();
    for (QWidget *block : std::as_const(_blocks)) {
        layout()->removeWidget(block);
        block->hide();
        block->deleteLater();
    }
    _blocks.clear();
    _wantedBottom = 0;
    addBlock();
    addBlock();
    placeAd();
}

void ArticleBody::showUpTo(int y) {
    _wantedBottom = std::max(_wantedBottom, y);
    if (!isComplete() && !_more->isActive() && heightForWidth(width()) < _wantedBottom) {
        _more->start();
    }
}

void ArticleBody::addBlock() {
    if (isComplete()) {
        return;
    }
    auto *block = new QWidget(this);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(layout()->spacing());
    const qsizetype first = _views.size();
    const qsizetype end = first < kParagraphsBeforeAd ? kParagraphsBeforeAd : first + kBlockParagraphs;
    qsizetype characters = 0;
    while (!isComplete() && _views.size() < end && characters < kBlockCharacters) {
        const qsizetype i = _views.size();
        characters += _texts[i].size();
        auto *view = new ReadingText(_context, paragraphStyle(*_context, i == 0));
        view->setText(_texts[i]);
        view->setLinks(keywordLinks(_texts[i]));
        connect(view, &ReadingText::linkActivated, this,
                [this](const QVariant &payload) { emit keywordActivated(payload.toString()); });
        auto *paragraph = new ParagraphBlock(_context, view, block);
        const int index = int(i);
        connect(paragraph, &ParagraphBlock::tapped, this, [this, index] { emit paragraphTapped(index); });
        paragraph->setHighlighted(index == _highlighted);
        column->addWidget(paragraph);
        _views.append(view);
        _paragraphs.append(paragraph);
    }
    layout()->addWidget(block);
    _blocks.append(block);
}

void ArticleBody::addMore() {
    const bool adWasPlaced = _views.size() > kParagraphsBeforeAd;
    addBlock();
    if (!adWasPlaced) {
        placeAd();
    }
    if (!isComplete() && heightForWidth(width()) < _wantedBottom) {
        _more->start();
    }
}

void ArticleBody::setHighlightedParagraph(int index) {
    _highlighted = index >= 0 && index < _texts.size() ? index : -1;
    for (qsizetype i = 0; i < _paragraphs.size(); ++i) {
        _paragraphs[i]->setHighlighted(i == _highlighted);
    }
}

void ArticleBody::setAdCreative(const AdCreative &creative) { _ad->setCreative(creative); }

void ArticleBody::placeAd() {
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->removeWidget(_ad);
    if (_views.size() > kParagraphsBeforeAd) {
        // Blocks never straddle the advertisement's place: the third paragraph begins a block.
        column->insertWidget(column->indexOf(_paragraphs[kParagraphsBeforeAd]->parentWidget()), _ad);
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
