/*
 * Builds the application state from the stored preferences, runs its start-up, and handles content
 * loading, settings and the caches. open() creates the state over the demo stories; startUp()
 * restores the session and then starts the loads without waiting. refreshContent replaces the
 * repository when stories arrive, and setLanguage relies on it to bring those of the new language.
 * Setters change memory first, leave saving to a detached task and notify the screens.
 */
#include "core/state/app_state.h"

#include "core/async/detach.h"
#include "core/data/demo_articles.h"
#include "core/services/api_config.h"

namespace quorvane {

ServiceSettings ServiceSettings::fromBuild() {
    // QStringLiteral needs QUORVANE_CLIENT_KEY to be a string literal at build time. The time-outs
    // keep the defaults of the struct.
    return ServiceSettings{.baseAddress = ApiConfig::resolve(), .clientKey = QStringLiteral(QUORVANE_CLIENT_KEY)};
}

QCoro::Task<std::unique_ptr<AppState>> AppState::load(platform::Platform platform, ServiceSettings services) {
    std::unique_ptr<AppState> state = co_await open(std::move(platform), std::move(services));
    co_await state->startUp();
    co_return state;
}

QCoro::Task<std::unique_ptr<AppState>> AppState::open(platform::Platform platform, ServiceSettings services) {
    // The store is opened from platform before the platform is moved into the state below.
    LocalStore store = co_await LocalStore::open(*platform.folders, platform.clock);
    ContentRepository repository(demoArticles());
    // The constructor is private, so std::make_unique could not call it.
    co_return std::unique_ptr<AppState>(
        new AppState(std::move(store), std::move(repository), std::move(platform), std::move(services)));
}

QCoro::Task<> AppState::startUp() {
    // Awaited, so a stored token is known before push messages are set up; the three tasks below
    // run on their own and do not delay the caller.
    co_await _account->restoreSession(); // starts the first account refresh when a token is known
    detach(refreshOfflineArticles(), QStringLiteral("Loading the offline copies"));
    detach(refreshContent(true), QStringLiteral("The first content load"));
    detach(initializePush(), QStringLiteral("Setting up push messages"));
}

// The stored settings are read before the parts below are built, since those receive this object,
// its store or its getters. platform has been moved from by then, so the body uses _platform.
AppState::AppState(LocalStore store, ContentRepository repository, platform::Platform platform,
                   ServiceSettings services)
    : _store(std::move(store)), _repository(std::move(repository)), _platform(std::move(platform)) {
    _language = _store.readLanguage();
    _themeMode = _store.readTheme();
    _textScale = _store.readTextScale();
    _onboarded = _store.readOnboarded();
    _notificationsEnabled = _store.readNotifications();
    _offlineMode = _store.readOffline();
    _bookmarkIds = _store.readBookmarks();
    _history = _store.readHistory();
    _recentSearches = _store.readSearches();

    _contentApi = std::make_unique<ContentApiClient>(services.baseAddress, services.contentTimeout,
                                                     _platform.newHttpClient(), _platform.clock);
    _account = std::make_unique<AccountSync>(*this, services.baseAddress, services.authTimeout, _platform);
    _interestsInbox = std::make_unique<InterestsInbox>(*this, services.baseAddress, InterestsApiClient::defaultTimeout,
                                                       NotificationsApiClient::defaultTimeout, _platform);
    _translationApi = std::make_unique<TranslationApiClient>(services.baseAddress, services.clientKey,
                                                             services.translationTimeout, _platform.newHttpClient());

    // Read-aloud: the controller starts configured with the stored voice, dialect and rate.
    _ttsApi = std::make_unique<TtsApiClient>(services.baseAddress, services.clientKey, _platform.newHttpClient());
    _readAloud = std::make_unique<ReadAloudController>(*_ttsApi, _platform.newAudioPlayer, _platform.folders);
    // Built after the client and the controller because it keeps working with both. The language
    // is passed as a function, so a later setLanguage() is seen without building the settings
    // anew.
    _readAloudSettings = std::make_unique<ReadAloudSettings>(
        _store, *_ttsApi, *_readAloud, [this] { return _language; }, [this] { _notify(); });
    _makeRadio();
}

bool AppState::_hasStoriesIn(const ContentRepository &repository, AppLanguage language) const {
    return !repository.forLanguage(language).isEmpty();
}

void AppState::_useDemoStories() { _repository = ContentRepository(demoArticles()); }

// Loads the stories of the current language, going round again while the language changes under
// it. The stories held stay in use until an answer has been judged.
QCoro::Task<> AppState::refreshContent(bool initial) {
    // A call while a load runs adds nothing: the running load notices a language change when it ends.
    if (_contentLoading) {
        co_return;
    }
    _contentLoading = true;
    _notify();

    for (;;) {
        // Remembered to recognise a stale answer: if the reader switches from one language to
        // another during the fetch, the first answer is dropped and the loop fetches the second,
        // with _contentLoading still set.
        const AppLanguage language = _language;
        std::optional<QList<NewsArticle>> stories;
        try {
            stories = co_await _contentApi->fetchFeed(language);
        } catch (...) {
            // A failed load is not reported: it only decides between the stories held and the demo stories.
        }
        if (_language != language) {
            // The reader picked another language meanwhile: this answer is stale, load that language's.
            continue;
        }
        // No value means the load failed; an empty list means it worked but brought no stories.
        // Only a non-empty list replaces the repository.
        if (stories && !stories->isEmpty()) {
            _repository = ContentRepository(std::move(*stories));
            _contentLive = true;
        } else {
            if (!stories) {
                _contentLive = false;
            }
            // The demo stories step in on the first load or when the held ones include none in
            // this language. A later failed load with suitable stories keeps them and only turns
            // _contentLive off.
            if (initial || !_hasStoriesIn(_repository, _language)) {
                _useDemoStories();
                _contentLive = false;
            }
        }
        break;
    }

    _contentLoading = false;
    _notify();
    // Comes after the repository is settled, so a radio stopped by a language change restarts with
    // the stories now held.
    co_await _restartRadioIfPending();
}

void AppState::setLanguage(AppLanguage language) {
    if (language == _language) {
        return;
    }
    // Set before the steps below, because readable() and the reloads look at _language.
    _language = language;
    _stopRadioForLanguageChange();
    _readAloud->stop();

    auto readable = [this](const QString &id) {
        const auto story = _repository.byId(id);
        return story && story->availableIn(_language);
    };
    // Tabs whose story is gone or has no version in the new language are closed, and the active
    // article is reset on the same test.
    _openTabIds.removeIf([&](const QString &id) { return !readable(id); });
    if (_activeArticleId && !readable(*_activeArticleId)) {
        _activeArticleId.reset();
    }
    detach(_store.writeLanguage(language), QStringLiteral("Saving the language"));
    _readAloudSettings->_syncReadAloud();
    _notify();
    detach(refreshOfflineArticles(), QStringLiteral("Loading the offline copies"));
    // If a load is already running this returns at once, and that load notices the new language
    // when its answer comes.
    detach(refreshContent(false), QStringLiteral("Loading the stories of the new language"));
}

void AppState::setThemeMode(ThemeMode mode) {
    _themeMode = mode;
    detach(_store.writeTheme(mode), QStringLiteral("Saving the theme"));
    _notify();
}

void AppState::setTextScale(double scale) {
    // Kept and saved as given; no range is applied here.
    _textScale = scale;
    detach(_store.writeTextScale(scale), QStringLiteral("Saving the text size"));
    _notify();
}

void AppState::setNotifications(bool enabled) {
    _notificationsEnabled = enabled;
    detach(_store.writeNotifications(enabled), QStringLiteral("Saving the notifications switch"));
    _notify();
}

void AppState::setOfflineMode(bool enabled) {
    _offlineMode = enabled;
    detach(_store.writeOffline(enabled), QStringLiteral("Saving the offline switch"));
    _notify();
}

QCoro::Task<> AppState::completeOnboarding() {
    _onboarded = true;
    // Notified before the write, so the screens move on without waiting for the disk.
    _notify();
    co_await _store.writeOnboarded(); // a failure leaves the in-memory flag set
}

QCoro::Task<> AppState::replayOnboarding() {
    _onboarded = false;
    _notify();
    co_await _store.resetOnboarding();
}

// Clears pictures, speech audio and recent searches in turn. The searches are emptied in memory
// and the screens notified even when the disk write fails; the exception comes last to report
// that.
QCoro::Task<> AppState::clearCache() {
    if (_imageCacheClearer) {
        _imageCacheClearer();
    }
    co_await _readAloud->clearAudioCache();
    _recentSearches = QStringList();
    const bool written = co_await _store.writeSearches(_recentSearches);
    _notify();
    if (!written) {
        throw std::runtime_error("The recent searches could not be cleared on disk");
    }
}

QCoro::Task<qint64> AppState::measureCache() {
    // Without a registered meter the pictures count as 0. The recent searches are not part of the
    // sum.
    const qint64 pictures = _imageCacheMeter ? _imageCacheMeter() : 0;
    const qint64 audio = co_await _readAloud->measureAudioCache();
    co_return pictures + audio;
}

} // namespace quorvane
