#pragma once

#include "core/data/content_repository.h"
#include "core/data/local_store.h"
#include "core/l10n/l10n.h"
#include "core/models/history_entry.h"
#include "core/models/news.h"
#include "core/services/content_api.h"
#include "core/services/offline_cache.h"
#include "core/services/translation_api.h"
#include "core/state/account_sync.h"
#include "core/state/online_radio_controller.h"
#include "core/state/interests_inbox.h"
#include "core/services/tts_api.h"
#include "core/state/read_aloud_controller.h"
#include "core/state/read_aloud_settings.h"
#include "core/theme/theme_mode.h"
#include "platform/platform.h"

#include <QObject>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvane {

// Where the back-end clients connect: the build's address unless a test points them elsewhere.
struct ServiceSettings {
    QString baseAddress;
    std::chrono::milliseconds contentTimeout = ContentApiClient::defaultTimeout;
    // Sent as X-Client-Key to the translation and speech services when not blank.
    QString clientKey;
    std::chrono::milliseconds translationTimeout = TranslationApiClient::defaultTimeout;
    std::chrono::milliseconds authTimeout = AuthApiClient::defaultTimeout;

    static ServiceSettings fromBuild();
};

// The one application-wide state: the stories, the reader's settings and library, navigation and reader
// tabs. Screens read its getters and change it only through its operations; every change ends with one
// changed() signal, after which the screens that show it repaint.
class AppState final : public QObject {
    Q_OBJECT

public:
    static constexpr int historyLimit = 80;
    static constexpr int recentSearchLimit = 8;
    static constexpr int todayNewsLimit = 12;

    // The only way to get the state: opens the preferences, builds the state over the demo stories, restores
    // the session and starts the first content load without waiting for it. Equal to open() followed by
    // startUp().
    static QCoro::Task<std::unique_ptr<AppState>> load(platform::Platform platform,
                                                       ServiceSettings services = ServiceSettings::fromBuild());
    // The two halves of load(), for the program's start: the window can show the state as soon as it is
    // open, while the session is read from the keychain (which may take a while, or wait for the user to
    // unlock it) and the first loads start.
    static QCoro::Task<std::unique_ptr<AppState>> open(platform::Platform platform,
                                                       ServiceSettings services = ServiceSettings::fromBuild());
    QCoro::Task<> startUp();

    // --- Fields ---
    LocalStore &store() { return _store; }
    const ContentRepository &repository() const { return _repository; }
    ContentApiClient &contentApi() { return *_contentApi; }
    TranslationApiClient &translationApi() { return *_translationApi; }
    const platform::Platform &platform() const { return _platform; }

    bool contentLoading() const { return _contentLoading; }
    bool contentLive() const { return _contentLive; }
    AppLanguage language() const { return _language; }
    ThemeMode themeMode() const { return _themeMode; }
    double textScale() const { return _textScale; }
    bool onboarded() const { return _onboarded; }
    bool notificationsEnabled() const { return _notificationsEnabled; }
    bool offlineMode() const { return _offlineMode; }
    const QStringList &bookmarkIds() const { return _bookmarkIds; } // insertion-ordered, no repeats
    const QList<HistoryEntry> &history() const { return _history; } // newest first
    const QStringList &recentSearches() const { return _recentSearches; }
    int section() const { return _section; }
    NewsCategory category() const { return _category; }
    bool mostRead() const { return _mostRead; }
    const QString &query() const { return _query; }
    const std::optional<QString> &activeArticleId() const { return _activeArticleId; }
    const QStringList &openTabIds() const { return _openTabIds; }
    bool libraryManageMode() const { return _libraryManageMode; }

    // The interface texts in the current language.
    L10n l10n() const { return L10n(_language, _platform.clock); }

    // --- Content and language ---
    QCoro::Task<> refreshContent(bool initial = false);
    void setLanguage(AppLanguage language);

