/*
 * Checks the sheet that lists, adds and deletes passkeys, using a fake back end and a fake
 * authenticator. SheetFixture signs in, puts the fake into the state's passkey service and opens
 * the sheet over a plain widget. Adding goes from the button to the authenticator, then to the
 * verify request, and ends with a new load of the list. Tests can hold the authenticator back to
 * look at the sheet halfway, or close it there. A changed list has to be served before the step
 * that leads to the reload.
 */
#include "account_routes.h"
#include "fake_passkeys.h"
#include "screen_fixture.h"

#include "core/async/detach.h"
#include "core/services/passkey_service.h"
#include "ui/controls/progress_spinner.h"
#include "ui/features/profile/passkey_settings_sheet.h"
#include "ui/text/text_view.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/dialogs/text_button.h"

#include <QJsonArray>
#include <QTest>

using namespace quorvane;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::FakePasskeys;
using ui::PasskeySettingsSheet;

namespace {

// Also completes deleteLater() calls, which matters when a test checks that a closed sheet is
// really gone.
void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Does not ask whether the target is visible or enabled, so a test can also press a disabled
// button and check that nothing happens.
void tap(QWidget *target) {
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Space);
    flush();
}

// Takes a JSON value for the date so that three cases can be written: a date, a text that is no
// date, and no key at all, which is the default.
QJsonObject passkey(int id, const QString &name, const QJsonValue &createdAt = QJsonValue::Undefined) {
    QJsonObject item{{"id", id}, {"name", name}};
    if (!createdAt.isUndefined()) {
        item.insert("createdAt", createdAt);
    }
    return item;
}

// A signed-in reader with a sheet open over the window; the authenticator is scripted.
struct SheetFixture {
    testing::ScreenFixture screen;
    // Shared with the factory given to the service, so a test can still change the fake's
    // behaviour after the service has been set up.
    std::shared_ptr<FakePasskeys> passkeys = std::make_shared<FakePasskeys>();
    // A guarded pointer: it becomes null if the widget is deleted before the fixture.
    QPointer<QWidget> from = new QWidget;

    SheetFixture() {
        testing::account::serveSignIn(screen.backEnd, "token-A");
        testing::account::serveAccountDefaults(screen.backEnd);
        testing::runTask(screen.state->signIn("reader@example.com", "pw"));
        // Replaces the state's passkey service after signing in, so that registrations reach the
        // fake instead of a platform authenticator.
        screen.state->setPasskeys(std::make_unique<PasskeyService>(screen.state->authApi(), passkeys->factory(passkeys),
                                                                   "quorvane.com", PasskeyService::Texts()));
        screen.backEnd.on("POST", "/api/v1/auth/passkey/register/options",
                          FakeBackEnd::envelopeReply(QJsonObject{{"publicKey", QJsonObject{{"challenge", "Y2g"}}}}));
        screen.backEnd.on("POST", "/api/v1/auth/passkey/register/verify", FakeBackEnd::envelopeReply(QJsonObject{}));
        screen.show(from, {390, 844});
    }

    void serveList(const QJsonArray &items) {
        screen.backEnd.on("GET", "/api/v1/auth/passkeys", FakeBackEnd::envelopeReply(QJsonObject{{"items", items}}));
    }
    // An envelope with a code other than zero and a message; the message is what the sheet reports
    // as its error.
    void failList(const QString &message) {
        screen.backEnd.on("GET", "/api/v1/auth/passkeys",
                          FakeBackEnd::envelopeReply(QJsonObject{}, 9, QJsonValue(message)));
    }
    int listRequests() const { return int(screen.backEnd.requestsTo("/api/v1/auth/passkeys").size()); }

    // Opens the sheet and waits for its first load to answer.
    PasskeySettingsSheet *open() {
        // Taken before opening, so the wait below looks for a new request even if the list was
        // asked for earlier.
        const int before = listRequests();
        // The task is detached instead of awaited, as the test has to go on working with the sheet
        // while it is open.
        detach(ui::showPasskeySettingsSheet(screen.services(), from), "passkey sheet");
        flush();
        auto *sheet = screen.window.findChild<PasskeySettingsSheet *>();
        // QTRY_VERIFY contains a plain return, which does not compile in a function that returns a
        // pointer, hence the lambda. The wait ends once the request is counted; tests then wait
        // for passkeys() or error() themselves.
        [&] { QTRY_VERIFY(listRequests() > before); }();
        return sheet;
    }
};

} // namespace

