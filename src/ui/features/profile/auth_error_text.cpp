#include "ui/features/profile/auth_error_text.h"

#include "core/services/auth_api.h"

namespace quorvane::ui {

QString authErrorText(const std::exception &error) {
    if (const auto *refusal = dynamic_cast<const AuthException *>(&error)) {
        return refusal->message();
    }
    if (const auto *challenge = dynamic_cast<const MfaChallengeException *>(&error)) {
        return challenge->message();
    }
    const QString text = QString::fromUtf8(error.what());
    return text.isEmpty() ? QStringLiteral("error") : text;
}

} // namespace quorvane::ui
