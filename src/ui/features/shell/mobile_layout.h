#pragma once

#include "ui/features/shell/section_screens.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

namespace quorvane::ui {

class MobileNavigation;

// The main shell's layout for windows narrower than 760 px: the five section screens in a stack, only
// the current one shown (each is made when first shown and then keeps its view state and scroll
// position while hidden), under the floating navigation bar; the page runs on under the bar. While an
// article tab is active (the window was narrowed with a tab open) the reading view fills the layout
// alone, without the bar, and its back button goes home.
class MobileLayout : public QWidget {
    Q_OBJECT
public:
    explicit MobileLayout(ScreenServices services, QWidget *parent = nullptr);

    MobileNavigation *navigation() const { return _navigation; }
    // The section screen made for `section` so far, or null.
    QWidget *sectionScreen(int section) const;
    // The section screen on show, or null while the reading view is.
    QWidget *currentScreen() const;
    QWidget *readingView() const { return _reading; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void place();

    ScreenServices _services;
    QWidget *_sections;
    std::array<QPointer<QWidget>, kSectionCount> _screens;
    int _shown = -1;
    MobileNavigation *_navigation;
    QPointer<QWidget> _reading;
    QString _readingId;
};

} // namespace quorvane::ui
