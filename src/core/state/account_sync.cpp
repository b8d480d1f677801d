/*
 * Holds the account session and keeps the reader's bookmarks and history in step with it. The
 * sign-in variants end in _applySession, which stores the token and profile, then hands the
 * account's library to _mergeRemote; refreshAccount reaches the same merge with a fresh answer for
 * the held token. The merge writes the combined lists into AppState and its store, then _pushSync
 * uploads them. Since the token can change whenever a coroutine is suspended, the longer
 * operations work with a copy of it and compare that with the current one before acting on the
 * session.
 */
#include "core/state/account_sync.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"

#include <QHash>

#include <algorithm>

namespace quorvane {

namespace {

// These texts become messages of AuthExceptions raised here with status 0, so they carry no HTTP
// status.
const QString kSignInFirst = QStringLiteral("请先登录");
const QString kSignInToComment = QStringLiteral("请先登录后评论");
const QString kCommentFailed = QStringLiteral("评论发送失败");

// An insertion-ordered map id → read time: a later entry of an id overwrites its time in the first place.
class HistoryMap {
public:
    // Puts of a, b and a again leave two entries: the second a, then b. The stored positions stay
    // valid because entries are neither removed nor reordered inside the map.
    void put(const HistoryEntry &entry) {
        const auto known = _positions.constFind(entry.id());
        if (known == _positions.constEnd()) {
            _positions.insert(entry.id(), _entries.size());
            _entries.append(entry);
        } else {
            _entries[*known] = entry;
        }
    }
    // The pointer leads into _entries and holds only until the next put(), whose append may move
    // the list's storage.
    const HistoryEntry *find(const QString &id) const {
        const auto known = _positions.constFind(id);
        return known == _positions.constEnd() ? nullptr : &_entries[*known];
    }
    const QList<HistoryEntry> &entries() const { return _entries; }

private:
    QHash<QString, qsizetype> _positions;
    QList<HistoryEntry> _entries;
};

} // namespace

// Only the reference to the state is kept and nothing is read through it, because AppState builds
// this object while its own constructor is still running.
AccountSync::AccountSync(AppState &state, QString baseAddress, std::chrono::milliseconds timeout,
                         const platform::Platform &platform)
    : _state(state), _authApi(std::move(baseAddress), timeout, platform.newHttpClient(), platform.clock),
      _tokenStore(platform.secureStore) {}

// Returns a copy, so an operation goes on with the token it began with even if a sign-out clears
// _token while it waits. Called inside a coroutine, the exception reaches whoever awaits that
// task.
QString AccountSync::_requireToken(const QString &refusal) const {
    if (!_token) {
        throw AuthException(refusal, 0);
    }
    return *_token;
}

// _passkeys is null until setPasskeys() supplies a ceremony.
PasskeyCeremony &AccountSync::_ceremony() const {
    if (!_passkeys) {
        throw std::runtime_error("Passkeys are not available in this build");
    }
    return *_passkeys;
}

QCoro::Task<> AccountSync::restoreSession() {
    _token = co_await _tokenStore.read();
    if (!_token) {
        const std::optional<QString> legacy = _state._store.readAuthToken();
        if (legacy && !legacy->isEmpty()) {
            // Written to the keychain before the plain copy is cleared, so a stop between the two
            // steps leaves the plain copy in place.
            co_await _tokenStore.write(*legacy); // kept for this run even when the keychain refuses it
            co_await _state._store.clearAuthToken();
            _token = *legacy;
        }
    }
    if (_token) {
        // Not awaited, so start-up does not depend on the network. Until the answer brings a
        // profile, _canUpload() is false and uploads are skipped although a token is held.
        detach(refreshAccount(), QStringLiteral("Refreshing the account"));
    }
}

// --- Sign-in family ---

QCoro::Task<> AccountSync::signIn(QString account, QString password) {
    // The inner call is awaited first: if the login throws, _applySession never starts and the
    // present session stays untouched. The password goes out as typed; only the account name is
    // trimmed.
    co_await _applySession(co_await _authApi.login(account.trimmed(), password));
}

QCoro::Task<> AccountSync::registerAccount(QString email, QString password, QString displayName) {
    // The client takes the display name before the password, the reverse of this method's
    // parameters. All are strings, so a swap would still compile.
    co_await _applySession(co_await _authApi.registerAccount(email.trimmed(), displayName.trimmed(), password));
}

QCoro::Task<> AccountSync::signInWithEmailCode(QString email, QString code) {
    co_await _applySession(co_await _authApi.loginWithEmailCode(email.trimmed(), code.trimmed()));
}

QCoro::Task<> AccountSync::signInWithPhoneCode(QString phone, QString code) {
    co_await _applySession(co_await _authApi.loginWithPhoneCode(phone.trimmed(), code.trimmed()));
}

QCoro::Task<> AccountSync::signInWithPasskey(QString email) {
    // Fetched first, so a build without passkeys fails before a request is made.
    PasskeyCeremony &ceremony = _ceremony();
    co_await _applySession(co_await ceremony.login(email.trimmed()));
}

QCoro::Task<> AccountSync::completeMfa(QString challengeToken, QString code) {
    // The challenge token is passed on unchanged; only the typed code is trimmed.
    co_await _applySession(co_await _authApi.verifyMfa(challengeToken, code.trimmed()));
}

QCoro::Task<> AccountSync::requestPasswordReset(QString account) {
    co_await _authApi.requestPasswordReset(account.trimmed());
}

QCoro::Task<> AccountSync::requestEmailCode(QString email) { co_await _authApi.requestEmailCode(email.trimmed()); }

QCoro::Task<> AccountSync::requestPhoneCode(QString phone) { co_await _authApi.requestPhoneCode(phone.trimmed()); }

// --- Session ---

QCoro::Task<> AccountSync::_applySession(AuthSession session) {
    _token = session.token;
    co_await _tokenStore.write(session.token); // a refusal keeps the session for this run only
    _profile = session.profile;
    co_await _mergeRemote(std::move(session.library));
    // A push token that arrived while signed out was not sent, as _registerPushToken returns early
    // without a session; it is registered now.
    if (const std::optional<QString> pushToken = _pushService.pushToken()) {
        co_await _registerPushToken(*pushToken, QStringLiteral("desktop"), QStringLiteral("fcm"));
    }
}

QCoro::Task<> AccountSync::refreshAccount() {
    if (!_token) {
        co_return;
    }
    _state._notify();
    const QString asked = *_token;
    std::optional<AuthSession> answer;
    // The rejection is only noted in the handler, because C++ does not allow co_await inside a
    // catch block and the clean-up has to wait for the stores.
    bool rejected = false;
    try {
        answer = co_await _authApi.me(asked);
    } catch (const AuthException &e) {
        // Only 401 ends the session; a 500, for example, leaves token and profile as they were.
        rejected = e.statusCode() == 401;
    } catch (...) {
        // Time-outs, connection errors and other refusals keep the session as it is.
    }
    // Only an answer about the session still held counts: after a sign-out or another sign-in it is stale.
    if (_token == asked) {
        if (answer) {
            _profile = answer->profile;
            co_await _mergeRemote(std::move(answer->library));
        } else if (rejected) {
            // Cleared in memory before the first wait, so an upload that starts during the removal
            // already finds no session.
            _token.reset();
            _profile.reset();
            co_await _tokenStore.remove();
            co_await _state._store.clearAuthToken();
        }
    }
    _state._notify();
}

// Signs out locally first and tells the server last, so the screens change without waiting for the
// network. The exchange empties _token while keeping the old value for the logout call. Bookmarks
// and history stay on the device.
QCoro::Task<> AccountSync::signOut() {
    const std::optional<QString> remembered = std::exchange(_token, std::nullopt);
    _profile.reset();
    co_await _tokenStore.remove();
    co_await _state._store.clearAuthToken();
    _state._notify();
    if (remembered) {
        try {
            co_await _authApi.logout(*remembered);
        } catch (...) {
            // The server-side sign-out is best effort.
        }
    }
}

// Joins both libraries. Bookmarks are a union with the local order first: local a, b and remote b,
// c give a, b, c.
QCoro::Task<> AccountSync::_mergeRemote(SyncLibrary library) {
    QStringList bookmarks = _state._bookmarkIds;
    for (const QString &id : library.bookmarks) {
        if (!bookmarks.contains(id)) {
            bookmarks.append(id);
        }
    }

    // Local entries the account lists as deleted are left out; what it sends in its own history is
    // still added below.
    HistoryMap merged;
    for (const HistoryEntry &entry : _state._history) {
        if (!library.deletedHistory.contains(entry.id())) {
            merged.put(entry);
        }
    }
    for (const HistoryEntry &entry : library.history) {
        const HistoryEntry *held = merged.find(entry.id());
        // Only a strictly later remote time replaces the held entry: held 10:00 against remote
        // 10:00 keeps the local one, remote 10:05 wins.
        if (!held || microsecondsSinceEpoch(*held) < microsecondsSinceEpoch(entry)) {
            merged.put(entry);
        }
    }
    QList<HistoryEntry> history = merged.entries();
    std::stable_sort(history.begin(), history.end(), [](const HistoryEntry &a, const HistoryEntry &b) {
        return microsecondsSinceEpoch(a) > microsecondsSinceEpoch(b);
    });
    // Cut after sorting, so the oldest go: 85 merged entries lose the last 5.
    if (history.size() > AppState::historyLimit) {
        history.resize(AppState::historyLimit);
    }

    // Nothing is awaited between reading these lists and storing them back. A wait in between
    // could overwrite a bookmark or read made meanwhile.
    _state._bookmarkIds = bookmarks;
    _state._history = history;
    co_await _state._store.writeBookmarks(bookmarks);
    co_await _state._store.writeHistory(history);
    co_await _pushSync();
    _state._notify();
}

// Runs one upload at a time. A call during a running upload only leaves a request and returns, so
// its completion does not mean the lists have been sent.
QCoro::Task<> AccountSync::_pushSync() {
    if (!_canUpload()) {
        co_return;
    }
    if (_syncRunning) {
        _syncRequested = true; // the running upload goes round once more
        co_return;
    }
    _syncRunning = true;
    QString remembered = *_token;
    for (;;) {
        // Cleared before the lists are read, so a request arriving during the upload stays set and
        // brings another round with the newer lists.
        _syncRequested = false;
        HistoryMap history;
        for (const HistoryEntry &entry : _state._history) {
            history.put(entry);
        }
        bool failed = false;
        try {
            co_await _authApi.sync(_state._bookmarkIds, history.entries(), remembered);
        } catch (...) {
            failed = true; // not reported; a request of the same session is dropped with it
        }
        if (!_syncRequested) {
            break;
        }
        // If account A's upload is still waiting when B signs in, B's merge sets the request; the
        // next round uses B's token, even if A's upload failed.
        if (_canUpload() && *_token != remembered) {
            // Another account signed in meanwhile and asked for its upload: that round is its own.
            remembered = *_token;
            continue;
        }
        // Stops after a failure in the same session instead of retrying at once, and after a
        // sign-out, when an empty _token differs from the remembered one.
        if (failed || _token != remembered) {
            break;
        }
    }
    // No wait separates leaving the loop from these resets, so no request can slip in between and
    // be lost.
    _syncRequested = false;
    _syncRunning = false;
}

// Sends a single change. An error is dropped without a retry, though a later _pushSync sends the
// whole bookmark list.
QCoro::Task<> AccountSync::_pushBookmark(QString articleId, bool bookmarked) {
    if (!_canUpload()) {
        co_return;
    }
    try {
        co_await _authApi.updateBookmark(articleId, bookmarked, *_token);
    } catch (...) {
    }
}

QCoro::Task<> AccountSync::_pushHistory(QString articleId, IsoDateTime readAt) {
    if (!_canUpload()) {
        co_return;
    }
    try {
        co_await _authApi.updateHistory(articleId, readAt, *_token);
    } catch (...) {
    }
}

// _pushSync sends only the entries that remain, so a removal is reported by this call.
QCoro::Task<> AccountSync::_pushHistoryDelete(QString articleId) {
    if (!_canUpload()) {
        co_return;
    }
    try {
        co_await _authApi.deleteHistory(articleId, *_token);
    } catch (...) {
    }
}

QCoro::Task<> AccountSync::_registerPushToken(QString pushToken, QString platform, QString provider) {
    if (!_canUpload()) {
        co_return;
    }
    try {
        co_await _authApi.registerPushDevice(_state._language.code(), platform, provider, pushToken, *_token);
    } catch (...) {
    }
}

// --- Second factor and passkeys ---

QCoro::Task<MfaSetup> AccountSync::beginMfaSetup() {
    const QString token = _requireToken(kSignInFirst);
    co_return co_await _authApi.startMfaSetup(token);
}

QCoro::Task<> AccountSync::confirmMfa(QString code) {
    const QString token = _requireToken(kSignInFirst);
    co_await _authApi.confirmMfa(token, code.trimmed());
    // Fetches the profile again after the change. A refused code throws before this point, while a
    // failed account request is absorbed by refreshAccount.
    co_await refreshAccount();
}

QCoro::Task<> AccountSync::disableMfa(QString code) {
    const QString token = _requireToken(kSignInFirst);
    co_await _authApi.disableMfa(token, code.trimmed());
    co_await refreshAccount();
}

QCoro::Task<QList<PasskeyInfo>> AccountSync::listPasskeys() {
    // Signed out, this gives an empty list where the neighbouring operations throw.
    if (!_token) {
        co_return QList<PasskeyInfo>();
    }
    co_return co_await _authApi.listPasskeys(*_token);
}

QCoro::Task<> AccountSync::addPasskey() {
    const QString token = _requireToken(kSignInFirst);
    // The token is checked first, so a signed-out reader gets the sign-in message even when no
    // ceremony is set.
    co_await _ceremony().registerPasskey(token);
}

QCoro::Task<> AccountSync::deletePasskey(qint64 id) {
    const QString token = _requireToken(kSignInFirst);
    co_await _authApi.deletePasskey(token, id);
}

// --- Comments and push messages ---

QCoro::Task<> AccountSync::postArticleComment(QString articleId, QString text) {
    const QString token = _requireToken(kSignInToComment);
    const bool accepted = co_await _state.contentApi().postComment(articleId, text.trimmed(), token);
    // Turns a plain "not accepted" into an exception, so the caller handles it like other
    // failures.
    if (!accepted) {
        throw AuthException(kCommentFailed, 0);
    }
}

QCoro::Task<> AccountSync::initializePush() {
    // Set before initialize(), so an event arriving during the set-up already finds its handler.
    _pushService.setEventHandler([this](const PushEvent &event) { _onPushEvent(event); });
    co_await _pushService.initialize([this](QString pushToken) {
        return _registerPushToken(std::move(pushToken), QStringLiteral("desktop"), QStringLiteral("fcm"));
    });
}

void AccountSync::_onPushEvent(const PushEvent &event) {
    _pushEvent = event;
    // clearPushEvent() leaves the count alone, so it tells two equal events apart.
    ++_pushEventCount;
    const std::optional<QString> articleId = event.articleId();
    if (articleId && !articleId->isEmpty()) {
        // An article not among the loaded stories is not opened, but the event is still kept and
        // announced.
        if (const auto story = _state._repository.byId(*articleId)) {
            _state.openArticle(*story);
        }
    }
    _state._notify();
}

void AccountSync::clearPushEvent() {
    _pushEvent.reset();
    _state._notify();
}

} // namespace quorvane