    // --- Navigation and reader tabs ---
    void setSection(int section);
    void goHome();
    void selectCategory(NewsCategory category);
    void setMostRead(bool mostRead);
    void openArticle(const NewsArticle &story, bool newTab = false);
    void activateTab(const QString &articleId);
    void closeTab(const QString &articleId);

    // --- History, bookmarks, manage mode ---
    void recordHistory(const QString &articleId);
    void removeHistoryEntry(const QString &articleId);
    void clearHistory();
    bool isBookmarked(const QString &articleId) const { return _bookmarkIds.contains(articleId); }
    void toggleBookmark(const QString &articleId);
    void removeBookmark(const QString &articleId);
    void toggleLibraryManageMode();

    // --- Search ---
    void setQuery(const QString &text);
    void commitSearch(const QString &text);
    void removeSearch(const QString &text);
    void clearSearchHistory();

    // --- Settings ---
    void setThemeMode(ThemeMode mode);
    void setTextScale(double scale);
    void setNotifications(bool enabled);
    void setOfflineMode(bool enabled);
    QCoro::Task<> completeOnboarding();
    QCoro::Task<> replayOnboarding();
    // Clears the picture cache (through the clearer the interface registers), the speech audio cache and
    // the recent searches.
    QCoro::Task<> clearCache();
    void setImageCacheClearer(std::function<void()> clearer) { _imageCacheClearer = std::move(clearer); }
    // --- Cache size: what clearCache removes, in bytes (the pictures the interface holds, through the
    // meter it registers, and the speech audio files, counted off the event loop) ---
    QCoro::Task<qint64> measureCache();
    void setImageCacheMeter(std::function<qint64()> meter) { _imageCacheMeter = std::move(meter); }

    // --- Getters and queries, computed on every call ---
    QList<NewsArticle> headlines() const;
    int totalStories() const;
    QList<NewsArticle> feed() const;
    QList<NewsArticle> featured() const;
    QList<NewsArticle> trending() const;
    QStringList hotSearches() const;
    QList<NewsArticle> searchResults() const;
    QList<NewsArticle> relatedFor(const NewsArticle &story) const;
    QList<NewsArticle> channelFeed(NewsCategory category) const;
    const QStringList &bookmarks() const { return _bookmarkIds; }
    QList<NewsArticle> bookmarkedArticles() const;
    QList<NewsArticle> openTabs() const;
    std::optional<NewsArticle> activeArticle() const;
    QList<ArticleHistory> historyItems() const;
    QList<NewsArticle> todayNews() const;

