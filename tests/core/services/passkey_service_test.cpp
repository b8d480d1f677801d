/*
 * Runs the passkey registration and login ceremonies of PasskeyService against a fake back end and
 * a fake authenticator. A ceremony fetches options over HTTP, checks them, hands their publicKey
 * part to the authenticator and posts the resulting credential to a verify route. The tests look
 * at both ends: what the authenticator received and which requests reached the back end. Several
 * of them prove that a failure stops the ceremony early, by counting authenticator and verify
 * calls. The last test drives the same login through the application state.
 */
#include "../state/app_state_fixture.h"
#include "account_routes.h"
#include "fake_back_end.h"
#include "fake_passkeys.h"
#include "run_task.h"

#include "core/services/passkey_service.h"
#include "platform/qt_http_transport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace quorvane;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::FakePasskeys;
using namespace std::chrono_literals;

namespace {

const QString kDomain = QStringLiteral("quorvane.com");

// Stands in for the text lookup by returning the key in brackets, so a test can see which message
// was chosen: "passkeyNoKey" becomes "[passkeyNoKey]".
QString text(const QString &key) { return QStringLiteral("[%1]").arg(key); }

// Members are built in the order they are declared: client needs the address of backEnd, and
// service needs client and passkeys. Keep that order when adding members.
struct Fixture {
    FakeBackEnd backEnd;
    AuthApiClient client{backEnd.baseAddress(), 2s, std::make_unique<platform::QtHttpTransport>()};
    std::shared_ptr<FakePasskeys> passkeys = std::make_shared<FakePasskeys>();
    PasskeyService service{client, passkeys->factory(passkeys), kDomain, text};

    void serveRegister(const QJsonObject &publicKey) {
        backEnd.on("POST", "/api/v1/auth/passkey/register/options",
                   FakeBackEnd::envelopeReply(QJsonObject{{"publicKey", publicKey}}));
        backEnd.on("POST", "/api/v1/auth/passkey/register/verify", FakeBackEnd::envelopeReply(QJsonObject{}));
    }
    // Pass a null challengeId to imitate a back end that sends options without a usable challenge.
    void serveLogin(const QJsonObject &publicKey, const QJsonValue &challengeId = "ch-9") {
        backEnd.on("POST", "/api/v1/auth/passkey/login/options",
                   FakeBackEnd::envelopeReply(QJsonObject{{"publicKey", publicKey}, {"challengeId", challengeId}}));
        backEnd.on("POST", "/api/v1/auth/passkey/login/verify", testing::account::sessionReply("session-7"));
    }
    // Reads the latest request to the path. The result is an empty object when nothing was sent
    // there or when the body is not a JSON object.
    QJsonObject sentBody(const QString &path) const {
        const auto requests = backEnd.requestsTo(path);
        return requests.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(requests.constLast().body).object();
    }
    // Adds up both verify routes, so zero means that neither ceremony reached its final step.
    int verifyCalls() const {
        return int(backEnd.requestsTo("/api/v1/auth/passkey/register/verify").size() +
                   backEnd.requestsTo("/api/v1/auth/passkey/login/verify").size());
    }
};

// Options as a WebAuthn server writes them, with members the client has no reason to look at.
QJsonObject creationOptions(const QJsonValue &rpId = kDomain) {
    QJsonObject rp{{"name", "Quorvane"}};
    // An undefined rpId leaves the member out, while a null one is written as JSON null. The
    // relying party test needs both cases.
    if (!rpId.isUndefined()) {
        rp.insert("id", rpId);
    }
    return QJsonObject{{"rp", rp},
                       {"user", QJsonObject{{"id", "dXNlci0x"}, {"name", "a@b.c"}, {"displayName", "A"}}},
                       {"challenge", "Y2hhbGxlbmdl"},
                       {"pubKeyCredParams", QJsonArray{QJsonObject{{"type", "public-key"}, {"alg", -7}}}},
                       {"timeout", 60000},
                       {"excludeCredentials", QJsonArray{}},
                       {"authenticatorSelection", QJsonObject{{"residentKey", "preferred"}, {"userVerification", "preferred"}}},
                       {"attestation", "none"},
                       {"extensions", QJsonObject{{"credProps", true}}}};
}

// Login options name the relying party in a top-level rpId, whereas the creation options above
// keep it in rp.id. The service has to look in the right place for each ceremony.
QJsonObject requestOptions(const QJsonValue &rpId = kDomain) {
    QJsonObject options{{"challenge", "c2lnbi1pbg"},
                        {"timeout", 60000},
                        {"allowCredentials", QJsonArray{QJsonObject{{"type", "public-key"}, {"id", "Y3JlZA"}}}},
                        {"userVerification", "preferred"},
                        {"extensions", QJsonObject{}}};
    if (!rpId.isUndefined()) {
        options.insert("rpId", rpId);
    }
    return options;
}

} // namespace

