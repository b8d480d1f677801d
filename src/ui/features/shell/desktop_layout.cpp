#include "ui/features/shell/desktop_layout.h"

#include "core/state/app_state.h"
#include "ui/features/shell/reader_tab_strip.h"
#include "ui/features/shell/right_rail.h"
#include "ui/features/shell/section_screens.h"
#include "ui/features/shell/shell_shortcuts.h"
#include "ui/features/shell/sidebar.h"
#include "ui/features/shell/top_bar.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

DesktopLayout::DesktopLayout(ScreenServices services, bool wide, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _wide(wide), _row(new QHBoxLayout(this)), _column(new QVBoxLayout),
      _contentArea(new QWidget(this)), _shortcuts(new ShellShortcuts(_services.state, this)) {
    setObjectName(QStringLiteral("desktopLayout"));
    setFocusPolicy(Qt::ClickFocus);
    _services.ui->follow(this);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);

    _sidebar = new Sidebar(_services, wide, this);
    _row->addWidget(_sidebar);
    _topBar = new TopBar(_services, wide, this);
    _column->addWidget(_topBar);
    _contentArea->setObjectName(QStringLiteral("contentArea"));
    auto *stack = new QStackedLayout(_contentArea);
    stack->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_contentArea, 1);
    _row->addLayout(_column, 1);

    connect(_services.state, &AppState::changed, this, &DesktopLayout::refresh);
    setWide(wide);
}

void DesktopLayout::setWide(bool wide) {
    const bool changed = wide != _wide || !_content;
    _wide = wide;
    if (_sidebar->isExpanded() != wide) {
        auto *sidebar = new Sidebar(_services, wide, this);
        delete _row->replaceWidget(_sidebar, sidebar);
        _sidebar->hide();
        _sidebar->deleteLater();
        _sidebar = sidebar;
    }
    _topBar->setWide(wide);
    if (wide && !_tabStrip) {
        _tabStrip = new ReaderTabStrip(_services, this);
        _column->insertWidget(1, _tabStrip);
        _rail = new RightRail(_services, this);
        _row->addWidget(_rail);
    }
    if (changed) {
        refresh();
    }
}

void DesktopLayout::refresh() {
    AppState *state = _services.state;
    if (_tabStrip) {
        _tabStrip->setVisible(_wide && !state->openTabs().isEmpty());
    }
    if (_rail) {
        _rail->setVisible(_wide && (state->section() == 0 || state->activeArticleId().has_value()));
    }
    updateContent();
}

void DesktopLayout::updateContent() {
    AppState *state = _services.state;
    const std::optional<QString> &active = state->activeArticleId();
    const bool reading = active && state->repository().byId(*active).has_value();
    int section = state->section();
    if (section < 0 || section >= kSectionCount) {
        section = 0;
    }
    // The reading view is the story's: a change of width only adds or takes away its back button, which
    // exists below the wide width.
    const QString key = reading ? QStringLiteral("article:%1").arg(*active) : QStringLiteral("section:%1").arg(section);
    std::function<void()> back;
    if (reading && !_wide) {
        back = [state] { state->goHome(); };
    }
    if (key == _contentKey && _content) {
        if (reading && _contentWide != _wide) {
            setReadingViewBack(_content, std::move(back));
            _contentWide = _wide;
        }
        return;
    }
    _contentWide = _wide;
    QWidget *next = nullptr;
    if (reading) {
        next = makeReadingView(_services, *active, ReadingViewOptions{.embedded = true, .onBack = std::move(back)});
        next->setProperty("shellArticleId", *active);
    } else {
        next = makeSectionScreen(section, _services);
        next->setProperty("shellSection", section);
    }
    auto *stack = static_cast<QStackedLayout *>(_contentArea->layout());
    QPointer<QWidget> leaving = _content;
    stack->addWidget(next);
    stack->setCurrentWidget(next);
    if (leaving) {
        takeFocusFrom(leaving);
        stack->removeWidget(leaving);
        leaving->hide();
        // The old screen may be handling the very event that led here.
        leaving->deleteLater();
    }
    _content = next;
    _contentKey = key;
}

void DesktopLayout::takeFocusFrom(QWidget *leaving) {
    // Focus inside a screen that goes would leave the shell without focus, and its shortcuts dead.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == leaving || leaving->isAncestorOf(focus))) {
        setFocus(Qt::OtherFocusReason);
    }
}

void DesktopLayout::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!_focusTaken) {
        _focusTaken = true;
        setFocus(Qt::OtherFocusReason);
    }
}

void DesktopLayout::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), _services.ui->theme().colors().pageBackground);
}

} // namespace quorvane::ui