    // --- Offline copies (app_state_offline.cpp) ---
    const QList<OfflineArticle> &offlineArticles() const { return _offlineArticles; } // as last loaded or saved
    QCoro::Task<> refreshOfflineArticles();
    // Whether a copy of the story in the current language is kept.
    bool isOffline(const QString &articleId) const;
    // A copy of the story's text in `language`, saved now (UTC).
    OfflineArticle buildOfflineArticle(const NewsArticle &story, AppLanguage language) const;
    QCoro::Task<> cacheOfflineArticle(OfflineArticle copy);
    // Keeps a copy of the story in the current language (the reading view, as a story opens).
    QCoro::Task<> cacheCurrentArticle(NewsArticle story);
    // Removes the copy with that id in `language` (the copy's own; none: the current language).
    QCoro::Task<> removeOfflineArticle(QString articleId, std::optional<QString> language = std::nullopt);
    QCoro::Task<> clearOfflineArticles();
    // --- Account, synchronisation and push messages (core/state/account_sync) ---
    // Signed in for the screens: a profile is held. The operations themselves test the token.
    AuthApiClient &authApi() { return _account->authApi(); }
    SecureTokenStore &tokenStore() { return _account->tokenStore(); }
    PushService &pushService() { return _account->pushService(); }
    void setPasskeys(std::unique_ptr<PasskeyCeremony> passkeys) { _account->setPasskeys(std::move(passkeys)); }
    const std::optional<QString> &token() const { return _account->token(); }
    const std::optional<AccountProfile> &profile() const { return _account->profile(); }
    bool signedIn() const { return _account->profile().has_value(); }
    const std::optional<PushEvent> &pushEvent() const { return _account->pushEvent(); }
    int pushEventCount() const { return _account->pushEventCount(); }
    bool syncRunning() const { return _account->syncRunning(); }
    bool syncRequested() const { return _account->syncRequested(); }
    QCoro::Task<> signIn(QString account, QString password);
    QCoro::Task<> registerAccount(QString email, QString password, QString displayName);
    QCoro::Task<> signInWithEmailCode(QString email, QString code);
    QCoro::Task<> signInWithPhoneCode(QString phone, QString code);
    QCoro::Task<> signInWithPasskey(QString email);
    QCoro::Task<> completeMfa(QString challengeToken, QString code);
    QCoro::Task<> requestPasswordReset(QString account);
    QCoro::Task<> requestEmailCode(QString email);
    QCoro::Task<> requestPhoneCode(QString phone);
    QCoro::Task<> refreshAccount();
    QCoro::Task<> signOut();
    QCoro::Task<MfaSetup> beginMfaSetup();
    QCoro::Task<> confirmMfa(QString code);
    QCoro::Task<> disableMfa(QString code);
    QCoro::Task<QList<PasskeyInfo>> listPasskeys();
    QCoro::Task<> addPasskey();
    QCoro::Task<> deletePasskey(qint64 id);
    QCoro::Task<> postArticleComment(QString articleId, QString text);
    QCoro::Task<> initializePush();
    void clearPushEvent();
    // --- Read-aloud: the speech client, the controller and the reader's voice settings (read_aloud_settings) ---
    TtsApiClient &ttsApi() { return *_ttsApi; }
    ReadAloudController &readAloud() { return *_readAloud; }
    const std::optional<TtsCatalog> &ttsCatalog() const { return _readAloudSettings->ttsCatalog(); }
    bool ttsCatalogLoading() const { return _readAloudSettings->ttsCatalogLoading(); }
    const std::optional<QString> &ttsCatalogError() const { return _readAloudSettings->ttsCatalogError(); }
    const QMap<QString, QString> &voiceSelections() const { return _readAloudSettings->voiceSelections(); }
    const QMap<QString, QString> &dialectSelections() const { return _readAloudSettings->dialectSelections(); }
    double speechRate() const { return _readAloudSettings->speechRate(); }
    QCoro::Task<> refreshTtsCatalog() { return _readAloudSettings->refreshTtsCatalog(); }
    std::optional<TtsLanguage> currentTtsLanguage() const { return _readAloudSettings->currentTtsLanguage(); }
    QString currentVoiceKey() const { return _readAloudSettings->currentVoiceKey(); }
    std::optional<QString> currentDialectKey() const { return _readAloudSettings->currentDialectKey(); }
    std::optional<TtsVoice> currentTtsVoice() const { return _readAloudSettings->currentTtsVoice(); }
    std::optional<TtsDialect> currentTtsDialect() const { return _readAloudSettings->currentTtsDialect(); }
    void selectTtsVoice(const QString &id) { _readAloudSettings->selectTtsVoice(id); }
    void selectTtsDialect(const QString &id) { _readAloudSettings->selectTtsDialect(id); }
    void setSpeechRate(double rate) { _readAloudSettings->setSpeechRate(rate); }

