#pragma once

#include "core/data/ad_creatives.h"
#include "ui/images/image_loader.h"

#include <QList>
#include <QStringList>
#include <QTimer>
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
//
// A long text is laid out as it is read: the first screenfuls of paragraphs at once, more (a block of
// them per turn of the event loop) when the reader comes near the end of what is laid out, so a story
// of thousands of paragraphs never holds up input or a frame for long. isComplete() tells when every
// paragraph is in place.
//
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
    // The paragraphs laid out so far, each in the block that highlights it and takes its taps.
    const QList<ParagraphBlock *> &paragraphBlocks() const { return _paragraphs; }
    bool isComplete() const { return _views.size() == _texts.size(); }
    // Highlights the paragraph at `index` (also once it is laid out later), or none for -1.
    void setHighlightedParagraph(int index);
    int highlightedParagraph() const { return _highlighted; }
    // Lays out more paragraphs, over the next turns, until the text reaches `y` (in this widget's
    // coordinates) or ends.
    void showUpTo(int y);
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
    void addBlock();
    void addMore();

    UiContext *_context;
    QStringList _texts;
    QList<ReadingText *> _views;
    QList<ParagraphBlock *> _paragraphs;
    QList<QWidget *> _blocks; // the laid-out runs of paragraphs, in order
    int _highlighted = -1;
    AdCard *_ad;
    QTimer *_more;
    int _wantedBottom = 0;
};

} // namespace quorvane::ui
