#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvane {

// One voice of the speech service.
struct TtsVoice {
    QString id;
    QString label;
    QString gender = QStringLiteral("female"); // the settings sheet treats "male" specially
    bool official = false;

    friend bool operator==(const TtsVoice &, const TtsVoice &) = default;
};

// One dialect or speaking style of a language; `style` empty means a plain variant of the language.
struct TtsDialect {
    QString id;
    QString label;
    QString style;

    friend bool operator==(const TtsDialect &, const TtsDialect &) = default;
};

// One language of the voice catalog, matched to the interface languages by `code` ("zh-CN", "en", …).
struct TtsLanguage {
    QString code;
    QList<TtsVoice> voices;
    QList<TtsDialect> dialects;
    QString defaultVoice;
    std::optional<QString> defaultDialect;

    // The voice with this id, else the first voice; none only when there are no voices.
    std::optional<TtsVoice> voice(const QString &id) const;
    // The dialect with this id, else the first dialect; none only when there are no dialects.
    std::optional<TtsDialect> dialect(const QString &id) const;
};

// The speech service's voice catalog, or the packaged one (`fallback` true) when the service cannot be
// reached.
struct TtsCatalog {
    bool enabled = false;
    double minSpeed = 0.75;
    double maxSpeed = 2.0;
    QList<TtsLanguage> languages;
    bool fallback = false;

    // Reads the catalog object. Missing values take their defaults and list members that are not
    // objects are skipped; a present `languages`, `voices` or `dialects` that is not a list, a `speed`
    // that is not an object, or a `maxChars` or `speed.default` that is not a number throws
    // JsonTypeException.
    static TtsCatalog fromJson(const QJsonObject &json);

    // The first language with this code, none when no language has it.
    std::optional<TtsLanguage> language(const QString &code) const;
};

} // namespace quorvane
