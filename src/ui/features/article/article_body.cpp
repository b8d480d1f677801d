#include "ui/features/article/article_body.h"

#include "core/services/keyword_finder.h"
#include "ui/features/article/reading_text.h"
#include "ui/ui_context.h"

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

QList<TextLink> keywordLinks(const QString &paragraph) {
    QList<TextLink> links;
    for (const KeywordHit &hit : findKeywordHits(paragraph)) {
        links.append({hit.start, hit.end - hit.start, hit.keyword});
    }
    return links;
}

} // namespace

ArticleBody::ArticleBody(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    connect(context, &UiContext::changed, this, &ArticleBody::restyle);
}

void ArticleBody::setParagraphs(const QStringList &paragraphs) {
    if (paragraphs == _texts && _views.size() == paragraphs.size()) {
        return;
    }
    _texts = paragraphs;
    for (ReadingText *view : std::as_const(_views)) {
        layout()->removeWidget(view);
        view->hide();
        view->deleteLater();
    }
    _views.clear();
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        auto *view = new ReadingText(_context, paragraphStyle(*_context, i == 0), this);
        view->setText(paragraphs[i]);
        view->setLinks(keywordLinks(paragraphs[i]));
        connect(view, &ReadingText::linkActivated, this,
                [this](const QVariant &payload) { emit keywordActivated(payload.toString()); });
        layout()->addWidget(view);
        _views.append(view);
    }
}

void ArticleBody::restyle() {
    for (qsizetype i = 0; i < _views.size(); ++i) {
        _views[i]->setStyle(paragraphStyle(*_context, i == 0));
    }
}

} // namespace quorvane::ui
