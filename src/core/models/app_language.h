#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace quorvane {

// The eleven interface languages. A small value with the language's fixed fields; copy it freely.
class AppLanguage {
public:
    enum Value : quint8 { Chinese, English, Russian, French, German, Spanish, Arabic, Hindi, Japanese, Korean, Uyghur };

    constexpr AppLanguage() = default;
    constexpr AppLanguage(Value value) : _value(value) {}

    constexpr Value value() const { return _value; }
    constexpr int index() const { return int(_value); }

    QString code() const;        // zh-CN, en, ru, … the key of every table and the back end's `lang`
    QString nativeName() const;  // 简体中文, English, Русский, …
    QString englishName() const; // Chinese, English, Russian, …
    QString shortLabel() const;  // ZH, EN, RU, …
    QString flag() const;        // names the flag picture; Uyghur shares "cn" with Chinese
    bool rtl() const;
    QString speechLocale() const;
    QString voiceLabel() const;  // display label of the default voice

    // The code split at "-": zh-CN is language zh in country CN; a code without "-" is a language alone.
    QLocale locale() const;
    QString flagAsset() const;   // "assets/flags/<flag>.png"

    // Chinese when no code is given, the member with exactly this code, else English.
    static AppLanguage fromCode(std::optional<QStringView> code);
    static AppLanguage fromCode(QStringView code) { return fromCode(std::optional<QStringView>(code)); }

    static const QList<AppLanguage> &values();
    // Every language but Arabic, which is reached only through a stored preference.
    static const QList<AppLanguage> &selectable();

    friend constexpr bool operator==(AppLanguage, AppLanguage) = default;

private:
    Value _value = Chinese;
};

} // namespace quorvane
