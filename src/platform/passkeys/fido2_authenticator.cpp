#include "platform/passkeys/fido2_authenticator.h"

#include "platform/passkeys/fido2_library.h"

#include <QDebug>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>

#include <memory>

namespace quorvane::platform {

namespace {

using webauthn::AssertionRequest;
using webauthn::CredentialRequest;
using webauthn::MadeCredential;
using webauthn::SignedAssertion;
using webauthn::UserVerification;

constexpr size_t kMaxKeys = 16;

// Runs blocking work on the pool and gives its result back to the awaiting coroutine.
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

QByteArray bytes(const unsigned char *data, size_t length) {
    return data ? QByteArray(reinterpret_cast<const char *>(data), qsizetype(length)) : QByteArray();
}

const unsigned char *data(const QByteArray &bytes) { return reinterpret_cast<const unsigned char *>(bytes.constData()); }

struct Probe {
    const Fido2Library *fido = nullptr; // none: libfido2 is not installed
    QByteArray path;                     // empty: no key
    bool hasPin = false;
    bool hasUv = false;
    int error = FIDO_OK;
};

struct Device {
    explicit Device(const Fido2Library &fido) : fido(fido), dev(fido.dev_new()) {}
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;
    ~Device() {
        if (dev) {
            fido.dev_close(dev);
            fido.dev_free(&dev);
        }
    }
    const Fido2Library &fido;
    fido_dev_t *dev;
};

// The first key plugged in and what it can verify, loading libfido2 on first use. Runs on the pool.
Probe probeFirstKey(SecurityKeyAuthenticator::LibraryLoader loadLibrary) {
    Probe probe;
    probe.fido = loadLibrary();
    if (!probe.fido) {
        return probe;
    }
    const Fido2Library &fido = *probe.fido;
    fido_dev_info_t *list = fido.dev_info_new(kMaxKeys);
    size_t found = 0;
    if (list && fido.dev_info_manifest(list, kMaxKeys, &found) == FIDO_OK && found > 0) {
        probe.path = QByteArray(fido.dev_info_path(fido.dev_info_ptr(list, 0)));
    }
    fido.dev_info_free(&list, kMaxKeys);
    if (probe.path.isEmpty()) {
        return probe;
    }
    Device device(fido);
    probe.error = fido.dev_open(device.dev, probe.path.constData());
    if (probe.error == FIDO_OK) {
        probe.hasPin = fido.dev_has_pin(device.dev);
        probe.hasUv = fido.dev_has_uv(device.dev);
    }
    return probe;
}

fido_opt_t uvOption(UserVerification wanted, bool withPin, bool keyHasUv) {
    if (withPin || !keyHasUv || wanted == UserVerification::Discouraged) {
        return FIDO_OPT_OMIT; // a PIN verifies the reader by itself
    }
    return FIDO_OPT_TRUE;
}

struct MakeOutcome {
    int error = FIDO_ERR_INTERNAL;
    MadeCredential credential;
};

MakeOutcome makeCredential(const Fido2Library &fido, QByteArray path, CredentialRequest request, QByteArray hash,
                           std::optional<QByteArray> pin, bool keyHasUv) {
    MakeOutcome outcome;
    Device device(fido);
    if ((outcome.error = fido.dev_open(device.dev, path.constData())) != FIDO_OK) {
        return outcome;
    }
    fido.dev_set_timeout(device.dev, request.timeoutMs > 0 ? request.timeoutMs : SecurityKeyAuthenticator::kDefaultTimeoutMs);
    fido_cred_t *cred = fido.cred_new();
    const QByteArray rpId = request.rpId.toUtf8();
    const QByteArray rpName = request.rpName.toUtf8();
    const QByteArray userName = request.userName.toUtf8();
    const QByteArray displayName = request.userDisplayName.toUtf8();
    int error = fido.cred_set_type(cred, request.algorithm);
    if (error == FIDO_OK) error = fido.cred_set_clientdata_hash(cred, data(hash), size_t(hash.size()));
    if (error == FIDO_OK) error = fido.cred_set_rp(cred, rpId.constData(), rpName.constData());
    if (error == FIDO_OK) {
        error = fido.cred_set_user(cred, data(request.userId), size_t(request.userId.size()), userName.constData(),
                                   displayName.constData(), nullptr);
    }
    for (const QByteArray &id : request.excludeIds) {
        if (error == FIDO_OK) error = fido.cred_exclude(cred, data(id), size_t(id.size()));
    }
    if (error == FIDO_OK) error = fido.cred_set_rk(cred, request.residentKey ? FIDO_OPT_TRUE : FIDO_OPT_OMIT);
    if (error == FIDO_OK) error = fido.cred_set_uv(cred, uvOption(request.userVerification, pin.has_value(), keyHasUv));
    if (error == FIDO_OK) error = fido.dev_make_cred(device.dev, cred, pin ? pin->constData() : nullptr);
    if (error == FIDO_OK) {
        outcome.credential.id = bytes(fido.cred_id_ptr(cred), fido.cred_id_len(cred));
        outcome.credential.format = QString::fromUtf8(fido.cred_fmt(cred));
        outcome.credential.authData = bytes(fido.cred_authdata_raw_ptr(cred), fido.cred_authdata_raw_len(cred));
        outcome.credential.attStmt = bytes(fido.cred_attstmt_ptr(cred), fido.cred_attstmt_len(cred));
    }
    outcome.error = error;
    fido.cred_free(&cred);
    return outcome;
}

struct AssertOutcome {
    int error = FIDO_ERR_INTERNAL;
    SignedAssertion assertion;
};

AssertOutcome getAssertion(const Fido2Library &fido, QByteArray path, AssertionRequest request, QByteArray hash,
                           std::optional<QByteArray> pin, bool keyHasUv) {
    AssertOutcome outcome;
    Device device(fido);
    if ((outcome.error = fido.dev_open(device.dev, path.constData())) != FIDO_OK) {
        return outcome;
    }
    fido.dev_set_timeout(device.dev, request.timeoutMs > 0 ? request.timeoutMs : SecurityKeyAuthenticator::kDefaultTimeoutMs);
    fido_assert_t *assertion = fido.assert_new();
    const QByteArray rpId = request.rpId.toUtf8();
    int error = fido.assert_set_clientdata_hash(assertion, data(hash), size_t(hash.size()));
    if (error == FIDO_OK) error = fido.assert_set_rp(assertion, rpId.constData());
    for (const QByteArray &id : request.allowIds) {
        if (error == FIDO_OK) error = fido.assert_allow_cred(assertion, data(id), size_t(id.size()));
    }
    if (error == FIDO_OK) error = fido.assert_set_uv(assertion, uvOption(request.userVerification, pin.has_value(), keyHasUv));
    if (error == FIDO_OK) error = fido.dev_get_assert(device.dev, assertion, pin ? pin->constData() : nullptr);
    if (error == FIDO_OK && fido.assert_count(assertion) == 0) {
        error = FIDO_ERR_NO_CREDENTIALS;
    }
    if (error == FIDO_OK) {
        // With one credential allowed, a key may leave out which one it used.
        outcome.assertion.id = bytes(fido.assert_id_ptr(assertion, 0), fido.assert_id_len(assertion, 0));
        if (outcome.assertion.id.isEmpty() && request.allowIds.size() == 1) {
            outcome.assertion.id = request.allowIds.constFirst();
        }
        const std::optional<QByteArray> authData = webauthn::cborByteString(
            bytes(fido.assert_authdata_ptr(assertion, 0), fido.assert_authdata_len(assertion, 0)));
        outcome.assertion.authData = authData.value_or(QByteArray());
        outcome.assertion.signature = bytes(fido.assert_sig_ptr(assertion, 0), fido.assert_sig_len(assertion, 0));
        outcome.assertion.userHandle = bytes(fido.assert_user_id_ptr(assertion, 0), fido.assert_user_id_len(assertion, 0));
        if (!authData) {
            error = FIDO_ERR_RX_INVALID_CBOR;
        }
    }
    outcome.error = error;
    fido.assert_free(&assertion);
    return outcome;
}

bool needsPin(const Probe &probe, bool registering, UserVerification wanted) {
    // Keys with a PIN ask for it to make any credential; signing in needs it only to verify the reader.
    return probe.hasPin && !probe.hasUv && (registering || wanted != UserVerification::Discouraged);
}

void wipe(std::optional<QByteArray> &pin) {
    if (pin) {
        pin->fill('\0');
        pin.reset();
    }
}

} // namespace

SecurityKeyAuthenticator::SecurityKeyAuthenticator(QString defaultRpId, SecurityKeyPrompts prompts,
                                                   LibraryLoader loadLibrary)
    : _defaultRpId(std::move(defaultRpId)), _prompts(std::move(prompts)),
      _loadLibrary(loadLibrary ? loadLibrary : &Fido2Library::system) {}

PasskeyFailure SecurityKeyAuthenticator::failureFor(int fidoError) {
    switch (fidoError) {
    case FIDO_ERR_KEEPALIVE_CANCEL:
        return PasskeyFailure::Cancelled;
    case FIDO_ERR_NO_CREDENTIALS:
    case FIDO_ERR_CREDENTIAL_EXCLUDED:
    case FIDO_ERR_ACTION_TIMEOUT:
    case FIDO_ERR_USER_ACTION_TIMEOUT:
    case FIDO_ERR_OPERATION_DENIED:
    case FIDO_ERR_PIN_BLOCKED:
    case FIDO_ERR_PIN_AUTH_BLOCKED:
    case FIDO_ERR_UV_BLOCKED:
    case FIDO_ERR_UV_INVALID:
        return PasskeyFailure::NotAllowed;
    case FIDO_ERR_TX:
    case FIDO_ERR_RX:
        return PasskeyFailure::NoAuthenticator; // the key went away, or cannot be opened
    default:
        return PasskeyFailure::Failed;
    }
}

void SecurityKeyAuthenticator::_fail(PasskeyFailure failure) const {
    throw PasskeyException(failure, _prompts.failureText ? _prompts.failureText(failure) : QString());
}

QCoro::Task<std::optional<QByteArray>> SecurityKeyAuthenticator::_askPin(bool retry) {
    std::optional<QString> pin;
    if (_prompts.askPin) {
        pin = co_await _prompts.askPin(retry);
    }
    if (!pin) {
        _fail(PasskeyFailure::Cancelled);
    }
    co_return pin->toUtf8();
}

QCoro::Task<QJsonObject> SecurityKeyAuthenticator::registerCredential(QJsonObject options) {
    CredentialRequest request;
    try {
        request = webauthn::readCreationOptions(options, _defaultRpId);
    } catch (const webauthn::OptionsError &error) {
        qWarning() << "Passkey registration options refused:" << error.what();
        _fail(PasskeyFailure::InvalidOptions);
    }
    const QByteArray clientData =
        webauthn::clientDataJson(QStringLiteral("webauthn.create"), request.challenge, webauthn::originFor(request.rpId));
    const QByteArray hash = webauthn::clientDataHash(clientData);

    auto probing = [loadLibrary = _loadLibrary] { return probeFirstKey(loadLibrary); };
    const Probe probe = co_await onPool<Probe>(std::move(probing));
    if (!probe.fido || probe.path.isEmpty() || probe.error != FIDO_OK) {
        _fail(PasskeyFailure::NoAuthenticator);
    }
    std::optional<QByteArray> pin;
    if (needsPin(probe, true, request.userVerification)) {
        pin = co_await _askPin(false);
    }
    for (;;) {
        const std::optional<QByteArray> usedPin = pin;
        auto making = [fido = probe.fido, path = probe.path, request, hash, usedPin, hasUv = probe.hasUv] {
            return makeCredential(*fido, path, request, hash, usedPin, hasUv);
        };
        MakeOutcome outcome = co_await onPool<MakeOutcome>(std::move(making));
        if (outcome.error == FIDO_OK) {
            wipe(pin);
            co_return webauthn::registrationResponse(outcome.credential, clientData);
        }
        if (outcome.error == FIDO_ERR_PIN_REQUIRED || outcome.error == FIDO_ERR_PIN_INVALID) {
            const bool retry = outcome.error == FIDO_ERR_PIN_INVALID;
            wipe(pin);
            pin = co_await _askPin(retry);
            continue;
        }
        wipe(pin);
        qWarning() << "The security key refused to make a credential:" << probe.fido->strerr(outcome.error);
        _fail(failureFor(outcome.error));
    }
}

QCoro::Task<QJsonObject> SecurityKeyAuthenticator::authenticate(QJsonObject options) {
    AssertionRequest request;
    try {
        request = webauthn::readRequestOptions(options, _defaultRpId);
    } catch (const webauthn::OptionsError &error) {
        qWarning() << "Passkey sign-in options refused:" << error.what();
        _fail(PasskeyFailure::InvalidOptions);
    }
    const QByteArray clientData =
        webauthn::clientDataJson(QStringLiteral("webauthn.get"), request.challenge, webauthn::originFor(request.rpId));
    const QByteArray hash = webauthn::clientDataHash(clientData);

    auto probing = [loadLibrary = _loadLibrary] { return probeFirstKey(loadLibrary); };
    const Probe probe = co_await onPool<Probe>(std::move(probing));
    if (!probe.fido || probe.path.isEmpty() || probe.error != FIDO_OK) {
        _fail(PasskeyFailure::NoAuthenticator);
    }
    std::optional<QByteArray> pin;
    if (needsPin(probe, false, request.userVerification)) {
        pin = co_await _askPin(false);
    }
    for (;;) {
        const std::optional<QByteArray> usedPin = pin;
        auto signing = [fido = probe.fido, path = probe.path, request, hash, usedPin, hasUv = probe.hasUv] {
            return getAssertion(*fido, path, request, hash, usedPin, hasUv);
        };
        AssertOutcome outcome = co_await onPool<AssertOutcome>(std::move(signing));
        if (outcome.error == FIDO_OK) {
            wipe(pin);
            co_return webauthn::assertionResponse(outcome.assertion, clientData);
        }
        if (outcome.error == FIDO_ERR_PIN_REQUIRED || outcome.error == FIDO_ERR_PIN_INVALID) {
            const bool retry = outcome.error == FIDO_ERR_PIN_INVALID;
            wipe(pin);
            pin = co_await _askPin(retry);
            continue;
        }
        wipe(pin);
        qWarning() << "The security key refused to sign in:" << probe.fido->strerr(outcome.error);
        _fail(failureFor(outcome.error));
    }
}

} // namespace quorvane::platform
