#include "core/l10n/translation_tables.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace quorvane;

namespace {

// Every translation key of the interface, grouped by the part of the application that uses it.
const char *const kAllKeys[] = {
    // Brand and edition
    "appName", "appTagline", "editionNote", "demoMode", "desktop", "allLanguages", "en",
    // Navigation and shell
    "navHome", "navChannels", "navSearch", "navSaved", "navSettings", "navDiscover", "tabs", "openInNewTab",
    "keyboardShortcuts", "back", "close", "next", "previous", "story", "storyCount", "comingSoon",
    // Home and lists
    "todayHeadlines", "topStories", "latest", "trending", "editorsPicks", "recommended", "seeAll", "readMore",
    "live", "breaking", "views", "readers", "minRead", "readTime", "sortLatest", "sortPopular", "noContent",
    "noStories",
    // Categories
    "catTop", "catWorld", "catChina", "catBusiness", "catTech", "catCulture", "catSports", "catTravel", "catLife",
    "catHealth", "catEducation", "catOpinion", "catVideo",
    // Newsletter and advertising
    "newsletterTitle", "newsletterBody", "subscribe", "emailHint", "advertisement", "sponsored", "demoAdBody",
    "externalLink",
    // Article
    "viewOriginal", "share", "save", "savedLabel", "savedToast", "removedToast", "copyLink", "linkCopied",
    "related", "tags", "source", "published", "contentSource", "unavailable", "comments", "commentsEmpty",
    "commentHint", "commentLogin",
    // Read-aloud
    "listen", "pause", "resume", "readAloud", "speed", "voice", "female", "male", "voiceFemale", "voiceMale",
    "chooseVoice", "audioUnavailable", "readAloudSettings", "ttsSettings", "ttsEngine", "xiaomiEngine",
    "demoEngine", "apiKey", "apiBase", "ttsVoiceLabel", "saveSettings", "testSynthesis", "synthesizing",
    "synthesisSuccess", "ttsSecurityNote", "ttsKeyHint", "configureTts", "notConfigured", "ready", "ttsError",
    "preparingAudio", "ttsDefaultVoice", "deleteKey", "managedByAdmin", "backendUnavailable", "fallbackCatalog",
    "multilingual", "dialect", "dialectNote", "slow", "fast", "test", "ttsAdminNote", "loading", "refresh",
    "cached",
    // Online radio
    "radioTitle", "radioSubtitle", "radioStart", "radioPlaying", "radioPaused", "radioPlay", "radioPause",
    "radioNext", "radioPrevious", "radioStop", "radioError", "radioRetry",
    // Machine translation
    "translation", "translateArticle", "translateSubtitle", "translating", "translatedBy", "machineTranslationNote",
    "searchLanguage", "popularLanguages", "translationUnavailable", "sourceLanguage",
    // Saved and history
    "favorites", "history", "emptySaved", "emptyHistory", "manage", "remove", "clearHistory", "historyCleared",
    "offline",
    // Onboarding
    "welcomeTitle", "welcomeBody", "chooseLanguage", "chooseTheme", "light", "dark", "system", "notifications",
    "notificationsBody", "getStarted", "skip", "nextStep",
    // Profile and settings
    "profile", "profileTitle", "settingsSubtitle", "guest", "signIn", "appearance", "reading", "fontSize", "theme",
    "language", "small", "standard", "large", "notificationsSettings", "notificationsOn", "notificationsOff",
    "cache", "clearCache", "cacheCleared", "offlineMode", "resetOnboarding", "resetDone", "about", "aboutBody",
    "privacy", "privacyBody", "feedback", "feedbackBody", "version", "readingStreak", "todayRead",
    // Search
    "searchHint", "recentSearches", "hotSearches", "results", "noResults", "tryDifferent", "searchResultsFor",
    "search",
    // Relative time
    "justNow", "minAgo", "hourAgo", "dayAgo", "today", "yesterday",
    // Common actions
    "retry", "cancel", "confirm", "clear", "done", "delete",
    // Sign-in and account
    "signInBody", "displayName", "emailAddress", "password", "confirmPassword", "passwordMismatch", "createAccount",
    "alreadyHaveAccount", "authValidation", "signOut", "verificationSent", "emailCodeLogin", "passwordLogin",
    "sendCode", "resendCode", "codeSent", "verificationCode", "codeSignIn", "forgotPassword", "resetSent",
    "codeValidation", "phoneLogin", "phoneNumber",
    // Two-step verification
    "mfaTitle", "mfaBody", "mfaCode", "mfaVerify", "mfaSettingsTitle", "mfaEnabled", "mfaDisabled",
    "mfaEnabledHint", "mfaSetUpHint", "mfaSetUp", "mfaSecretHint", "mfaRecoveryHint", "mfaConfirm", "mfaDisable",
    // Passkeys
    "passkeyTitle", "passkeyAdd", "passkeyAdded", "passkeyLogin", "passkeyManage", "passkeyManageHint",
    "passkeyEmpty", "passkeyCreated",
    // Offline list
    "offlineTitle", "offlineEmptyTitle", "offlineEmptyBody", "offlineRemove", "offlineClear", "offlineSavedAt",
    // Notification inbox
    "notifTitle", "notifAllRead", "notifEmpty", "notifEmptyBody", "notifLoginTitle", "notifLoginBody",
    "notifErrorTitle", "notifRetry", "notifUnread", "notifRead",
    // My interests
    "miTitle", "miChannels", "miTags", "miCustom", "miCreate", "miName", "miKeywords", "miEmpty", "miHint",
    "miLoginHint", "miNoChannels", "miNoTags", "miNameHint", "miKeywordsHint",
    // Passkeys: the security key's failures and PIN, and the delete confirmation
    "passkeyNoKey", "passkeyCancelled", "passkeyNotAllowed", "passkeyBadOptions", "passkeyKeyFailed",
    "passkeyForeignSite", "passkeyPinTitle", "passkeyPinHint", "passkeyPinWrong", "passkeyDeleteTitle",
    "passkeyDeleteBody",
    // Profile: clearing the cache failed
    "cacheClearFailed",
};

// Left out of the nine tables other than English and Chinese: the comment area speaks English there.
const QStringList kShownInEnglishByTheNine{"commentHint", "commentLogin", "commentsEmpty"};
// Only in those nine tables.
const QStringList kOnlyInTheNine{"search", "en"};

// Texts that may equal the English text. Keep it short and say why; "*" stands for every language.
struct SameAsEnglish {
    const char *language;
    const char *key;
    const char *reason;
};
const SameAsEnglish kSameAsEnglish[] = {
    {"*", "appName", "the product name, which several editions keep in its English form"},
    {"*", "xiaomiEngine", "the speech model's brand name"},
    {"fr", "catCulture", "French spells the word the same"},
    {"fr", "source", "French spells the word the same"},
    {"fr", "pause", "the usual French label of a player's pause button"},
    {"fr", "radioPause", "the usual French label of a player's pause button"},
    {"fr", "notifications", "French spells the word the same"},
    {"fr", "version", "French spells the word the same"},
    {"de", "desktop", "the loanword German uses for a desktop computer"},
    {"de", "tabs", "the loanword German browsers use for tabs"},
    {"de", "live", "the loanword German news uses for live coverage"},
    {"de", "catChina", "German spells the country's name the same"},
    {"de", "cache", "the loanword German uses for a cache"},
    {"de", "feedback", "the loanword German uses for feedback"},
    {"de", "version", "German spells the word the same"},
    {"de", "passkeyTitle", "the name German systems give to passkeys"},
    {"es", "catChina", "the country is called China in Spanish too"},
};

bool mayEqualEnglish(const QString &code, const QString &key) {
    return std::any_of(std::begin(kSameAsEnglish), std::end(kSameAsEnglish), [&](const SameAsEnglish &entry) {
        return (QLatin1String(entry.language) == QLatin1String("*") || QLatin1String(entry.language) == code) &&
               QLatin1String(entry.key) == key;
    });
}

bool isEnglishOrChinese(AppLanguage language) {
    return language == AppLanguage::English || language == AppLanguage::Chinese;
}

QStringList requiredKeys(AppLanguage language) {
    QStringList keys;
    for (const char *key : kAllKeys) {
        const QString name = QString::fromLatin1(key);
        const bool wanted = isEnglishOrChinese(language) ? !kOnlyInTheNine.contains(name)
                                                         : !kShownInEnglishByTheNine.contains(name);
        if (wanted) {
            keys.append(name);
        }
    }
    return keys;
}

QStringList placeholdersOf(const QString &text) {
    static const QRegularExpression placeholder(QStringLiteral("\\{\\w+\\}"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        found.append(it.next().captured());
    }
    found.sort();
    return found;
}

struct LoadedTable {
    bool present = false;
    TextTableRead read;
};

LoadedTable loadBuiltIn(AppLanguage language) {
    QFile file(builtInTablePath(language));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return {true, readTextTable(file.readAll())};
}

const TextTable &englishTexts() {
    static const TextTable english = loadBuiltIn(AppLanguage::English).read.texts;
    return english;
}

void addLanguageRows() {
    QTest::addColumn<QString>("code");
    for (AppLanguage language : AppLanguage::values()) {
        QTest::newRow(qPrintable(language.code())) << language.code();
    }
}

QString missingTableMessage(const QString &code) {
    return code + QStringLiteral(": no table; assets/l10n/") + code + QStringLiteral(".json is missing");
}

void verifyNoProblems(const QString &code, const QStringList &problems) {
    QVERIFY2(problems.isEmpty(), qPrintable(code + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))));
}

} // namespace

