// AppState: the account operations, carried out by AccountSync.

#include "core/state/app_state.h"

namespace quorvane {

QCoro::Task<> AppState::signIn(QString account, QString password) {
    return _account->signIn(std::move(account), std::move(password));
}
QCoro::Task<> AppState::registerAccount(QString email, QString password, QString displayName) {
    return _account->registerAccount(std::move(email), std::move(password), std::move(displayName));
}
QCoro::Task<> AppState::signInWithEmailCode(QString email, QString code) {
    return _account->signInWithEmailCode(std::move(email), std::move(code));
}
QCoro::Task<> AppState::signInWithPhoneCode(QString phone, QString code) {
    return _account->signInWithPhoneCode(std::move(phone), std::move(code));
}
QCoro::Task<> AppState::signInWithPasskey(QString email) { return _account->signInWithPasskey(std::move(email)); }
QCoro::Task<> AppState::completeMfa(QString challengeToken, QString code) {
    return _account->completeMfa(std::move(challengeToken), std::move(code));
}
QCoro::Task<> AppState::requestPasswordReset(QString account) {
    return _account->requestPasswordReset(std::move(account));
}
QCoro::Task<> AppState::requestEmailCode(QString email) { return _account->requestEmailCode(std::move(email)); }
QCoro::Task<> AppState::requestPhoneCode(QString phone) { return _account->requestPhoneCode(std::move(phone)); }
QCoro::Task<> AppState::refreshAccount() { return _account->refreshAccount(); }
QCoro::Task<> AppState::signOut() { return _account->signOut(); }
QCoro::Task<MfaSetup> AppState::beginMfaSetup() { return _account->beginMfaSetup(); }
QCoro::Task<> AppState::confirmMfa(QString code) { return _account->confirmMfa(std::move(code)); }
QCoro::Task<> AppState::disableMfa(QString code) { return _account->disableMfa(std::move(code)); }
QCoro::Task<QList<PasskeyInfo>> AppState::listPasskeys() { return _account->listPasskeys(); }
QCoro::Task<> AppState::addPasskey() { return _account->addPasskey(); }
QCoro::Task<> AppState::deletePasskey(qint64 id) { return _account->deletePasskey(id); }
QCoro::Task<> AppState::postArticleComment(QString articleId, QString text) {
    return _account->postArticleComment(std::move(articleId), std::move(text));
}
QCoro::Task<> AppState::initializePush() { return _account->initializePush(); }
void AppState::clearPushEvent() { _account->clearPushEvent(); }

} // namespace quorvane
