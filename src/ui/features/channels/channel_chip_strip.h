#pragma once

#include "core/models/news.h"

#include <QList>
#include <QScrollArea>

#include <functional>

namespace quorvane::ui {

class UiContext;

// The channels as fully rounded pills in a row that scrolls sideways, each with its category's symbol
// and name. The chosen one is filled with its category colour (symbol and name white); the others sit
// on the card colour with a thin border, the symbol in the category colour and the name muted.
class ChannelChipStrip : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kHeight = 38;

    ChannelChipStrip(UiContext *context, QList<NewsCategory> channels, std::function<void(NewsCategory)> onChoose,
                     QWidget *parent = nullptr);

    // The names in the interface language, in channel order.
    void setLabels(const QStringList &labels);
    // Marks the chosen channel and scrolls its chip to the middle of the strip.
    void setSelected(NewsCategory channel);
    NewsCategory selected() const { return _selected; }
    // The chip of a channel (for taps in tests).
    QWidget *chip(NewsCategory channel) const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Scrolls the chosen chip to the middle of the strip, as far as the strip scrolls.
    void centreSelected();

    QList<NewsCategory> _channels;
    QList<QWidget *> _chips;
    NewsCategory _selected = NewsCategory::World;
};

} // namespace quorvane::ui
