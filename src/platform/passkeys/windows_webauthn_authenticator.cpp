// Windows only; see the header.

#include "platform/passkeys/windows_webauthn_authenticator.h"

#include "platform/passkeys/webauthn_ctap.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>

#include <windows.h>
#include <webauthn.h>

#include <memory>
#include <vector>

namespace quorvane::platform {

namespace {

using namespace webauthn;

// Runs blocking `work` on the global thread pool and hands its return value back through a future.
// The promise is shared because the pool job and this frame both need it, and it is started before
// the job is queued. `work` moves into the job, so it must own whatever it reads: the job runs to
// its end even if the awaiting coroutine is gone.
template <typename Result, typename Work>
QCoro::Task<Result> onPool(Work work) {
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
    co_return co_await future;
}

DWORD verification(UserVerification wanted) {
    switch (wanted) {
    case UserVerification::Required:
        return WEBAUTHN_USER_VERIFICATION_REQUIREMENT_REQUIRED;
    case UserVerification::Discouraged:
        return WEBAUTHN_USER_VERIFICATION_REQUIREMENT_DISCOURAGED;
    case UserVerification::Preferred:
        // Shares the return below the switch, which also catches a value outside the enum, so an
        // unknown wish is treated as Preferred.
        break;
    }
    return WEBAUTHN_USER_VERIFICATION_REQUIREMENT_PREFERRED;
}

// Maps a failed HRESULT to the few failures callers tell apart. Codes without a case of their own
// end as Failed. Call it only after FAILED(result), since a success code would come out as Failed
// too.
PasskeyFailure failureFor(HRESULT result) {
    if (result == NTE_USER_CANCELLED || result == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        return PasskeyFailure::Cancelled;
    }
    // An already registered credential, a missing one and a time-out all give the same answer, so
    // the caller can't tell from it whether a credential exists.
    if (result == NTE_NOT_FOUND || result == NTE_EXISTS || result == HRESULT_FROM_WIN32(ERROR_TIMEOUT)) {
        return PasskeyFailure::NotAllowed;
    }
    if (result == NTE_NOT_SUPPORTED || result == HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)) {
        return PasskeyFailure::NoAuthenticator;
    }
    return PasskeyFailure::Failed;
}

// Credential lists as the API takes them; the ids stay owned by the request.
std::vector<WEBAUTHN_CREDENTIAL> credentialList(const QList<QByteArray> &ids) {
    // Each entry holds a bare pointer into its QByteArray, so the list is valid only while `ids`
    // lives unchanged. No ids give an empty list, passed on as count 0.
    std::vector<WEBAUTHN_CREDENTIAL> list;
    for (const QByteArray &id : ids) {
        list.push_back(WEBAUTHN_CREDENTIAL{WEBAUTHN_CREDENTIAL_CURRENT_VERSION, DWORD(id.size()),
                                           reinterpret_cast<PBYTE>(const_cast<char *>(id.constData())),
                                           WEBAUTHN_CREDENTIAL_TYPE_PUBLIC_KEY});
    }
    return list;
}

struct MakeOutcome {
    // Starts as a failure, so an outcome that was never filled in can't pass for success.
    HRESULT result = E_FAIL;
    MadeCredential credential;
};

struct AssertOutcome {
    HRESULT result = E_FAIL;
    SignedAssertion assertion;
};

} // namespace

WindowsWebAuthnAuthenticator::WindowsWebAuthnAuthenticator(void *window, QString defaultRpId,
                                                           std::function<QString(PasskeyFailure)> failureText)
    : _window(window), _defaultRpId(std::move(defaultRpId)), _failureText(std::move(failureText)) {}

// Without a text function the exception carries an empty text. Calling an empty std::function
// would throw std::bad_function_call instead and hide the real failure.
void WindowsWebAuthnAuthenticator::_fail(PasskeyFailure failure) const {
    throw PasskeyException(failure, _failureText ? _failureText(failure) : QString());
}

