#pragma once

#include "ui/features/shell/breakpoints.h"
#include "ui/features/shell/desktop_layout.h"
#include "ui/features/shell/mobile_layout.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

namespace quorvane::ui {


// The reader's frame once the splash and onboarding are behind: by the window's width alone, the
// mobile layout (below 760 px) or the desktop layout (760 px and wider; wide from 1180 px). It keeps no
// state of its own: the section, the reader tabs and the active tab are AppState's, changed only through
// its operations. Crossing 760 px makes the other layout (the screens of the one left go with their
// view state); crossing 1180 px only widens or narrows the desktop layout.
//
// The screens it places get the services with `openStory` set to the shell's routing rule (see
// open_story.h): a tab at 760 px and wider, a new tab from 1180 px, a full-screen page below 760 px.
class MainShell : public QWidget {
    Q_OBJECT
public:
    explicit MainShell(ScreenServices services, QWidget *parent = nullptr);

    ShellLayout layoutKind() const { return _layout; }
    // The layout in place; null when it is the other one (or none is built yet).
    DesktopLayout *desktopLayout() const { return _desktop; }
    MobileLayout *mobileLayout() const { return _mobile; }
    // The services handed to the screens, with the shell's openStory.
    const ScreenServices &services() const { return _services; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();

    ScreenServices _services;
    ShellLayout _layout = ShellLayout::Mobile;
    bool _built = false;
    QPointer<DesktopLayout> _desktop;
    QPointer<MobileLayout> _mobile;
};

} // namespace quorvane::ui