class TranslationTablesTest : public QObject {
    Q_OBJECT

private slots:
    void keyListIsTheWholeVocabulary() {
        QSet<QString> unique;
        for (const char *key : kAllKeys) {
            unique.insert(QString::fromLatin1(key));
        }
        QCOMPARE(unique.size(), int(std::size(kAllKeys)));
        QCOMPARE(unique.size(), 307);
        QCOMPARE(requiredKeys(AppLanguage::English).size(), 305);
        QCOMPARE(requiredKeys(AppLanguage::Russian).size(), 304);
    }

    // Exactly the keys the language shows in its own words, each with a non-empty text.
    void tableIsComplete_data() { addLanguageRows(); }
    void tableIsComplete() {
        QFETCH(QString, code);
        const AppLanguage language = AppLanguage::fromCode(QStringView(code));
        const LoadedTable table = loadBuiltIn(language);
        QVERIFY2(table.present, qPrintable(missingTableMessage(code)));

        QStringList problems;
        if (!table.read.error.isEmpty()) {
            problems.append(QStringLiteral("unreadable content: ") + table.read.error);
        }
        const QStringList required = requiredKeys(language);
        QStringList missing;
        for (const QString &key : required) {
            if (!table.read.texts.contains(key)) {
                missing.append(key);
            }
        }
        if (!missing.isEmpty()) {
            problems.append(QStringLiteral("missing keys: ") + missing.join(QStringLiteral(", ")));
        }
        QStringList unexpected;
        for (auto it = table.read.texts.cbegin(); it != table.read.texts.cend(); ++it) {
            if (!required.contains(it.key())) {
                unexpected.append(it.key());
            }
        }
        if (!unexpected.isEmpty()) {
            unexpected.sort();
            problems.append(QStringLiteral("keys that do not belong in this table: ") +
                            unexpected.join(QStringLiteral(", ")));
        }
        if (!isEnglishOrChinese(language) && table.read.texts.contains(QStringLiteral("en")) &&
            table.read.texts.value(QStringLiteral("en")) != QStringLiteral("English")) {
            problems.append(QStringLiteral("\"en\" must read English, literally"));
        }
        verifyNoProblems(code, problems);
    }

