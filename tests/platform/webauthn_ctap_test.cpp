#include "run_task.h"

#include "platform/passkeys/fido2_authenticator.h"
#include "platform/passkeys/webauthn_ctap.h"

#include <QJsonArray>
#include <QTest>

#include <fido.h>

using namespace quorvane::platform;
using namespace quorvane::platform::webauthn;

Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(quorvane::platform::PasskeyFailure)

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

QJsonObject creation(const QJsonObject &changes = {}, const QString &removed = {}) {
    QJsonObject options{{"rp", QJsonObject{{"id", "quorvane.com"}, {"name", "Quorvane"}}},
                        {"user", QJsonObject{{"id", "dXNlci0x"}, {"name", "a@b.c"}, {"displayName", "A"}}},
                        {"challenge", "Y2hhbGxlbmdl"},
                        {"pubKeyCredParams", QJsonArray{QJsonObject{{"type", "public-key"}, {"alg", -7}}}}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        options.insert(it.key(), it.value());
    }
    options.remove(removed);
    return options;
}

QJsonArray params(std::initializer_list<int> algorithms) {
    QJsonArray list;
    for (int alg : algorithms) {
        list.append(QJsonObject{{"type", "public-key"}, {"alg", alg}});
    }
    return list;
}

} // namespace

class WebAuthnCtapTest : public QObject {
    Q_OBJECT

private slots:
    void base64UrlWithoutPadding() {
        QCOMPARE(base64Url(""), QString());
        QCOMPARE(base64Url("f"), QStringLiteral("Zg"));
        QCOMPARE(base64Url("fo"), QStringLiteral("Zm8"));
        QCOMPARE(base64Url("foo"), QStringLiteral("Zm9v"));
        QCOMPARE(base64Url(hex("fbff")), QStringLiteral("-_8")); // "+/8=" in plain base64
        QCOMPARE(fromBase64Url("-_8"), std::optional<QByteArray>(hex("fbff")));
        QCOMPARE(fromBase64Url("Zg=="), std::optional<QByteArray>("f"));
        QVERIFY(!fromBase64Url("+/8="));
        QVERIFY(!fromBase64Url("Zm9v!"));
    }

    void clientDataAndItsHash() {
        const QByteArray clientData = clientDataJson("webauthn.get", "challenge", originFor("quorvane.com"));
        QCOMPARE(clientData, QByteArray("{\"type\":\"webauthn.get\",\"challenge\":\"Y2hhbGxlbmdl\","
                                        "\"origin\":\"https://quorvane.com\",\"crossOrigin\":false}"));
        QCOMPARE(clientDataHash(clientData), hex("48d00f5e11aa5171053934cd4d0c12c84c533bd77275e918a91bed751877d1c3"));
        // Text that needs escaping stays valid JSON.
        QCOMPARE(clientDataJson("webauthn.create", "", "https://a\"b"),
                 QByteArray("{\"type\":\"webauthn.create\",\"challenge\":\"\",\"origin\":\"https://a\\\"b\",\"crossOrigin\":false}"));
    }

    void attestationObjectInCanonicalCbor() {
        MadeCredential none{.id = "id", .format = "none", .authData = hex("010203"), .attStmt = {}};
        QCOMPARE(attestationObject(none), hex("a3" "63666d74" "646e6f6e65" "6761747453746d74" "a0"
                                              "6861757468446174" "61" "43010203"));
        // A statement goes in as the key encoded it; longer data takes a wider length.
        MadeCredential packed{.id = "id", .format = "packed", .authData = QByteArray(300, '\x07'), .attStmt = hex("a163616c6726")};
        const QByteArray object = attestationObject(packed);
        QVERIFY(object.startsWith(hex("a3" "63666d74" "667061636b6564" "6761747453746d74" "a163616c6726"
                                      "6861757468446174" "61" "59012c")));
        QCOMPARE(object.size(), 1 + 4 + 7 + 8 + 6 + 9 + 3 + 300);
    }