class PasskeySettingsSheetTest : public QObject {
    Q_OBJECT

private slots:
    void createdDatesWithoutLeadingZeros_data() {
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<QString>("shown");
        // 08:00 UTC is 5 March in zones from UTC-8 to UTC+14, so the row does not depend on the
        // machine's zone.
        QTest::newRow("UTC") << QDateTime(QDate(2025, 3, 5), QTime(8, 0), Qt::UTC) << "2025-3-5";
        // The local day must be kept. Converted to UTC, 23:59 at UTC-5 would be 04:59 on 1
        // January.
        QTest::newRow("local, late in the day") << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << "2025-12-31";
    }
    void createdDatesWithoutLeadingZeros() {
        QFETCH(QDateTime, createdAt);
        QFETCH(QString, shown);
        QCOMPARE(PasskeySettingsSheet::createdDate(createdAt), shown);
    }

    void rowsShowNameAndDateAndNoMadeUpDate() {
        SheetFixture f;
        f.serveList({passkey(1, "Laptop", "2025-03-05T08:00:00Z"), passkey(2, "Phone"), passkey(3, "Old", "garbled")});
        PasskeySettingsSheet *sheet = f.open();
        QTRY_VERIFY(sheet->passkeys());
        QCOMPARE(sheet->passkeys()->size(), 3);
        // A missing date and an unreadable one both give an empty line, so the lines still match
        // the three rows by position.
        QCOMPARE(sheet->createdLines(), (QStringList{"Created 2025-3-5", "", ""}));
        QVERIFY(!sheet->spinner()->isVisible());
        QVERIFY(!sheet->emptyText()->isVisible());
        QCOMPARE(sheet->deleteButtons().size(), 3);

        f.serveList({});
        testing::runTask(sheet->load());
        QVERIFY(sheet->emptyText()->isVisible());
        QVERIFY(sheet->deleteButtons().isEmpty());
    }

    void failedLoadsKeepWhatIsShown() {
        SheetFixture f;
        f.failList("list failed");
        PasskeySettingsSheet *sheet = f.open();
        QTRY_COMPARE(sheet->error(), std::optional<QString>("list failed"));
        // No value means that no list has been loaded yet, which differs from a loaded list
        // without entries.
        QVERIFY(!sheet->passkeys());
        QVERIFY(sheet->spinner()->isVisible()); // a first load that failed keeps the spinner, error under it
        QVERIFY(sheet->errorText()->isVisible());

        f.serveList({passkey(1, "Laptop")});
        testing::runTask(sheet->load());
        QCOMPARE(sheet->passkeys()->size(), 1);
        f.failList("again");
        testing::runTask(sheet->load());
        // The second failure sets the error but leaves the loaded passkey and its delete button in
        // place.
        QCOMPARE(sheet->error(), std::optional<QString>("again"));
        QCOMPARE(sheet->passkeys()->size(), 1);
        QCOMPARE(sheet->deleteButtons().size(), 1);
    }

    void cancelledAuthenticatorShowsItsTextAndKeepsTheList() {
        SheetFixture f;
        f.serveList({passkey(1, "Laptop")});
        PasskeySettingsSheet *sheet = f.open();
        QTRY_VERIFY(sheet->passkeys());
        f.passkeys->failure = platform::PasskeyException(platform::PasskeyFailure::Cancelled, "You cancelled.");
        // "Stray" is a trap: if the sheet reloaded after the cancellation, two passkeys would
        // appear instead of one.
        f.serveList({passkey(1, "Laptop"), passkey(2, "Stray")});
        tap(sheet->addButton());
        QTRY_VERIFY(!sheet->busy());
        QCOMPARE(sheet->error(), std::optional<QString>("You cancelled."));
        QCOMPARE(sheet->passkeys()->size(), 1);
        // The cancellation comes before there is anything to verify, so no verify request may be
        // sent.
        QCOMPARE(f.screen.backEnd.requestsTo("/api/v1/auth/passkey/register/verify").size(), 0);
    }

