#include "ui/features/article/translation_languages.h"

#include <algorithm>

namespace quorvane::ui {

const QList<TranslationLanguage> &builtInTranslationLanguages() {
    static const QList<TranslationLanguage> languages{
        {"zh-CN", "中文（简体）", "Chinese (Simplified)", true, false},
        {"zh-TW", "中文（繁体）", "Chinese (Traditional)", true, false},
        {"en", "英语", "English", true, false},
        {"ja", "日语", "Japanese", true, false},
        {"ko", "韩语", "Korean", true, false},
        {"fr", "法语", "French", true, false},
        {"de", "德语", "German", true, false},
        {"es", "西班牙语", "Spanish", true, false},
        {"ru", "俄语", "Russian", true, false},
        {"ar", "阿拉伯语", "Arabic", true, true},
        {"pt", "葡萄牙语", "Portuguese", true, false},
        {"it", "意大利语", "Italian", true, false},
        {"tr", "土耳其语", "Turkish", true, false},
        {"vi", "越南语", "Vietnamese", true, false},
        {"th", "泰语", "Thai", true, false},
        {"id", "印尼语", "Indonesian", true, false},
        {"hi", "印地语", "Hindi", true, false},
        {"ur", "乌尔都语", "Urdu", true, true},
        {"fa", "波斯语", "Persian", true, true},
        {"he", "希伯来语", "Hebrew", true, true},
        {"ug", "维吾尔语", "Uyghur", true, true},
        {"nl", "荷兰语", "Dutch", false, false},
        {"pl", "波兰语", "Polish", false, false},
        {"uk", "乌克兰语", "Ukrainian", false, false},
        {"km", "高棉语", "Khmer", false, false},
        {"my", "缅甸语", "Burmese", false, false},
        {"sv", "瑞典语", "Swedish", false, false},
    };
    return languages;
}

QList<TranslationLanguage> filterTranslationLanguages(const QList<TranslationLanguage> &languages,
                                                      const QString &interfaceCode, const QString &query) {
    const QString needle = query.trimmed().toLower();
    QList<TranslationLanguage> kept;
    for (const TranslationLanguage &language : languages) {
        if (language.code == interfaceCode || language.code == QLatin1String("ar")) {
            continue;
        }
        if (!needle.isEmpty() && !language.code.toLower().contains(needle) &&
            !language.name.toLower().contains(needle) && !language.nameEn.toLower().contains(needle)) {
            continue;
        }
        kept.append(language);
    }
    // Code-unit order of the English names, popular ones first; equal names keep their order.
    std::stable_sort(kept.begin(), kept.end(), [](const TranslationLanguage &a, const TranslationLanguage &b) {
        if (a.popular != b.popular) {
            return a.popular;
        }
        return a.nameEn < b.nameEn;
    });
    return kept;
}

QString translationDisplayName(const TranslationLanguage &language, bool chineseInterface) {
    return chineseInterface ? language.name : language.nameEn;
}

} // namespace quorvane::ui
