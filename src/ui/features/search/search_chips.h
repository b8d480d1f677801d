#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QString>

namespace quorvane::ui {

class UiContext;

// A recent search: a fully rounded chip with a history symbol, the term and a delete cross. A tap on
// the chip picks the term; a tap on the cross removes it.
class RecentSearchChip : public TapTarget {
    Q_OBJECT
public:
    RecentSearchChip(UiContext *context, QString term, std::function<void()> onPick, std::function<void()> onRemove,
                     QWidget *parent = nullptr);

    const QString &term() const { return _term; }
    QWidget *removeButton() const { return _remove; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _term;
    TapTarget *_remove;
};

// A hot search term: a rounded, outlined box with the term on one line (at most 240 px, then an
// ellipsis), led by its rank in heavy orange for the first three. A tap picks the term.
class HotSearchChip : public TapTarget {
    Q_OBJECT
public:
    // `rank` counts from 1; 0 shows none.
    HotSearchChip(UiContext *context, QString term, int rank, std::function<void()> onPick, QWidget *parent = nullptr);

    static constexpr int kMaxTermWidth = 240;

    const QString &term() const { return _term; }
    int rank() const { return _rank; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _term;
    int _rank;
};

} // namespace quorvane::ui
