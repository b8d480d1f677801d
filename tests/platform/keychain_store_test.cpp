#include "run_task.h"

#include "core/services/secure_token_store.h"
#include "platform/keychain_store.h"

#include <QTest>

using namespace quorvane;
using quorvane::testing::runTask;

// Run by CTest twice: withKeyring inside a private D-Bus session with an unlocked GNOME keyring
// (with_keyring.sh), withoutKeychain on a session bus that does not exist.
class KeychainStoreTest : public QObject {
    Q_OBJECT

private slots:
    void withKeyring() {
        auto keychain = std::make_shared<platform::KeychainStore>(QStringLiteral("Quorvane test"));
        SecureTokenStore store(keychain);
        QVERIFY(!runTask(store.read()));

        QVERIFY(runTask(store.write(QStringLiteral("  tok-1 \n"))));
        QCOMPARE(runTask(keychain->read(SecureTokenStore::key)), std::optional<QString>(QStringLiteral("  tok-1 \n")));
        QCOMPARE(runTask(store.read()), std::optional<QString>(QStringLiteral("tok-1")));

        QVERIFY(runTask(store.write(QStringLiteral("   "))));
        QVERIFY(!runTask(store.read())); // blanks only: no token

        QVERIFY(runTask(store.write(QStringLiteral("tok-2"))));
        runTask(store.remove());
        QVERIFY(!runTask(store.read()));
        runTask(store.remove()); // nothing left to remove: still no failure
    }

    void withoutKeychain() {
        SecureTokenStore store(std::make_shared<platform::KeychainStore>(QStringLiteral("Quorvane test")));
        QVERIFY(!runTask(store.read()));
        QVERIFY(!runTask(store.write(QStringLiteral("tok"))));
        runTask(store.remove());
        QVERIFY(!runTask(store.read()));
    }
};

QTEST_GUILESS_MAIN(KeychainStoreTest)
#include "keychain_store_test.moc"
