#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvane::ui {

class AccentButton;
class UiContext;

// The placeholder of an empty list, a centred column with room around it: a round accent-tinted badge
// holding the icon, the title, optionally a smaller muted message, and optionally a filled button that
// runs `onAction` (shown disabled when there is a label but no callback).
class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(UiContext *context, QString icon, QString title, std::optional<QString> message = {},
               std::optional<QString> actionLabel = {}, std::function<void()> onAction = {}, QWidget *parent = nullptr);

    // The button, when there is one.
    AccentButton *actionButton() const { return _button; }

private:
    AccentButton *_button = nullptr;
};

} // namespace quorvane::ui
