#include "ui/features/profile/mfa_settings_sheet.h"

#include "ui/features/profile/auth_field.h"
#include "ui/features/profile/auth_submit_button.h"
#include "ui/features/profile/selectable_text.h"
#include "ui/text/text_view.h"

#include "account_routes.h"
#include "screen_fixture.h"

#include "core/async/detach.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::FakeBackEnd;
namespace account = quorvane::testing::account;

namespace {

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The screen fixture that closes whatever sheet is still open before the state goes, so the awaiting
// code finishes while the state it reads is there.
struct ScreenFixture : testing::ScreenFixture {
    using testing::ScreenFixture::ScreenFixture;
    ~ScreenFixture() {
        overlays->dismissAll();
        flush();
        flush();
    }
};

void tap(QWidget *target) {
    QVERIFY(target);
    QVERIFY(target->isVisibleTo(target->window()));
    QVERIFY(target->isEnabled());
    QTest::keyClick(target, Qt::Key_Space);
    flush();
}

FakeBackEnd::Reply refusal(const QString &message) {
    return FakeBackEnd::envelopeReply(QJsonValue::Null, 1, message, 400);
}

FakeBackEnd::Reply delayed(FakeBackEnd::Reply reply, int milliseconds) {
    reply.delay = std::chrono::milliseconds(milliseconds);
    return reply;
}

// Signs the fixture's reader in, with or without the second factor.
void signIn(ScreenFixture &fixture, bool mfaEnabled) {
    account::serveAccountDefaults(fixture.backEnd);
    const QJsonObject user = account::user("reader@example.com", "Reader", mfaEnabled);
    account::serveSignIn(fixture.backEnd, "token-A", {}, user);
    account::serveMe(fixture.backEnd, {}, user);
    testing::runTask(fixture.state->signIn("reader@example.com", "secret-pass"));
    QVERIFY(fixture.state->signedIn());
}

struct OpenSheet {
    QPointer<MfaSettingsSheet> sheet;
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

OpenSheet openSheet(ScreenFixture &fixture) {
    if (!fixture.window.isVisible()) {
        fixture.show(new QWidget, {390, 844});
    }
    QWidget *from = fixture.window.layout()->itemAt(0)->widget();
    OpenSheet open;
    detach([](ScreenServices services, QPointer<QWidget> from, std::shared_ptr<bool> closed) -> QCoro::Task<> {
        co_await showMfaSettingsSheet(std::move(services), std::move(from));
        *closed = true;
    }(fixture.services(), from, open.closed),
           QStringLiteral("second-factor sheet"));
    flush();
    open.sheet = fixture.window.findChild<MfaSettingsSheet *>();
    return open;
}

QString t(ScreenFixture &fixture, const char *key) { return fixture.state->l10n().t(QString::fromLatin1(key)); }

const QJsonObject kSetup{{"secret", "JBSWY3DPEHPK3PXP"},
                         {"otpauthUri", "otpauth://totp/Quorvane:reader@example.com?secret=JBSWY3DPEHPK3PXP&issuer=<b>Q</b>"},
                         {"recoveryCodes", QJsonArray{"abcd-efgh", "ijkl-mnop", "qrst-uvwx"}}};

} // namespace

class MfaSettingsSheetTest : public QObject {
    Q_OBJECT

private slots:
    // An account with the second factor sees only the form that turns it off; the code goes out trimmed,
    // the account is read again and the sheet closes.
    void anEnabledAccountSeesOnlyTheDisableForm() {
        ScreenFixture fixture;
        signIn(fixture, true);
        fixture.backEnd.on("POST", "/api/v1/auth/mfa/disable", FakeBackEnd::envelopeReply(QJsonObject{}));
        OpenSheet open = openSheet(fixture);
        MfaSettingsSheet *sheet = open.sheet;
        QVERIFY(sheet);
        QCOMPARE(sheet->stage(), MfaSettingsSheet::Stage::Enabled);
        QVERIFY(sheet->shownSetup().isEmpty());
        QVERIFY(sheet->findChildren<SelectableText *>().isEmpty());
        QCOMPARE(sheet->actionButton()->label(), t(fixture, "mfaDisable"));
        QVERIFY(sheet->codeField()->isVisible());
        QCOMPARE(sheet->codeField()->lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(sheet->codeField()->lineEdit()->maxLength(), 32767); // a recovery code must fit

        account::serveMe(fixture.backEnd, {}, account::user("reader@example.com", "Reader", false));
        QTest::keyClicks(sheet->codeField()->lineEdit(), QStringLiteral(" rcvr-code-01 "));
        tap(sheet->actionButton());
        QTRY_VERIFY(*open.closed);
        QCOMPARE(fixture.backEnd.requestsTo("/api/v1/auth/mfa/disable").value(0).body,
                 QByteArray("{\"code\":\"rcvr-code-01\"}"));
        QVERIFY(!fixture.state->profile()->mfaEnabled);
    }

    // Setting up: the secret, the address and the codes appear verbatim and as plain text; a wrong code
    // keeps the setup for another try at once; the right one turns the factor on and closes the sheet.
    void aSetupSurvivesAWrongCodeAndTheRightOneTurnsItOn() {
        ScreenFixture fixture;
        signIn(fixture, false);
        fixture.backEnd.on("POST", "/api/v1/auth/mfa/setup", FakeBackEnd::envelopeReply(kSetup));
        fixture.backEnd.onSequence("POST", "/api/v1/auth/mfa/confirm",
                                   {refusal(QStringLiteral("验证码错误")), FakeBackEnd::envelopeReply(QJsonObject{})});
        OpenSheet open = openSheet(fixture);
        MfaSettingsSheet *sheet = open.sheet;
        QCOMPARE(sheet->stage(), MfaSettingsSheet::Stage::NotSetUp);
        QVERIFY(!sheet->codeField());
        QCOMPARE(sheet->actionButton()->label(), t(fixture, "mfaSetUp"));
        tap(sheet->actionButton());
        QTRY_COMPARE(sheet->stage(), MfaSettingsSheet::Stage::SetUp);
        QTRY_VERIFY(!sheet->busy());
        const QStringList expected{"JBSWY3DPEHPK3PXP",
                                   "otpauth://totp/Quorvane:reader@example.com?secret=JBSWY3DPEHPK3PXP&issuer=<b>Q</b>",
                                   "abcd-efgh  ijkl-mnop  qrst-uvwx"};
        QCOMPARE(sheet->shownSetup(), expected);
        for (SelectableText *text : sheet->findChildren<SelectableText *>()) {
            QVERIFY(text->isReadOnly());
            QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        QCOMPARE(sheet->actionButton()->label(), t(fixture, "mfaConfirm"));

        QTest::keyClicks(sheet->codeField()->lineEdit(), QStringLiteral("000000"));
        tap(sheet->actionButton());
        QTRY_COMPARE(sheet->error().value_or(QString()), QStringLiteral("验证码错误"));
        QTRY_VERIFY(!sheet->busy());
        QVERIFY(sheet->errorText()->isVisible());
        QCOMPARE(sheet->errorText()->text(), QStringLiteral("验证码错误"));
        QCOMPARE(sheet->stage(), MfaSettingsSheet::Stage::SetUp);
        QCOMPARE(sheet->shownSetup(), expected);
        QVERIFY(sheet->actionButton()->isEnabled());

        account::serveMe(fixture.backEnd, {}, account::user("reader@example.com", "Reader", true));
        sheet->codeField()->lineEdit()->setText(QStringLiteral("123456"));
        QTest::keyClick(sheet->codeField()->lineEdit(), Qt::Key_Return); // Enter confirms too
        QTRY_VERIFY(*open.closed);
        const QList<FakeBackEnd::Request> confirms = fixture.backEnd.requestsTo("/api/v1/auth/mfa/confirm");
        QCOMPARE(confirms.size(), 2);
        QCOMPARE(confirms[1].body, QByteArray("{\"code\":\"123456\"}"));
        QVERIFY(fixture.state->profile()->mfaEnabled);
    }

    // While a request runs the button is held and a second press makes no call.
    void aSecondPressWhileBusyMakesNoCall() {
        ScreenFixture fixture;
        signIn(fixture, false);
        fixture.backEnd.on("POST", "/api/v1/auth/mfa/setup", delayed(FakeBackEnd::envelopeReply(kSetup), 150));
        OpenSheet open = openSheet(fixture);
        MfaSettingsSheet *sheet = open.sheet;
        tap(sheet->actionButton());
        QVERIFY(sheet->busy());
        QVERIFY(!sheet->actionButton()->isEnabled());
        sheet->act();
        QTest::keyClick(sheet->actionButton(), Qt::Key_Space);
        QTRY_COMPARE(sheet->stage(), MfaSettingsSheet::Stage::SetUp);
        QCOMPARE(fixture.backEnd.requestsTo("/api/v1/auth/mfa/setup").size(), 1);
    }

    // Closing drops the setup with its widgets; the next sheet starts without one.
    void closingDropsTheSetup() {
        ScreenFixture fixture;
        signIn(fixture, false);
        fixture.backEnd.on("POST", "/api/v1/auth/mfa/setup", FakeBackEnd::envelopeReply(kSetup));
        OpenSheet open = openSheet(fixture);
        tap(open.sheet->actionButton());
        QTRY_COMPARE(open.sheet->stage(), MfaSettingsSheet::Stage::SetUp);
        QPointer<SelectableText> secret = open.sheet->findChild<SelectableText *>();
        QVERIFY(secret);
        QTest::keyClick(open.sheet, Qt::Key_Escape);
        QTRY_VERIFY(*open.closed);
        flush();
        QVERIFY(!open.sheet);
        QVERIFY(!secret);

        OpenSheet again = openSheet(fixture);
        QVERIFY(again.sheet);
        QCOMPARE(again.sheet->stage(), MfaSettingsSheet::Stage::NotSetUp);
        QVERIFY(!again.sheet->setup());
    }

    // A session that ended meanwhile shows the state's refusal.
    void aSignedOutReaderSeesTheRefusal() {
        ScreenFixture fixture;
        OpenSheet open = openSheet(fixture);
        tap(open.sheet->actionButton());
        QTRY_COMPARE(open.sheet->error().value_or(QString()), QStringLiteral("请先登录"));
        QVERIFY(!open.sheet->busy());
        QCOMPARE(open.sheet->stage(), MfaSettingsSheet::Stage::NotSetUp);
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    MfaSettingsSheetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "mfa_settings_sheet_test.moc"
