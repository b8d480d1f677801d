#include "core/theme/app_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

enum class FontScript : quint8 { Latin, SimplifiedChinese, Arabic, Devanagari, Japanese, Korean };

struct ScriptFaces {
    FontScript script;
    std::array<const char *, 4> faces; // unused slots are null
};

constexpr std::array<ScriptFaces, 6> kFaces{{
    {FontScript::Latin, {"Segoe UI", "Noto Sans"}},
    {FontScript::SimplifiedChinese, {"Microsoft YaHei UI", "PingFang SC", "Noto Sans SC", "Noto Sans CJK SC"}},
    {FontScript::Arabic, {"Noto Sans Arabic", "Geeza Pro"}},
    {FontScript::Devanagari, {"Noto Sans Devanagari"}},
    {FontScript::Japanese, {"Yu Gothic UI", "Noto Sans CJK JP"}},
    {FontScript::Korean, {"Malgun Gothic", "Noto Sans CJK KR"}},
}};

FontScript scriptOf(AppLanguage language) {
    switch (language.value()) {
    case AppLanguage::Chinese:
        return FontScript::SimplifiedChinese;
    case AppLanguage::Arabic:
    case AppLanguage::Uyghur:
        return FontScript::Arabic;
    case AppLanguage::Hindi:
        return FontScript::Devanagari;
    case AppLanguage::Japanese:
        return FontScript::Japanese;
    case AppLanguage::Korean:
        return FontScript::Korean;
    case AppLanguage::English:
    case AppLanguage::Russian:
    case AppLanguage::French:
    case AppLanguage::German:
    case AppLanguage::Spanish:
        break;
    }
    return FontScript::Latin;
}

void appendFaces(QStringList &families, const ScriptFaces &entry) {
    for (const char *face : entry.faces) {
        if (face != nullptr) {
            families.append(QString::fromLatin1(face));
        }
    }
}

} // namespace

const QStringList &fontFallbackFamilies() {
    static const QStringList families = [] {
        QStringList all;
        for (const ScriptFaces &entry : kFaces) {
            appendFaces(all, entry);
        }
        return all;
    }();
    return families;
}

QStringList fontFamiliesFor(AppLanguage language, const QString &uiFamily) {
    QStringList families;
    const FontScript script = scriptOf(language);
    if (script != FontScript::Latin) {
        for (const ScriptFaces &entry : kFaces) {
            if (entry.script == script) {
                appendFaces(families, entry);
            }
        }
    }
    if (!uiFamily.isEmpty()) {
        families.append(uiFamily);
    }
    families.append(fontFallbackFamilies());
    families.removeDuplicates();
    return families;
}

QString uiFontFamily() { return QGuiApplication::font().family(); }

void prepareFonts() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    // A thread of its own that ends when done: the faces it opens live in its own font cache, which goes
    // with it, while what it worked out stays in the shared database.
    QThread *thread = QThread::create([uiFamily = uiFontFamily()] {
        QFontDatabase::families();
        for (const bool italic : {false, true}) {
            QFont font;
            font.setFamilies(fontFamiliesFor(AppLanguage::English, uiFamily));
            font.setItalic(italic);
            QFontMetricsF(font).horizontalAdvance(QStringLiteral("Quorvane"));
        }
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // It uses the application's font database: a quick exit waits for it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, thread, [thread] { thread->wait(); });
    thread->start();
}

QFont textFont(const TextStyle &style, AppLanguage language, qreal textScale) {
    QFont font;
    font.setFamilies(fontFamiliesFor(language, uiFontFamily()));
    font.setPixelSize(std::max(1, qRound(style.size * textScale)));
    font.setWeight(QFont::Weight(style.weight));
    const bool joinedScript = scriptOf(language) == FontScript::Arabic;
    font.setLetterSpacing(QFont::AbsoluteSpacing, joinedScript ? 0.0 : style.letterSpacing);
    return font;
}

} // namespace quorvane