class PasskeyServiceTest : public QObject {
    Q_OBJECT

private slots:
    void optionsAndCredentialPassThroughUnchanged() {
        Fixture f;
        f.passkeys->credential = QJsonObject{
            {"id", "Y3JlZA"}, {"rawId", "Y3JlZA"}, {"type", "public-key"},
            {"response", QJsonObject{{"clientDataJSON", "e30"}, {"attestationObject", "oA"}, {"transports", QJsonArray{"usb"}}}},
            {"clientExtensionResults", QJsonObject{{"credProps", QJsonObject{{"rk", true}}}}}};
        f.serveRegister(creationOptions());
        testing::runTask(f.service.registerPasskey("tok"));
        // Comparing the whole list checks two things: the authenticator was asked once, and the
        // options arrived with every member intact, including those the client does not use.
        QCOMPARE(f.passkeys->registerOptions, QList<QJsonObject>{creationOptions()});
        QJsonObject registered;
        registered.insert("credential", f.passkeys->credential);
        QCOMPARE(f.sentBody("/api/v1/auth/passkey/register/verify"), registered);
        QCOMPARE(f.backEnd.requestsTo("/api/v1/auth/passkey/register/verify").constLast().header("Authorization"),
                 QByteArray("Bearer tok"));

        f.serveLogin(requestOptions());
        const AuthSession session = testing::runTask(f.service.login("a@b.c"));
        QCOMPARE(session.token, QStringLiteral("session-7"));
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the braces.
        QCOMPARE(f.sentBody("/api/v1/auth/passkey/login/options"), (QJsonObject{{"email", "a@b.c"}}));
        QCOMPARE(f.passkeys->authenticateOptions, QList<QJsonObject>{requestOptions()});
        // The challengeId from the options reply has to travel back next to the credential. The
        // registration body above carries the credential alone.
        QJsonObject signedIn{{"challengeId", "ch-9"}};
        signedIn.insert("credential", f.passkeys->credential);
        QCOMPARE(f.sentBody("/api/v1/auth/passkey/login/verify"), signedIn);
        // One authenticator, made on first use, serves both ceremonies.
        QCOMPARE(f.passkeys->made, 1);
    }

    void missingChallengeFailsBeforeTheAuthenticator() {
        Fixture f;
        f.serveLogin(requestOptions(), QJsonValue::Null);
        try {
            testing::runTask(f.service.login("a@b.c"));
            QFAIL("signed in without a challenge");
        } catch (const AuthException &error) {
            QCOMPARE(error.message(), QStringLiteral("Passkey 登录挑战缺失"));
            // The reply itself was a success, so the error carries status 0 and not an HTTP
            // status.
            QCOMPARE(error.statusCode(), 0);
        }
        // The factory did not even run, so the missing challenge was noticed before an
        // authenticator was created.
        QCOMPARE(f.passkeys->made, 0);
        QCOMPARE(f.verifyCalls(), 0);
    }

    // Round 0 registers and round 1 logs in. Only PasskeyException is caught, so a service that
    // wrapped the failure in an AuthException would fail this test.
    void authenticatorFailuresKeepTheirType() {
        Fixture f;
        f.passkeys->failure = platform::PasskeyException(platform::PasskeyFailure::Cancelled, "cancelled by the reader");
        f.serveRegister(creationOptions());
        f.serveLogin(requestOptions());
        for (int round = 0; round < 2; ++round) {
            try {
                if (round == 0) {
                    testing::runTask(f.service.registerPasskey("tok"));
                } else {
                    testing::runTask(f.service.login("a@b.c"));
                }
                QFAIL("the ceremony ended without the authenticator's answer");
            } catch (const platform::PasskeyException &error) {
                QCOMPARE(error.failure(), platform::PasskeyFailure::Cancelled);
                QCOMPARE(error.message(), QStringLiteral("cancelled by the reader"));
            }
        }
        QCOMPARE(f.verifyCalls(), 0);
    }