    // --- Interests and the notification inbox (core/state/interests_inbox) ---
    InterestsApiClient &interestsApi() { return _interestsInbox->interestsApi(); }
    NotificationsApiClient &notificationsApi() { return _interestsInbox->notificationsApi(); }
    const InterestsSnapshot &interests() const { return _interestsInbox->interests(); }
    bool interestsLoading() const { return _interestsInbox->interestsLoading(); }
    const std::optional<QString> &interestsError() const { return _interestsInbox->interestsError(); }
    const QList<AppNotification> &notifications() const { return _interestsInbox->notifications(); }
    int unreadCount() const { return _interestsInbox->unreadCount(); }
    bool notificationsLoading() const { return _interestsInbox->notificationsLoading(); }
    const std::optional<QString> &notificationsError() const { return _interestsInbox->notificationsError(); }
    QCoro::Task<> refreshInterests() { return _interestsInbox->refreshInterests(); }
    QCoro::Task<bool> createCustomTag(QString name, QStringList keywords) {
        return _interestsInbox->createCustomTag(std::move(name), std::move(keywords));
    }
    QCoro::Task<bool> deleteCustomTag(QString slug) { return _interestsInbox->deleteCustomTag(std::move(slug)); }
    QCoro::Task<bool> toggleTagFollow(QString slug) { return _interestsInbox->toggleTagFollow(std::move(slug)); }
    QCoro::Task<bool> toggleChannelFollow(QString slug) { return _interestsInbox->toggleChannelFollow(std::move(slug)); }
    QCoro::Task<> refreshNotifications() { return _interestsInbox->refreshNotifications(); }
    QCoro::Task<> markNotificationRead(qint64 id) { return _interestsInbox->markNotificationRead(id); }
    QCoro::Task<> markAllNotificationsRead() { return _interestsInbox->markAllNotificationsRead(); }

private:
    friend class InterestsInbox;
    std::unique_ptr<InterestsInbox> _interestsInbox;

signals:
    void changed();

private:
    AppState(LocalStore store, ContentRepository repository, platform::Platform platform, ServiceSettings services);

    void _notify() { emit changed(); }
    QDateTime _now() const { return _platform.clock->now(); }
    bool _hasStoriesIn(const ContentRepository &repository, AppLanguage language) const;
    void _useDemoStories();

    LocalStore _store;
    ContentRepository _repository;
    platform::Platform _platform;
    std::unique_ptr<ContentApiClient> _contentApi;
    std::unique_ptr<TranslationApiClient> _translationApi;
    std::function<void()> _imageCacheClearer;
    std::function<qint64()> _imageCacheMeter;
    // Account and synchronisation: reads and writes the library fields above, notifies through _notify.
    friend class AccountSync;
    std::unique_ptr<AccountSync> _account;

    bool _contentLoading = false;
    bool _contentLive = false;
    AppLanguage _language;
    ThemeMode _themeMode = ThemeMode::System;
    double _textScale = 1.0;
    bool _onboarded = false;
    bool _notificationsEnabled = true;
    bool _offlineMode = false;
    QStringList _bookmarkIds;
    QList<HistoryEntry> _history;
    QStringList _recentSearches;
    int _section = 0;
    NewsCategory _category = NewsCategory::Top;
    bool _mostRead = false;
    QString _query;
    std::optional<QString> _activeArticleId;
    QStringList _openTabIds;
    bool _libraryManageMode = false;

    // Offline copies
    OfflineCache _offlineCache{_store.preferences()};
    QList<OfflineArticle> _offlineArticles;
    // Read-aloud (declared last: the settings and the controller go before the client they use).
    std::unique_ptr<TtsApiClient> _ttsApi;
    std::unique_ptr<ReadAloudController> _readAloud;
    std::unique_ptr<ReadAloudSettings> _readAloudSettings;

    // --- Online radio over background music (app_state_radio.cpp) ---
public:
    // Reads todayNews in the interface language; its changes and its music's are the state's changes.
    OnlineRadioController &radio() { return *_radio; }
    const OnlineRadioController &radio() const { return *_radio; }
    // The radio was running when the language changed: the next content load to end starts it again.
    bool radioRestartPending() const { return _radioRestartPending; }

private:
    void _makeRadio();
    void _stopRadioForLanguageChange();
    QCoro::Task<> _restartRadioIfPending();
    // Declared after the read-aloud controller it drives, so it goes first.
    std::unique_ptr<OnlineRadioController> _radio;
    bool _radioRestartPending = false;
};

} // namespace quorvane