    // A translation keeps exactly the placeholders of the English text.
    void placeholdersMatchEnglish_data() { addLanguageRows(); }
    void placeholdersMatchEnglish() {
        QFETCH(QString, code);
        const LoadedTable table = loadBuiltIn(AppLanguage::fromCode(QStringView(code)));
        if (!table.present) {
            QSKIP(qPrintable(missingTableMessage(code)));
        }
        QStringList problems;
        for (auto it = table.read.texts.cbegin(); it != table.read.texts.cend(); ++it) {
            const auto english = englishTexts().constFind(it.key());
            if (english == englishTexts().cend()) {
                continue;
            }
            const QStringList expected = placeholdersOf(*english);
            const QStringList actual = placeholdersOf(it.value());
            if (actual != expected) {
                problems.append(QStringLiteral("%1 has placeholders [%2], the English text [%3]")
                                    .arg(it.key(), actual.join(u' '), expected.join(u' ')));
            }
        }
        verifyNoProblems(code, problems);
    }

    // A translated table says everything in its own words, apart from the few texts listed in
    // kSameAsEnglish.
    void textsAreTranslated_data() {
        QTest::addColumn<QString>("code");
        for (AppLanguage language : AppLanguage::values()) {
            if (language != AppLanguage::English) {
                QTest::newRow(qPrintable(language.code())) << language.code();
            }
        }
    }
    void textsAreTranslated() {
        QFETCH(QString, code);
        const LoadedTable table = loadBuiltIn(AppLanguage::fromCode(QStringView(code)));
        if (!table.present) {
            QSKIP(qPrintable(missingTableMessage(code)));
        }
        QStringList problems;
        for (auto it = table.read.texts.cbegin(); it != table.read.texts.cend(); ++it) {
            if (englishTexts().value(it.key()) == it.value() && !mayEqualEnglish(code, it.key())) {
                problems.append(QStringLiteral("%1 repeats the English text \"%2\"").arg(it.key(), it.value()));
            }
        }
        problems.sort();
        verifyNoProblems(code, problems);
    }

