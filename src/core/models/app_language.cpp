#include "core/models/app_language.h"

#include <array>

namespace quorvane {

namespace {

struct LanguageFields {
    const char16_t *code;
    const char16_t *nativeName;
    const char16_t *englishName;
    const char16_t *shortLabel;
    const char16_t *flag;
    bool rtl;
    const char16_t *speechLocale;
    const char16_t *voiceLabel;
};

constexpr std::array<LanguageFields, 11> kLanguages{{
    {u"zh-CN", u"简体中文", u"Chinese", u"ZH", u"cn", false, u"zh-CN", u"女声 · 普通话"},
    {u"en", u"English", u"English", u"EN", u"gb", false, u"en-US", u"Ava · US English"},
    {u"ru", u"Русский", u"Russian", u"RU", u"ru", false, u"ru-RU", u"Milena · Русский"},
    {u"fr", u"Français", u"French", u"FR", u"fr", false, u"fr-FR", u"Amélie · Français"},
    {u"de", u"Deutsch", u"German", u"DE", u"de", false, u"de-DE", u"Anna · Deutsch"},
    {u"es", u"Español", u"Spanish", u"ES", u"es", false, u"es-ES", u"Lucía · Español"},
    {u"ar", u"العربية", u"Arabic", u"AR", u"sa", true, u"ar-SA", u"Layla · العربية"},
    {u"hi", u"हिन्दी", u"Hindi", u"HI", u"in", false, u"hi-IN", u"Swara · हिन्दी"},
    {u"ja", u"日本語", u"Japanese", u"JA", u"jp", false, u"ja-JP", u"Haruka · 日本語"},
    {u"ko", u"한국어", u"Korean", u"KO", u"kr", false, u"ko-KR", u"Seoyeon · 한국어"},
    {u"ug", u"ئۇيغۇرچە", u"Uyghur", u"UG", u"cn", true, u"ug-CN", u"ئانا تىل · ئۇيغۇرچە"},
}};

const LanguageFields &fieldsOf(AppLanguage language) { return kLanguages[std::size_t(language.index())]; }

} // namespace

QString AppLanguage::code() const { return QString::fromUtf16(fieldsOf(*this).code); }
QString AppLanguage::nativeName() const { return QString::fromUtf16(fieldsOf(*this).nativeName); }
QString AppLanguage::englishName() const { return QString::fromUtf16(fieldsOf(*this).englishName); }
QString AppLanguage::shortLabel() const { return QString::fromUtf16(fieldsOf(*this).shortLabel); }
QString AppLanguage::flag() const { return QString::fromUtf16(fieldsOf(*this).flag); }
bool AppLanguage::rtl() const { return fieldsOf(*this).rtl; }
QString AppLanguage::speechLocale() const { return QString::fromUtf16(fieldsOf(*this).speechLocale); }
QString AppLanguage::voiceLabel() const { return QString::fromUtf16(fieldsOf(*this).voiceLabel); }

QLocale AppLanguage::locale() const {
    const QStringList parts = code().split(u'-');
    if (parts.size() == 2) {
        return QLocale(parts[0] + u'_' + parts[1]);
    }
    return QLocale(code());
}

QString AppLanguage::flagAsset() const { return QStringLiteral("assets/flags/") + flag() + QStringLiteral(".png"); }

AppLanguage AppLanguage::fromCode(std::optional<QStringView> code) {
    if (!code) {
        return Chinese;
    }
    for (AppLanguage language : values()) {
        if (QStringView(fieldsOf(language).code) == *code) {
            return language;
        }
    }
    return English;
}

const QList<AppLanguage> &AppLanguage::values() {
    static const QList<AppLanguage> all{Chinese, English, Russian, French, German, Spanish,
                                        Arabic,  Hindi,   Japanese, Korean, Uyghur};
    return all;
}

const QList<AppLanguage> &AppLanguage::selectable() {
    static const QList<AppLanguage> offered = [] {
        QList<AppLanguage> result;
        for (AppLanguage language : values()) {
            if (language != Arabic) {
                result.append(language);
            }
        }
        return result;
    }();
    return offered;
}

} // namespace quorvane