    void cborByteStringUnwrapping_data() {
        QTest::addColumn<QByteArray>("cbor");
        QTest::addColumn<std::optional<QByteArray>>("content");
        QTest::newRow("short") << hex("43010203") << std::optional<QByteArray>(hex("010203"));
        QTest::newRow("one-byte length") << hex("5803010203") << std::optional<QByteArray>(hex("010203"));
        QTest::newRow("two-byte length") << hex("590002aabb") << std::optional<QByteArray>(hex("aabb"));
        QTest::newRow("truncated") << hex("430102") << std::optional<QByteArray>();
        QTest::newRow("trailing bytes") << hex("4201020304") << std::optional<QByteArray>();
        QTest::newRow("text, not bytes") << hex("63616263") << std::optional<QByteArray>();
        QTest::newRow("empty") << QByteArray() << std::optional<QByteArray>();
    }
    void cborByteStringUnwrapping() {
        QFETCH(QByteArray, cbor);
        QFETCH(std::optional<QByteArray>, content);
        QCOMPARE(cborByteString(cbor), content);
    }

    void answersInWebAuthnJson() {
        const MadeCredential made{.id = hex("c0ffee"), .format = "none", .authData = hex("01"), .attStmt = {}};
        const QJsonObject registration = registrationResponse(made, "{}");
        QCOMPARE(registration, (QJsonObject{
                                   {"id", "wP_u"}, {"rawId", "wP_u"}, {"type", "public-key"},
                                   {"response", QJsonObject{{"clientDataJSON", "e30"},
                                                            {"attestationObject", base64Url(attestationObject(made))},
                                                            {"transports", QJsonArray{"usb"}}}},
                                   {"clientExtensionResults", QJsonObject{}}}));

        const SignedAssertion signedIn{.id = hex("c0ffee"), .authData = hex("0102"), .signature = hex("3045"), .userHandle = "u1"};
        QCOMPARE(assertionResponse(signedIn, "{}"),
                 (QJsonObject{{"id", "wP_u"}, {"rawId", "wP_u"}, {"type", "public-key"},
                              {"response", QJsonObject{{"clientDataJSON", "e30"}, {"authenticatorData", "AQI"},
                                                       {"signature", "MEU"}, {"userHandle", "dTE"}}},
                              {"clientExtensionResults", QJsonObject{}}}));
        SignedAssertion anonymous = signedIn;
        anonymous.userHandle.clear();
        QVERIFY(assertionResponse(anonymous, "{}")["response"].toObject()["userHandle"].isNull());
    }

    void creationOptionsAsTheKeyNeedsThem() {
        const CredentialRequest request = readCreationOptions(
            creation({{"pubKeyCredParams", params({-999, -257, -7})},
                      {"excludeCredentials", QJsonArray{QJsonObject{{"type", "public-key"}, {"id", "wP_u"}}}},
                      {"authenticatorSelection", QJsonObject{{"residentKey", "preferred"}, {"userVerification", "required"}}},
                      {"timeout", 30000}}),
            "fallback.example");
        QCOMPARE(request.challenge, QByteArray("challenge"));
        QCOMPARE(request.rpId, QStringLiteral("quorvane.com"));
        QCOMPARE(request.userId, QByteArray("user-1"));
        QCOMPARE(request.algorithm, -257); // the service's first choice a key can make
        QCOMPARE(request.excludeIds, QList<QByteArray>{hex("c0ffee")});
        QVERIFY(request.residentKey);
        QCOMPARE(request.userVerification, UserVerification::Required);
        QCOMPARE(request.timeoutMs, 30000);

        const CredentialRequest plain = readCreationOptions(
            creation({{"rp", QJsonObject{{"name", "Q"}}}, {"pubKeyCredParams", QJsonArray{}}}), "quorvane.com");
        QCOMPARE(plain.rpId, QStringLiteral("quorvane.com"));
        QCOMPARE(plain.algorithm, -7);
        QVERIFY(!plain.residentKey);
        QCOMPARE(plain.userVerification, UserVerification::Preferred);
    }

    void unreadableOptionsAreRefused_data() {
        QTest::addColumn<QJsonObject>("options");
        QTest::newRow("no challenge") << creation({}, "challenge");
        QTest::newRow("challenge not base64url") << creation({{"challenge", "a+b/"}});
        QTest::newRow("no user id") << creation({{"user", QJsonObject{{"name", "a"}}}});
        QTest::newRow("user id past 64 bytes") << creation({{"user", QJsonObject{{"id", base64Url(QByteArray(65, 'u'))}}}});
        QTest::newRow("no algorithm a key makes") << creation({{"pubKeyCredParams", params({-999})}});
        QTest::newRow("excluded id unreadable") << creation({{"excludeCredentials", QJsonArray{QJsonObject{{"id", 5}}}}});
        QTest::newRow("empty relying party") << creation({{"rp", QJsonObject{{"id", ""}}}});
    }
    void unreadableOptionsAreRefused() {
        QFETCH(QJsonObject, options);
        QVERIFY_THROWS_EXCEPTION(OptionsError, readCreationOptions(options, "quorvane.com"));
    }

