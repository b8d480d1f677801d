#include "ui/features/shell/main_shell.h"

#include "core/async/detach.h"
#include "ui/features/shell/desktop_layout.h"
#include "ui/features/shell/mobile_layout.h"
#include "ui/features/shell/open_story.h"

#include <QApplication>

namespace quorvane::ui {

MainShell::MainShell(ScreenServices services, QWidget *parent) : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("mainShell"));
    // The screens open stories by the shell's rule, from the shell's own place in the window (the
    // shell may be gone by the time a long-lived page calls).
    QPointer<MainShell> self(this);
    _services.openStory = [self](const NewsArticle &story) {
        if (self) {
            detach(openStory(self->_services, self.data(), story), QStringLiteral("Opening a story"));
        }
    };
}

void MainShell::relayout() {
    const ShellLayout wanted = shellLayoutFor(window()->width());
    const bool desktop = wanted != ShellLayout::Mobile;
    if (_built && wanted == _layout) {
        return;
    }
    _layout = wanted;
    _built = true;
    const QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && isAncestorOf(focus);
    QWidget *leaving = nullptr;
    if (desktop) {
        if (_desktop) {
            _desktop->setWide(wanted == ShellLayout::Wide);
            return;
        }
        leaving = _mobile;
        _mobile = nullptr;
        _desktop = new DesktopLayout(_services, wanted == ShellLayout::Wide, this);
        _desktop->setGeometry(rect());
        _desktop->show();
    } else {
        leaving = _desktop;
        _desktop = nullptr;
        _mobile = new MobileLayout(_services, this);
        _mobile->setGeometry(rect());
        _mobile->show();
    }
    if (leaving) {
        // The layout left goes with its screens and their view state; it may be mid-event.
        leaving->hide();
        leaving->deleteLater();
    }
    if (hadFocus && _mobile) {
        _mobile->setFocus(Qt::OtherFocusReason);
    }
}

void MainShell::resizeEvent(QResizeEvent *) {
    relayout();
    if (_desktop) {
        _desktop->setGeometry(rect());
    }
    if (_mobile) {
        _mobile->setGeometry(rect());
    }
}

void MainShell::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    relayout();
}

} // namespace quorvane::ui