// Works in three steps: parse the options, make the credential on the pool, build the JSON answer.
// Parsing comes first, so bad options fail before a system dialog opens.
QCoro::Task<QJsonObject> WindowsWebAuthnAuthenticator::registerCredential(QJsonObject options) {
    CredentialRequest request;
    try {
        request = readCreationOptions(options, _defaultRpId);
    } catch (const OptionsError &) {
        _fail(PasskeyFailure::InvalidOptions);
    }
    // The same bytes go to the system, which hashes them with SHA-256, and into the final answer.
    // They are built once because a second, differently written JSON text would no longer match
    // that hash.
    const QByteArray clientData = clientDataJson(QStringLiteral("webauthn.create"), request.challenge, originFor(request.rpId));
    // Captures copies and not `this`, so the pool thread touches neither the authenticator nor the
    // coroutine frame, either of which may go while the dialog is open.
    auto making = [window = HWND(_window), request, clientData] {
        // The structures below store only pointers, so these wide strings are named locals that
        // live until the API call returns.
        const std::wstring rpId = request.rpId.toStdWString();
        const std::wstring rpName = request.rpName.toStdWString();
        const std::wstring userName = request.userName.toStdWString();
        const std::wstring displayName = request.userDisplayName.toStdWString();
        WEBAUTHN_RP_ENTITY_INFORMATION rp{WEBAUTHN_RP_ENTITY_INFORMATION_CURRENT_VERSION, rpId.c_str(), rpName.c_str(), nullptr};
        WEBAUTHN_USER_ENTITY_INFORMATION user{WEBAUTHN_USER_ENTITY_INFORMATION_CURRENT_VERSION, DWORD(request.userId.size()),
                                              reinterpret_cast<PBYTE>(const_cast<char *>(request.userId.constData())),
                                              userName.c_str(), nullptr, displayName.c_str()};
        WEBAUTHN_COSE_CREDENTIAL_PARAMETER param{WEBAUTHN_COSE_CREDENTIAL_PARAMETER_CURRENT_VERSION,
                                                 WEBAUTHN_CREDENTIAL_TYPE_PUBLIC_KEY, request.algorithm};
        // Offers exactly one algorithm, the one held in the request, so the system has no other to
        // fall back on.
        WEBAUTHN_COSE_CREDENTIAL_PARAMETERS params{1, &param};
        WEBAUTHN_CLIENT_DATA client{WEBAUTHN_CLIENT_DATA_CURRENT_VERSION, DWORD(clientData.size()),
                                    reinterpret_cast<PBYTE>(const_cast<char *>(clientData.constData())),
                                    WEBAUTHN_HASH_ALGORITHM_SHA_256};
        std::vector<WEBAUTHN_CREDENTIAL> excluded = credentialList(request.excludeIds);
        WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS makeOptions{};
        // The version tells the API how many members of the structure to read. Raise it only
        // together with filling in the members it adds; the braces above have zeroed those not set
        // here.
        makeOptions.dwVersion = WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS_VERSION_3;
        // Zero or a negative time means none was given and becomes 60000 ms; 30000 stays 30000.
        makeOptions.dwTimeoutMilliseconds = DWORD(request.timeoutMs > 0 ? request.timeoutMs : 60000);
        makeOptions.CredentialList = WEBAUTHN_CREDENTIALS{DWORD(excluded.size()), excluded.data()};
        makeOptions.bRequireResidentKey = request.residentKey;
        makeOptions.dwUserVerificationRequirement = verification(request.userVerification);
        makeOptions.dwAttestationConveyancePreference = WEBAUTHN_ATTESTATION_CONVEYANCE_PREFERENCE_NONE;
        PWEBAUTHN_CREDENTIAL_ATTESTATION attestation = nullptr;
        MakeOutcome outcome;
        outcome.result = WebAuthNAuthenticatorMakeCredential(window, &rp, &user, &params, &client, &makeOptions, &attestation);
        // The buffers belong to the API, so everything needed is copied into Qt types here, before
        // the attestation is freed below.
        if (SUCCEEDED(outcome.result) && attestation) {
            outcome.credential.id = QByteArray(reinterpret_cast<const char *>(attestation->pbCredentialId), attestation->cbCredentialId);
            outcome.credential.format = QString::fromWCharArray(attestation->pwszFormatType);
            outcome.credential.authData = QByteArray(reinterpret_cast<const char *>(attestation->pbAuthenticatorData),
                                                     attestation->cbAuthenticatorData);
            outcome.credential.attStmt = QByteArray(reinterpret_cast<const char *>(attestation->pbAttestation), attestation->cbAttestation);
        }
        if (attestation) {
            WebAuthNFreeCredentialAttestation(attestation);
        }
        return outcome;
    };
    const MakeOutcome outcome = co_await onPool<MakeOutcome>(std::move(making));
    // The HRESULT is turned into an exception here, after the await, because one thrown inside the
    // pool job would not reach this coroutine.
    if (FAILED(outcome.result)) {
        _fail(failureFor(outcome.result));
    }
    co_return registrationResponse(outcome.credential, clientData);
}

