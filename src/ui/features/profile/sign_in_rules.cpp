/*
 * Decides, without any widgets or requests, whether the typed sign-in data may be sent and how
 * strong a password is. The refusals are translation keys, which the caller turns into text.
 */
#include "ui/features/profile/sign_in_rules.h"

#include <algorithm>

namespace quorvane::ui {

namespace {

constexpr qsizetype kMinPassword = 8;
constexpr qsizetype kMinCode = 6;
constexpr qsizetype kMinPhone = 8;

const QString kCodeValidation = QStringLiteral("codeValidation");
const QString kAuthValidation = QStringLiteral("authValidation");

} // namespace

std::optional<QString> submitRefusal(const SignInModes &modes, const SignInInput &input) {
    // Phone sign-in is settled first because it needs no e-mail address. The code is trimmed
    // before it is measured: "12345 " counts as 5 and is refused.
    if (modes.phone && !modes.signUp) {
        if (input.phone.trimmed().size() < kMinPhone || input.code.trimmed().size() < kMinCode) {
            return kCodeValidation;
        }
        return std::nullopt;
    }
    const bool codeMode = modes.codeMode();
    const bool refused = input.email.trimmed().isEmpty() ||
                         (codeMode ? input.code.trimmed().size() < kMinCode : input.password.size() < kMinPassword);
    if (refused) {
        return codeMode ? kCodeValidation : kAuthValidation;
    }
    return std::nullopt;
}

std::optional<QString> sendCodeRefusal(const SignInModes &modes, const SignInInput &input) {
    const bool refused = modes.phone ? input.phone.trimmed().size() < kMinPhone : input.email.trimmed().isEmpty();
    return refused ? std::optional<QString>(kAuthValidation) : std::nullopt;
}

int passwordStrengthLevel(const QString &password) {
    if (password.isEmpty()) {
        return 0;
    }
    bool lower = false;
    bool upper = false;
    bool digit = false;
    bool other = false;
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            lower = true;
        } else if (u >= u'A' && u <= u'Z') {
            upper = true;
        } else if (u >= u'0' && u <= u'9') {
            digit = true;
        } else {
            // Spaces, punctuation and letters beyond plain a–z, such as é, all end up here.
            other = true;
        }
    }
    // "abcdefgh1" scores 2, for its length and its digit, and gives (8 + 4) / 5 = 2. Scores 4 and
    // 5 both give 4, and a score of 0 is lifted to 1.
    const int score = int(password.size() >= 8) + int(password.size() >= 12) + int(lower && upper) + int(digit) +
                      int(other);
    // score × 0.8 rounded up, in whole numbers: ⌈4·score / 5⌉.
    return std::clamp((4 * score + 4) / 5, 1, 4);
}

} // namespace quorvane::ui