    void everyTableFileIsALanguage() {
        QStringList expected;
        for (AppLanguage language : AppLanguage::values()) {
            expected.append(QFileInfo(builtInTablePath(language)).fileName());
        }
        for (const QString &file : QDir(QStringLiteral(":/l10n")).entryList(QDir::Files)) {
            QVERIFY2(expected.contains(file), qPrintable(file + QStringLiteral(" is not named after a language code")));
        }
    }

    void readTextTableReportsUnusableContent_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("texts");
        QTest::addColumn<bool>("error");
        QTest::newRow("sound") << QByteArray(R"({"a": "A", "b": "B {n}"})") << 2 << false;
        QTest::newRow("not JSON") << QByteArray(R"({"a": "A",)") << 0 << true;
        QTest::newRow("not an object") << QByteArray(R"(["a", "A"])") << 0 << true;
        QTest::newRow("nested group") << QByteArray(R"({"a": "A", "nav": {"home": "Home"}})") << 1 << true;
        QTest::newRow("number and empty text") << QByteArray(R"({"a": "A", "b": 3, "c": ""})") << 1 << true;
    }
    void readTextTableReportsUnusableContent() {
        QFETCH(QByteArray, json);
        QFETCH(int, texts);
        QFETCH(bool, error);
        const TextTableRead read = readTextTable(json);
        QCOMPARE(read.texts.size(), texts);
        QCOMPARE(!read.error.isEmpty(), error);
    }
};

QTEST_GUILESS_MAIN(TranslationTablesTest)
#include "translation_tables_test.moc"
