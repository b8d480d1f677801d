#pragma once

#include <QString>

#include <exception>

namespace quorvane::ui {

// The text an account sheet shows for a failure: the service's message, "需要两步验证" for a
// second-factor challenge, the platform's text for a network failure.
QString authErrorText(const std::exception &error);

} // namespace quorvane::ui
