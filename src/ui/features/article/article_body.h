#pragma once

#include "core/data/ad_creatives.h"
#include "ui/images/image_loader.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace quorvane::ui {

class AdCard;
class ParagraphBlock;
class UiContext;
class ReadingText;

// The story's paragraphs in the reading style: the first at 17 px and medium weight, the rest at
// 16.2 px, all at a line height of 1.95. Known names and places in a paragraph (the keyword finder's
// hits) are links; tapping one emits keywordActivated with the keyword. A text of more than two
// paragraphs carries an advertisement (compact) right after the second; tapping it emits adTapped.
// One paragraph at a time can be highlighted (the one being read aloud); a tap elsewhere on a paragraph
// emits paragraphTapped with its index.
class ArticleBody : public QWidget {
    Q_OBJECT
public:
    ArticleBody(UiContext *context, ImageLoader images, QWidget *parent = nullptr);

    // Rebuilds the paragraphs only when they differ from the ones shown.
    void setParagraphs(const QStringList &paragraphs);
    const QStringList &paragraphs() const { return _texts; }
    const QList<ReadingText *> &paragraphViews() const { return _views; }
    const QList<ParagraphBlock *> &paragraphBlocks() const { return _blocks; }
    // Highlights the paragraph at `index`, or none for an index out of range (-1).
    void setHighlightedParagraph(int index);
    int highlightedParagraph() const { return _highlighted; }
    // The advertisement between the paragraphs.
    void setAdCreative(const AdCreative &creative);
    AdCard *adCard() const { return _ad; }

signals:
    void keywordActivated(const QString &keyword);
    void adTapped();
    void paragraphTapped(int index);

private:
    void restyle();
    void placeAd();

    UiContext *_context;
    QStringList _texts;
    QList<ReadingText *> _views;
    QList<ParagraphBlock *> _blocks;
    int _highlighted = -1;
    AdCard *_ad;
};

} // namespace quorvane::ui
