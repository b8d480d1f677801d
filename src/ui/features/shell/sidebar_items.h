#pragma once

#include "core/models/news.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QString>
#include <QWidget>

namespace quorvane::ui {

// A section item of the sidebar, 46 px high with a 21 px icon. Expanded: the icon, the label (heavier
// when selected) and, when selected, a small accent dot at the end; collapsed: the icon alone, centred,
// with the label as its tooltip. Selected items are drawn in the accent on a faint accent fill.
class SidebarItem : public TapTarget {
    Q_OBJECT
public:
    // `section` picks the symbol (see paintSectionIcon).
    SidebarItem(UiContext *context, int section, QString label, bool expanded, std::function<void()> onTap,
                QWidget *parent = nullptr);

    // An item that is not a section (the online radio) shows an icon of the font instead.
    void setIconName(const QString &name);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void setLabel(const QString &label);
    QString label() const { return _label; }

    QSize sizeHint() const override;

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    int _section;
    QString _iconName;
    QString _label;
    bool _expanded;
    bool _selected = false;
};

// A channel row of the expanded sidebar: a dot in the category's colour, its label and, at the end, the
// number of its stories in the interface language.
class SidebarChannel : public TapTarget {
    Q_OBJECT
public:
    SidebarChannel(UiContext *context, NewsCategory category, std::function<void()> onTap, QWidget *parent = nullptr);

    NewsCategory category() const { return _category; }
    void setContent(const QString &label, int count, bool selected);
    bool isSelected() const { return _selected; }
    int count() const { return _count; }

    QSize sizeHint() const override;

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    NewsCategory _category;
    QString _label;
    int _count = 0;
    bool _selected = false;
};

// The collapsed sidebar's logo: a 42 px rounded square in the brand gradient with a white flame.
class MiniLogo : public QWidget {
    Q_OBJECT
public:
    explicit MiniLogo(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {42, 42}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quorvane::ui
