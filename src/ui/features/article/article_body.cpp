#include "ui/features/article/article_body.h"

#include "core/services/keyword_finder.h"
#include "ui/features/article/reading_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/ads/ad_card.h"

#include <QElapsedTimer>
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

// What is laid out at once: more than a tall screen holds. The rest follows in steps of about
// kStepBudget each, one step per turn of the event loop.
constexpr qsizetype kFirstParagraphs = 24;
constexpr qsizetype kFirstCharacters = 40'000;
constexpr std::chrono::milliseconds kStepBudget{6};
// Paragraphs sit in blocks of this many (the first block holds those before the advertisement), so a
// block added later re-lays out only itself and a short list of blocks, however long the story.
constexpr qsizetype kBlockParagraphs = 50;

QVBoxLayout *blockLayout(QWidget *block) { return static_cast<QVBoxLayout *>(block->layout()); }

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
    column->setSpacing(14);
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
    for (QWidget *block : std::as_const(_blocks)) {
        layout()->removeWidget(block);
        block->hide();
        block->deleteLater();
    }
    _blocks.clear();
    qsizetype characters = 0;
    while (!isComplete() && _views.size() < kFirstParagraphs && characters < kFirstCharacters) {
        characters += _texts[_views.size()].size();
        addParagraph();
    }
    placeAd();
    if (!isComplete()) {
        _more->start();
    }
}

void ArticleBody::addParagraph() {
    const qsizetype i = _views.size();
    if (i == 0 || i == kParagraphsBeforeAd || (i > kParagraphsBeforeAd && (i - kParagraphsBeforeAd) % kBlockParagraphs == 0)) {
        auto *block = new QWidget(this);
        auto *column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(layout()->spacing());
        layout()->addWidget(block);
        _blocks.append(block);
    }
    QWidget *block = _blocks.last();
    auto *view = new ReadingText(_context, paragraphStyle(*_context, i == 0), block);
    view->setText(_texts[i]);
    view->setLinks(keywordLinks(_texts[i]));
    connect(view, &ReadingText::linkActivated, this,
            [this](const QVariant &payload) { emit keywordActivated(payload.toString()); });
    blockLayout(block)->addWidget(view);
    _views.append(view);
}

void ArticleBody::addMore() {
    QElapsedTimer step;
    step.start();
    const bool adWasPlaced = _views.size() > kParagraphsBeforeAd;
    do {
        addParagraph();
    } while (!isComplete() && step.elapsed() < kStepBudget.count());
    if (!adWasPlaced) {
        placeAd();
    }
    if (!isComplete()) {
        _more->start();
    }
}

void ArticleBody::setAdCreative(const AdCreative &creative) { _ad->setCreative(creative); }

void ArticleBody::placeAd() {
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->removeWidget(_ad);
    if (_views.size() > kParagraphsBeforeAd) {
        column->insertWidget(1, _ad); // after the first block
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
