#pragma once

#include <QString>

#include <optional>

namespace quorvane::ui {

// The sign-in sheet's modes. Password sign-in is the one with none of them set.
struct SignInModes {
    bool signUp = false;
    bool emailCode = false;
    bool phone = false;

    // Sign-in with a code sent by e-mail or SMS (sign-up mode takes precedence).
    bool codeMode() const { return (emailCode || phone) && !signUp; }
    bool passwordMode() const { return !signUp && !emailCode && !phone; }
    friend bool operator==(const SignInModes &, const SignInModes &) = default;
};

// What the reader typed, as typed.
struct SignInInput {
    QString email;
    QString password;
    QString code;
    QString phone;
};

// The translation key of the message that stops a submit before anything is sent, or none when it may
// go ahead. Lengths count UTF-16 code units; the password is taken as typed, the rest trimmed. The
// message follows the mode, not the field that failed.
std::optional<QString> submitRefusal(const SignInModes &modes, const SignInInput &input);

// The same for "send code": the trimmed phone in phone mode, else the trimmed e-mail.
std::optional<QString> sendCodeRefusal(const SignInModes &modes, const SignInInput &input);

// A password's strength from 0 (empty) to 4: one point each for a length of 8, a length of 12, both
// cases of a–z, a digit and anything outside A–Z, a–z and 0–9; the level is the score times 0.8 rounded
// up, at least 1 for any text.
int passwordStrengthLevel(const QString &password);

} // namespace quorvane::ui
