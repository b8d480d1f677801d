#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace quorvane {
class AppState;
}

namespace quorvane::ui {

// What a keyboard shortcut of the desktop shell does.
enum class ShellCommand {
    Search,   // Ctrl+K, Meta+K: the search section (the search field is not focused)
    CloseTab, // Ctrl+W, Meta+W: closes the active reader tab, if any
    Home,     // Escape: home, no active tab (tabs stay open)
    Section0, // Ctrl+1 … Ctrl+5: sections 0 to 4
    Section1,
    Section2,
    Section3,
    Section4,
};

// The shortcut table. A binding needs exactly its modifiers: Shift, Alt or any other extra modifier
// prevents it, and so does the keypad (Qt marks keypad keys with Qt::KeypadModifier), so only the digits
// of the main row switch sections. There is no Meta+digit binding.
std::optional<ShellCommand> shellCommandFor(int key, Qt::KeyboardModifiers modifiers);

// Carries a command out on the state.
void runShellCommand(AppState *state, ShellCommand command);

// The desktop shell's one keyboard handler. It watches the application's key events and runs the
// table's commands while the keyboard focus is inside `scope` (a text field included), before the
// focused widget sees the key; auto-repeated keys run again. Keys anywhere else (an open sheet or dialog,
// another window) pass untouched.
class ShellShortcuts : public QObject {
    Q_OBJECT
public:
    ShellShortcuts(AppState *state, QWidget *scope);
    ~ShellShortcuts() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool focusInScope() const;

    AppState *_state;
    QPointer<QWidget> _scope;
};

} // namespace quorvane::ui