    void addingDisablesEveryButtonThenReloads() {
        SheetFixture f;
        f.serveList({passkey(1, "Laptop")});
        PasskeySettingsSheet *sheet = f.open();
        QTRY_VERIFY(sheet->passkeys());
        // The authenticator now waits until the test resolves this, which keeps the sheet busy for
        // as long as the checks need.
        f.passkeys->hold = Completion<>();
        tap(sheet->addButton());
        QTRY_COMPARE(f.passkeys->registerOptions.size(), 1);
        QVERIFY(sheet->busy());
        QVERIFY(!sheet->addButton()->isEnabled());
        QVERIFY(!sheet->deleteButtons().constFirst()->isEnabled());
        tap(sheet->deleteButtons().constFirst()); // a disabled button does nothing
        // Only the sheet itself is open; a working delete button would have added its dialog and
        // made this 2.
        QCOMPARE(f.screen.overlays->openCount(), 1);

        // Served before the authenticator is released, because the reload follows on its own once
        // the passkey is verified.
        f.serveList({passkey(1, "Laptop"), passkey(2, "This device")});
        f.passkeys->hold->resolve();
        QTRY_VERIFY(!sheet->busy());
        QCOMPARE(sheet->passkeys()->size(), 2);
        QVERIFY(!sheet->error());
        QVERIFY(sheet->deleteButtons().constFirst()->isEnabled());
        QVERIFY(sheet->addButton()->isEnabled());
    }

    void deleteAsksFirst() {
        SheetFixture f;
        f.serveList({passkey(7, "Laptop")});
        f.screen.backEnd.on("POST", "/api/v1/auth/passkeys/7/delete", FakeBackEnd::envelopeReply(QJsonObject{}));
        PasskeySettingsSheet *sheet = f.open();
        QTRY_VERIFY(sheet->passkeys());
        // Finds a button by its label and skips hidden ones. Without a match it returns null,
        // which tap() reports as a failure.
        const auto dialogButton = [&f](const QString &label) -> ui::TextButton * {
            for (auto *button : f.screen.overlays->findChildren<ui::TextButton *>()) {
                if (button->label() == label && button->isVisible()) {
                    return button;
                }
            }
            return nullptr;
        };

        tap(sheet->deleteButtons().constFirst());
        // The sheet and the dialog that asks for confirmation; cancelling brings the count back to
        // 1.
        QTRY_COMPARE(f.screen.overlays->openCount(), 2);
        tap(dialogButton("Cancel"));
        QTRY_COMPARE(f.screen.overlays->openCount(), 1);
        QVERIFY(!sheet->busy());
        QCOMPARE(f.screen.backEnd.requestsTo("/api/v1/auth/passkeys/7/delete").size(), 0);

        tap(sheet->deleteButtons().constFirst());
        QTRY_VERIFY(dialogButton("Delete"));
        // The empty list is in place before the deletion is confirmed, so the load after it finds
        // no passkey.
        f.serveList({});
        tap(dialogButton("Delete"));
        QTRY_COMPARE(f.screen.backEnd.requestsTo("/api/v1/auth/passkeys/7/delete").size(), 1);
        QTRY_VERIFY(!sheet->busy());
        QCOMPARE(sheet->passkeys()->size(), 0);
    }

    void lateResultsAfterCloseAreHarmless() {
        SheetFixture f;
        f.serveList({passkey(1, "Laptop")});
        // The guarded pointer turns null when the sheet is deleted, which is how the test sees
        // that it has gone.
        QPointer<PasskeySettingsSheet> sheet = f.open();
        QTRY_VERIFY(sheet->passkeys());
        f.passkeys->hold = Completion<>();
        tap(sheet->addButton());
        QTRY_COMPARE(f.passkeys->registerOptions.size(), 1);
        // Closes the sheet while the authenticator is still waiting, so the rest of the
        // registration runs without it.
        f.screen.overlays->dismissAll();
        QTRY_VERIFY(!sheet);
        const int loads = f.listRequests();
        f.passkeys->hold->resolve();
        // The registration is carried through to the verify request even though the sheet that
        // started it is gone.
        QTRY_COMPARE(f.screen.backEnd.requestsTo("/api/v1/auth/passkey/register/verify").size(), 1);
        flush();
        QCOMPARE(f.listRequests(), loads); // nothing reloads for a sheet that has gone
    }
};

// Supplies main(). No time zone is set here, so the expected dates have to hold in the zone of the
// machine.
QTEST_MAIN(PasskeySettingsSheetTest)
#include "passkey_settings_sheet_test.moc"
