#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace quorvane::ui {

class UiContext;
class WrapLayout;

// A wrapping line of small grey items, each an icon and a short text: the reading view's source, date,
// view count and reading time. An item marked as a pill is drawn in the accent on a faint accent capsule.
class MetaLine : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString icon;
        QString text;
        bool pill = false;
        friend bool operator==(const Item &, const Item &) = default;
    };

    explicit MetaLine(UiContext *context, QWidget *parent = nullptr);

    // Rebuilds the items only when they differ from the ones shown.
    void setItems(const QList<Item> &items);
    const QList<Item> &items() const { return _items; }

private:
    UiContext *_context;
    WrapLayout *_flow;
    QList<Item> _items;
};

} // namespace quorvane::ui
