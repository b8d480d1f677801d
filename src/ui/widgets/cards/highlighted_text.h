#pragma once

#include "ui/text/paragraph_layout.h"
#include "ui/text/text_view.h"

#include <QList>
#include <QString>

namespace quorvane::ui {

class UiContext;

// A found stretch of text, in UTF-16 code units.
struct TextMatch {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextMatch &, const TextMatch &) = default;
};

// Every occurrence of `query` in `text`, left to right and without overlaps, compared without regard to
// case and taking every character of the query literally. The query is trimmed first; an empty query
// finds nothing.
QList<TextMatch> findMatches(const QString &text, const QString &query);

// How a search match is marked: accent text, extra-bold, on the accent at 8 % (on dark themes the
// accent's lighter tone on a stronger tint, to stay readable).
QList<TextHighlight> matchHighlights(const UiContext &ui, const QString &text, const QString &query);

// Text in a style with the matches of a search query marked, at most `maxLines` lines with an ellipsis.
class HighlightedText : public TextView {
    Q_OBJECT
public:
    HighlightedText(UiContext *context, TextRole role, const QString &text, const QString &query = {}, int maxLines = 2,
                    QWidget *parent = nullptr);

    void setText(const QString &text);
    void setQuery(const QString &query);
    QString query() const { return _query; }

private:
    void rehighlight();

    UiContext *_context;
    QString _query;
};

} // namespace quorvane::ui
