#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace quorvane::ui {

class UiContext;
class ReadingText;

// The story's paragraphs in the reading style: the first at 17 px and medium weight, the rest at
// 16.2 px, all at a line height of 1.95. Known names and places in a paragraph (the keyword finder's
// hits) are links; tapping one emits keywordActivated with the keyword.
class ArticleBody : public QWidget {
    Q_OBJECT
public:
    explicit ArticleBody(UiContext *context, QWidget *parent = nullptr);

    // Rebuilds the paragraphs only when they differ from the ones shown.
    void setParagraphs(const QStringList &paragraphs);
    const QStringList &paragraphs() const { return _texts; }
    const QList<ReadingText *> &paragraphViews() const { return _views; }

signals:
    void keywordActivated(const QString &keyword);

private:
    void restyle();

    UiContext *_context;
    QStringList _texts;
    QList<ReadingText *> _views;
};

} // namespace quorvane::ui
