#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace quorvane {

class AppState;

// The value of the first argument that begins with "--shot=", wherever it stands.
std::optional<QString> startViewArgument(const QStringList &arguments);

// Opens the start view the command line asks for: "--shot=channels", "settings" or "article" (the demo
// story "global-governance"); any other non-empty value opens home. Onboarding is marked done first.
// An empty value, or no such argument, changes nothing.
QCoro::Task<> applyStartView(AppState *state, QStringList arguments);

} // namespace quorvane