    // Accepted are the own domain, its subdomains in any letter case, and options that name no
    // relying party. The two lookalike rows rule out simple string matching:
    // "quorvane.com.bank.example" would pass a prefix check and "notquorvane.com" a suffix check
    // without the dot. An empty string or a number counts as a wrong name, not as an absent one.
    void foreignRelyingPartiesAreRefusedBeforeTheAuthenticator_data() {
        QTest::addColumn<QJsonValue>("rpId");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("own domain") << QJsonValue(kDomain) << true;
        QTest::newRow("subdomain, any case") << QJsonValue("WWW.Quorvane.com") << true;
        QTest::newRow("none named") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << true;
        QTest::newRow("another site") << QJsonValue("bank.example") << false;
        QTest::newRow("own name inside another") << QJsonValue("quorvane.com.bank.example") << false;
        QTest::newRow("same ending, other name") << QJsonValue("notquorvane.com") << false;
        QTest::newRow("empty") << QJsonValue("") << false;
        QTest::newRow("not a name") << QJsonValue(7) << false;
    }
    void foreignRelyingPartiesAreRefusedBeforeTheAuthenticator() {
        QFETCH(QJsonValue, rpId);
        QFETCH(bool, accepted);
        Fixture f;
        f.serveRegister(creationOptions(rpId));
        f.serveLogin(requestOptions(rpId));
        for (int round = 0; round < 2; ++round) {
            try {
                if (round == 0) {
                    testing::runTask(f.service.registerPasskey("tok"));
                } else {
                    testing::runTask(f.service.login("a@b.c"));
                }
                // Reached only when the ceremony ended without an exception, which is right for
                // the accepted rows alone.
                QVERIFY(accepted);
            } catch (const AuthException &error) {
                QVERIFY(!accepted);
                QCOMPARE(error.message(), QStringLiteral("[passkeyForeignSite]"));
                QCOMPARE(error.statusCode(), 0);
            }
        }
        // Two ceremonies run per row, so an accepted row gives one set of options to each
        // authenticator call, and a refused row gives none.
        QCOMPARE(f.passkeys->registerOptions.size() + f.passkeys->authenticateOptions.size(), accepted ? 2 : 0);
        QCOMPARE(f.verifyCalls(), accepted ? 2 : 0);
    }

    void withoutAnAuthenticatorTheReaderIsTold() {
        FakeBackEnd backEnd;
        AuthApiClient client{backEnd.baseAddress(), 2s, std::make_unique<platform::QtHttpTransport>()};
        // The empty factory means that no authenticator can be made. Fixture always supplies one,
        // so this test builds its own client and service.
        PasskeyService service(client, {}, kDomain, text);
        backEnd.on("POST", "/api/v1/auth/passkey/login/options",
                   FakeBackEnd::envelopeReply(QJsonObject{{"publicKey", requestOptions()}, {"challengeId", "c"}}));
        try {
            testing::runTask(service.login("a@b.c"));
            QFAIL("signed in without an authenticator");
        } catch (const platform::PasskeyException &error) {
            QCOMPARE(error.failure(), platform::PasskeyFailure::NoAuthenticator);
            QCOMPARE(error.message(), QStringLiteral("[passkeyNoKey]"));
        }
    }

    // The state signs in through the ceremony with the trimmed address and keeps the session.
    void stateSignsInWithThePasskey() {
        testing::AppStateFixture f;
        f.serveFeed({});
        testing::account::serveAccountDefaults(f.backEnd);
        f.load();
        auto passkeys = std::make_shared<FakePasskeys>();
        // The service is built on the state's own API client, so the ceremony talks to the same
        // fake back end as the rest of the state.
        f.state->setPasskeys(std::make_unique<PasskeyService>(f.state->authApi(), passkeys->factory(passkeys), kDomain, text));
        f.backEnd.on("POST", "/api/v1/auth/passkey/login/options",
                     FakeBackEnd::envelopeReply(QJsonObject{{"publicKey", requestOptions()}, {"challengeId", "c"}}));
        f.backEnd.on("POST", "/api/v1/auth/passkey/login/verify", testing::account::sessionReply("session-8"));
        testing::runTask(f.state->signInWithPasskey("  a@b.c "));
        QCOMPARE(f.state->token(), std::optional<QString>("session-8"));
        QVERIFY(f.state->signedIn());
        QCOMPARE(QJsonDocument::fromJson(f.backEnd.requestsTo("/api/v1/auth/passkey/login/options").constLast().body).object(),
                 (QJsonObject{{"email", "a@b.c"}}));
    }
};

QTEST_GUILESS_MAIN(PasskeyServiceTest)
#include "passkey_service_test.moc"
