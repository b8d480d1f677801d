/*
 * Checks how libfido2 is loaded at run time and how passkey ceremonies end without it. Two tests
 * work on Fido2Library directly: system() has to yield a table with its functions filled in, and
 * load() has to yield null for a file it cannot use. The last test gives SecurityKeyAuthenticator
 * a loader that returns null, so its result does not depend on what the machine has installed or
 * plugged in.
 */
#include "run_task.h"

#include "platform/passkeys/fido2_authenticator.h"
#include "platform/passkeys/fido2_library.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace quorvane::platform;

class Fido2LibraryTest : public QObject {
    Q_OBJECT

private slots:
    // libfido2 is installed wherever the reader builds: every function resolves, to the function of that name.
    void theSystemLibraryLoadsWhole() {
        const Fido2Library *fido = Fido2Library::system();
        QVERIFY(fido);
#define QUORVANE_FIDO2_PRESENT(name) QVERIFY2(fido->name, "fido_" #name);
        // The list macro applies the check to each name it holds, so a function added to the list
        // is checked here too. A null strerr, for instance, fails with the text "fido_strerr".
        QUORVANE_FIDO2_FUNCTIONS(QUORVANE_FIDO2_PRESENT)
#undef QUORVANE_FIDO2_PRESENT
        QCOMPARE(QByteArray(fido->strerr(FIDO_ERR_PIN_INVALID)), QByteArray("FIDO_ERR_PIN_INVALID"));
        fido_dev_info_t *list = fido->dev_info_new(4);
        QVERIFY(list);
        // Takes the address of the pointer, since libfido2 sets it to null after freeing; the
        // count has to match the one given to dev_info_new.
        fido->dev_info_free(&list, 4);
        QVERIFY(!list);
        QCOMPARE(Fido2Library::system(), fido); // loaded once
    }

    // A library that is missing or is not libfido2 is reported as unavailable (in the debug log, with the
    // reason), not as a crash.
    void anUnusableLibraryIsUnavailable_data() {
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QString>("logged");
        QTest::newRow("not installed") << QByteArray("libquorvane-absent-fido2.so.1") << QStringLiteral("cannot load");
        // zlib opens without trouble, so this row gets past loading and fails at the lookup of a
        // symbol.
        QTest::newRow("another library") << QByteArray("libz.so.1") << QStringLiteral("has no fido_init");
    }
    void anUnusableLibraryIsUnavailable() {
        QFETCH(QByteArray, fileName);
        QFETCH(QString, logged);
        // Has to be set up before load() runs. It also works as a check: QTest fails the test if
        // no debug message matches. The pattern is not anchored, so the system's own wording may
        // surround it.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(logged)));
        QVERIFY(!Fido2Library::load(fileName.constData()));
    }

    // Without libfido2 both ceremonies end as with no key plugged in, in the reader's language; no PIN is asked.
    void withoutTheLibraryTheReaderIsToldToPlugInAKey() {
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
                               }},
            []() -> const Fido2Library * { return nullptr; });
        const QJsonObject creation{
            {"rp", QJsonObject{{"id", "quorvane.com"}, {"name", "Quorvane"}}},
            {"user", QJsonObject{{"id", "dXNlci0x"}, {"name", "a@b.c"}, {"displayName", "A"}}},
            {"challenge", "Y2hhbGxlbmdl"},
            {"pubKeyCredParams", QJsonArray{QJsonObject{{"type", "public-key"}, {"alg", -7}}}}};
        for (bool registering : {true, false}) {
            try {
                if (registering) {
                    quorvane::testing::runTask(authenticator.registerCredential(creation));
                } else {
                    quorvane::testing::runTask(authenticator.authenticate(QJsonObject{{"challenge", "Y2hhbGxlbmdl"}}));
                }
                // Reached only if runTask returns normally; the catch below relies on runTask
                // passing the ceremony's exception on.
                QFAIL("a ceremony ended without libfido2");
            } catch (const PasskeyException &error) {
                QCOMPARE(error.failure(), PasskeyFailure::NoAuthenticator);
                QCOMPARE(error.message(), QStringLiteral("plug in a key"));
            }
        }
        QCOMPARE(pinAsked, 0);
    }
};

QTEST_GUILESS_MAIN(Fido2LibraryTest)
#include "fido2_library_test.moc"
