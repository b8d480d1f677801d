#pragma once

#include "ui/text/paragraph_layout.h"

#include <QWidget>

namespace quorvane::ui {

class UiContext;

// The faint blue note under the library lists: an offline-pin icon and a line on what the lists hold.
class LibraryNote : public QWidget {
    Q_OBJECT
public:
    explicit LibraryNote(UiContext *context, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text.text(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void sync() const;

    UiContext *_context;
    mutable ParagraphLayout _text;
};

} // namespace quorvane::ui
