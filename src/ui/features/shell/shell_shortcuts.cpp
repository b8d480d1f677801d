#include "ui/features/shell/shell_shortcuts.h"

#include "core/state/app_state.h"

#include <QApplication>
#include <QKeyEvent>

namespace quorvane::ui {

std::optional<ShellCommand> shellCommandFor(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers == Qt::NoModifier) {
        return key == Qt::Key_Escape ? std::optional(ShellCommand::Home) : std::nullopt;
    }
    const bool control = modifiers == Qt::ControlModifier;
    const bool meta = modifiers == Qt::MetaModifier;
    if (control || meta) {
        if (key == Qt::Key_K) {
            return ShellCommand::Search;
        }
        if (key == Qt::Key_W) {
            return ShellCommand::CloseTab;
        }
    }
    if (control && key >= Qt::Key_1 && key <= Qt::Key_5) {
        return ShellCommand(int(ShellCommand::Section0) + (key - Qt::Key_1));
    }
    return std::nullopt;
}

void runShellCommand(AppState *state, ShellCommand command) {
    switch (command) {
    case ShellCommand::Search:
        state->setSection(2);
        return;
    case ShellCommand::CloseTab:
        if (const std::optional<QString> active = state->activeArticleId()) {
            state->closeTab(*active);
        }
        return;
    case ShellCommand::Home:
        state->goHome();
        return;
    case ShellCommand::Section0:
    case ShellCommand::Section1:
    case ShellCommand::Section2:
    case ShellCommand::Section3:
    case ShellCommand::Section4:
        state->setSection(int(command) - int(ShellCommand::Section0));
        return;
    }
}

ShellShortcuts::ShellShortcuts(AppState *state, QWidget *scope) : QObject(scope), _state(state), _scope(scope) {
    qApp->installEventFilter(this);
}

ShellShortcuts::~ShellShortcuts() {
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

bool ShellShortcuts::focusInScope() const {
    const QWidget *focus = QApplication::focusWidget();
    return _scope && focus && _scope->isVisible() && (focus == _scope || _scope->isAncestorOf(focus));
}

bool ShellShortcuts::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return false;
    }
    // Every key event passes here once per receiver it is offered to: act on the one for the focus.
    if (watched != QApplication::focusWidget() || !focusInScope()) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const std::optional<ShellCommand> command = shellCommandFor(key->key(), key->modifiers());
    if (!command) {
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // Claim the key before any shortcut of the focused widget, so that it arrives as a key press.
        event->accept();
        return true;
    }
    event->accept();
    runShellCommand(_state, *command);
    return true;
}

} // namespace quorvane::ui
