#pragma once

#include "ui/screen_services.h"

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace quorvane::ui {

class NavigationItem;

// The mobile shell's floating navigation bar: 66 px high, rounded 24 px, a hairline border and a soft
// shadow, with the five sections as equal items (icon over label). The current section's item shows its
// filled icon on an accent-tinted pill and a heavy accent label (the pill's change animates over
// 220 ms); the others their outlined icon and a grey label. A tap on an item sets the section. The
// shell places the bar (and its shadow, a separate see-through widget) over the bottom of the page.
class MobileNavigation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 66;
    static constexpr int kSideMargin = 14;
    static constexpr int kBottomMargin = 8;

    explicit MobileNavigation(ScreenServices services, QWidget *parent = nullptr);

    const QList<NavigationItem *> &items() const { return _items; }
    // The shadow under the bar, to be placed by placeIn().
    QWidget *shadow() const { return _shadow; }

    // Places the bar and its shadow along the bottom of `area` (the bar's parent's rectangle).
    void placeIn(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    ScreenServices _services;
    QList<NavigationItem *> _items;
    QWidget *_shadow;
};

// One item of the navigation bar.
class NavigationItem : public QWidget {
    Q_OBJECT
public:
    // `section` picks the symbol (see paintSectionIcon).
    NavigationItem(UiContext *context, int section, std::function<void()> onTap, QWidget *parent = nullptr);
    ~NavigationItem() override;

    void setLabel(const QString &label);
    QString label() const { return _label; }
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // How far the selection pill has come (0 not selected … 1 selected).
    qreal selection() const { return _selection; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    UiContext *_context;
    int _section;
    std::function<void()> _onTap;
    QString _label;
    bool _selected = false;
    bool _pressed = false;
    qreal _selection = 0;
    QVariantAnimation *_animation;
};

} // namespace quorvane::ui
