#pragma once

#include "core/services/account_models.h"
#include "core/services/auth_api.h"
#include "core/services/passkey_ceremony.h"
#include "core/services/push_service.h"
#include "core/services/secure_token_store.h"
#include "platform/platform.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvane {

class AppState;

// The account half of AppState: the session (token and profile), the sign-in family, the second factor
// and passkeys, the library's synchronisation with the account, comments and push messages. AppState
// owns the one instance and forwards its public operations here; every change notifies through the
// state's changed().
//
// "Signed in" for an operation means a token is held; the library uploads need the profile too. A
// service answer is applied only while the token it was asked with is still the session's, so a sign-out
// or another sign-in meanwhile is never undone by a late answer.
class AccountSync {
public:
    AccountSync(AppState &state, QString baseAddress, std::chrono::milliseconds timeout,
                const platform::Platform &platform);

    AuthApiClient &authApi() { return _authApi; }
    SecureTokenStore &tokenStore() { return _tokenStore; }
    PushService &pushService() { return _pushService; }
    void setPasskeys(std::unique_ptr<PasskeyCeremony> passkeys) { _passkeys = std::move(passkeys); }

    const std::optional<QString> &token() const { return _token; }
    const std::optional<AccountProfile> &profile() const { return _profile; }
    const std::optional<PushEvent> &pushEvent() const { return _pushEvent; }
    int pushEventCount() const { return _pushEventCount; }
    bool syncRunning() const { return _syncRunning; }
    bool syncRequested() const { return _syncRequested; }

    // Start-up: the keychain's token, or a plain one left in the preferences by older versions, moved
    // into the keychain once; then the first account refresh, started without waiting.
    QCoro::Task<> restoreSession();

    // Sign-in family: a failure reaches the caller and changes nothing.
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

    // Session and library steps.
    QCoro::Task<> _applySession(AuthSession session);
    QCoro::Task<> _mergeRemote(SyncLibrary library);
    QCoro::Task<> _pushSync();
    QCoro::Task<> _pushBookmark(QString articleId, bool bookmarked);
    QCoro::Task<> _pushHistory(QString articleId, IsoDateTime readAt);
    QCoro::Task<> _pushHistoryDelete(QString articleId);
    QCoro::Task<> _registerPushToken(QString pushToken, QString platform, QString provider);
    void _onPushEvent(const PushEvent &event);

private:
    // The library uploads and pushes run only with both a token and a profile.
    bool _canUpload() const { return _token && _profile; }
    QString _requireToken(const QString &refusal) const;
    PasskeyCeremony &_ceremony() const;

    AppState &_state;
    AuthApiClient _authApi;
    SecureTokenStore _tokenStore;
    PushService _pushService;
    std::unique_ptr<PasskeyCeremony> _passkeys;

    std::optional<QString> _token;
    std::optional<AccountProfile> _profile;
    std::optional<PushEvent> _pushEvent;
    int _pushEventCount = 0;
    bool _syncRunning = false;
    bool _syncRequested = false;
};

} // namespace quorvane
