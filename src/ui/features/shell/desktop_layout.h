#pragma once

#include "ui/screen_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace quorvane::ui {

class ReaderTabStrip;
class RightRail;
class ShellShortcuts;
class Sidebar;
class TopBar;

// The main shell's layout for windows 760 px wide and wider: the sidebar (expanded when wide), a column
// of the top bar, the reader tab strip (wide, with open tabs) and the content area, and the right rail
// (wide, on the home section or with an article tab active). The content area shows the reading view
// of the active tab, else the current section's screen; only that one screen exists, made anew when it
// changes. The layout is a focus scope: it takes the keyboard focus when first shown, and the shell's
// keyboard shortcuts work while the focus is inside it.
class DesktopLayout : public QWidget {
    Q_OBJECT
public:
    DesktopLayout(ScreenServices services, bool wide, QWidget *parent = nullptr);

    void setWide(bool wide);
    bool isWide() const { return _wide; }

    Sidebar *sidebar() const { return _sidebar; }
    TopBar *topBar() const { return _topBar; }
    // Null until the window has first been wide.
    ReaderTabStrip *tabStrip() const { return _tabStrip; }
    RightRail *rightRail() const { return _rail; }
    // The screen in the content area: a section screen (property "shellSection") or a reading view
    // (property "shellArticleId").
    QWidget *content() const { return _content; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void updateContent();
    void takeFocusFrom(QWidget *leaving);

    ScreenServices _services;
    bool _wide;
    bool _focusTaken = false;
    QHBoxLayout *_row;
    QVBoxLayout *_column;
    Sidebar *_sidebar = nullptr;
    TopBar *_topBar = nullptr;
    ReaderTabStrip *_tabStrip = nullptr;
    RightRail *_rail = nullptr;
    QWidget *_contentArea;
    QPointer<QWidget> _content;
    QString _contentKey;
    bool _contentWide = false; // the width the content was last fitted to
    ShellShortcuts *_shortcuts;
};

} // namespace quorvane::ui