    void requestOptionsAsTheKeyNeedsThem() {
        const AssertionRequest request = readRequestOptions(
            QJsonObject{{"challenge", "Y2hhbGxlbmdl"},
                        {"allowCredentials", QJsonArray{QJsonObject{{"type", "public-key"}, {"id", "wP_u"}}}},
                        {"userVerification", "discouraged"}},
            "quorvane.com");
        QCOMPARE(request.rpId, QStringLiteral("quorvane.com"));
        QCOMPARE(request.allowIds, QList<QByteArray>{hex("c0ffee")});
        QCOMPARE(request.userVerification, UserVerification::Discouraged);
        QCOMPARE(request.timeoutMs, 0);
        QVERIFY_THROWS_EXCEPTION(OptionsError, readRequestOptions(QJsonObject{{"rpId", "quorvane.com"}}, "quorvane.com"));
    }

    void keyErrorsAsFailures_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<PasskeyFailure>("failure");
        QTest::newRow("cancelled on the key") << FIDO_ERR_KEEPALIVE_CANCEL << PasskeyFailure::Cancelled;
        QTest::newRow("no passkey on the key") << FIDO_ERR_NO_CREDENTIALS << PasskeyFailure::NotAllowed;
        QTest::newRow("not touched in time") << FIDO_ERR_ACTION_TIMEOUT << PasskeyFailure::NotAllowed;
        QTest::newRow("PIN blocked") << FIDO_ERR_PIN_BLOCKED << PasskeyFailure::NotAllowed;
        QTest::newRow("key pulled out") << FIDO_ERR_RX << PasskeyFailure::NoAuthenticator;
        QTest::newRow("algorithm unsupported") << FIDO_ERR_UNSUPPORTED_ALGORITHM << PasskeyFailure::Failed;
    }
    void keyErrorsAsFailures() {
        QFETCH(int, error);
        QFETCH(PasskeyFailure, failure);
        QCOMPARE(SecurityKeyAuthenticator::failureFor(error), failure);
    }

    // Runs with no security key attached (as on a build machine): the reader is told to plug one in,
    // and unreadable options are refused before any key is looked for. The PIN is never asked.
    void withoutAKeyTheReaderIsTold() {
        int pinAsked = 0;
        SecurityKeyAuthenticator authenticator(
            "quorvane.com",
            SecurityKeyPrompts{.askPin = [&pinAsked](bool) -> QCoro::Task<std::optional<QString>> {
                                   ++pinAsked;
                                   co_return QStringLiteral("1234");
                               },
                               .failureText = [](PasskeyFailure failure) {
                                   return failure == PasskeyFailure::NoAuthenticator ? QStringLiteral("plug in a key")
                                                                                     : QStringLiteral("other");
                               }});
        for (bool registering : {true, false}) {
            try {
                if (registering) {
                    quorvane::testing::runTask(authenticator.registerCredential(creation()));
                } else {
                    quorvane::testing::runTask(authenticator.authenticate(QJsonObject{{"challenge", "Y2hhbGxlbmdl"}}));
                }
                QFAIL("a ceremony ended without a key");
            } catch (const PasskeyException &error) {
                QCOMPARE(error.failure(), PasskeyFailure::NoAuthenticator);
                QCOMPARE(error.message(), QStringLiteral("plug in a key"));
            }
        }
        try {
            quorvane::testing::runTask(authenticator.registerCredential(creation({{"challenge", "a+b/"}})));
            QFAIL("unreadable options were used");
        } catch (const PasskeyException &error) {
            QCOMPARE(error.failure(), PasskeyFailure::InvalidOptions);
        }
        QCOMPARE(pinAsked, 0);
    }
};

QTEST_GUILESS_MAIN(WebAuthnCtapTest)
#include "webauthn_ctap_test.moc"