// Follows the same path as registerCredential, with an assertion in place of a new credential:
// parse, sign on the pool, convert the answer.
QCoro::Task<QJsonObject> WindowsWebAuthnAuthenticator::authenticate(QJsonObject options) {
    AssertionRequest request;
    try {
        request = readRequestOptions(options, _defaultRpId);
    } catch (const OptionsError &) {
        _fail(PasskeyFailure::InvalidOptions);
    }
    // The type "webauthn.get" is part of the signed data, which keeps a sign-in answer from being
    // taken for a registration.
    const QByteArray clientData = clientDataJson(QStringLiteral("webauthn.get"), request.challenge, originFor(request.rpId));
    auto signing = [window = HWND(_window), request, clientData] {
        const std::wstring rpId = request.rpId.toStdWString();
        WEBAUTHN_CLIENT_DATA client{WEBAUTHN_CLIENT_DATA_CURRENT_VERSION, DWORD(clientData.size()),
                                    reinterpret_cast<PBYTE>(const_cast<char *>(clientData.constData())),
                                    WEBAUTHN_HASH_ALGORITHM_SHA_256};
        // With no allowed ids the count is 0, and the system looks for discoverable credentials of
        // this `rpId` instead. The vector must outlive the call, as the options point into it.
        std::vector<WEBAUTHN_CREDENTIAL> allowed = credentialList(request.allowIds);
        WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS getOptions{};
        getOptions.dwVersion = WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS_VERSION_1;
        getOptions.dwTimeoutMilliseconds = DWORD(request.timeoutMs > 0 ? request.timeoutMs : 60000);
        getOptions.CredentialList = WEBAUTHN_CREDENTIALS{DWORD(allowed.size()), allowed.data()};
        getOptions.dwUserVerificationRequirement = verification(request.userVerification);
        PWEBAUTHN_ASSERTION assertion = nullptr;
        AssertOutcome outcome;
        outcome.result = WebAuthNAuthenticatorGetAssertion(window, rpId.c_str(), &client, &getOptions, &assertion);
        if (SUCCEEDED(outcome.result) && assertion) {
            outcome.assertion.id = QByteArray(reinterpret_cast<const char *>(assertion->Credential.pbId), assertion->Credential.cbId);
            outcome.assertion.authData = QByteArray(reinterpret_cast<const char *>(assertion->pbAuthenticatorData),
                                                    assertion->cbAuthenticatorData);
            outcome.assertion.signature = QByteArray(reinterpret_cast<const char *>(assertion->pbSignature), assertion->cbSignature);
            // Some authenticators return no user id. The pointer is then null with size 0, which
            // gives an empty QByteArray.
            outcome.assertion.userHandle = QByteArray(reinterpret_cast<const char *>(assertion->pbUserId), assertion->cbUserId);
        }
        if (assertion) {
            WebAuthNFreeAssertion(assertion);
        }
        return outcome;
    };
    const AssertOutcome outcome = co_await onPool<AssertOutcome>(std::move(signing));
    if (FAILED(outcome.result)) {
        _fail(failureFor(outcome.result));
    }
    co_return assertionResponse(outcome.assertion, clientData);
}

} // namespace quorvane::platform
