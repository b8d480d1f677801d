/*
 * Drives the sign-in sheet the way a reader would, against a fake back end, and checks its rules,
 * its modes, the requests it sends and how it closes. Replies are registered first; openSheet()
 * then starts showSignInSheet() without waiting for it, and the test types, taps and waits. The
 * outcome lands in a shared optional that is empty while the sheet is open, true after a sign-in
 * and false when the reader closes it. Cool-downs run on the fixture's timers, which a test moves
 * forward by hand.
 */
#include "ui/features/profile/sign_in_sheet.h"

#include "ui/controls/flat_text_button.h"
#include "ui/features/profile/auth_error_box.h"
#include "ui/features/profile/auth_field.h"
#include "ui/features/profile/auth_submit_button.h"
#include "ui/features/profile/auth_tabs.h"
#include "ui/features/profile/mfa_challenge_dialog.h"
#include "ui/features/profile/password_strength_meter.h"
#include "ui/features/profile/sign_in_rules.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/blocks/tap_target.h"
#include "ui/widgets/dialogs/text_button.h"

#include "account_routes.h"
#include "screen_fixture.h"

#include "core/async/detach.h"
#include "core/services/passkey_ceremony.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::FakeBackEnd;
namespace account = quorvane::testing::account;

namespace {

// The back end's two accounts: one signs in with its password alone, the other asks for a second factor.
const QString kPlain = QStringLiteral("reader@example.com");
const QString kGuarded = QStringLiteral("guarded@example.com");
// Eleven characters, so it passes the minimum of eight wherever a test needs a password that may
// go out.
const QString kPassword = QStringLiteral("secret-pass");

// The second processEvents() handles what the deletes themselves have posted.
void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The screen fixture that closes whatever sheet is still open before the state goes, so the awaiting
// code finishes while the state it reads is there.
struct ScreenFixture : testing::ScreenFixture {
    using testing::ScreenFixture::ScreenFixture;
    // Runs before the base destroys the state. One flush lets the awaiting code resume, and the
    // second takes care of what that code queued or left to be deleted.
    ~ScreenFixture() {
        overlays->dismissAll();
        flush();
        flush();
    }
};

// Stricter than a bare key press: a hidden or disabled target fails with its object name, so a
// test that wants to act on a disabled control has to call the sheet's method directly. A failure
// leaves only this helper.
void tap(QWidget *target) {
    QVERIFY(target);
    QVERIFY2(target->isVisibleTo(target->window()), qPrintable(target->objectName()));
    QVERIFY2(target->isEnabled(), qPrintable(target->objectName()));
    QTest::keyClick(target, Qt::Key_Space);
    flush();
}

// Replaces the old text and sends real key presses, so limits on typing apply, such as the six
// characters of the code field. It also works on a field the current mode hides.
void type(AuthField *field, const QString &text) {
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

// The reply is a copy, so the delay touches only the route it is registered for. Tests use it to
// act while a request is still on its way.
FakeBackEnd::Reply delayed(FakeBackEnd::Reply reply, int milliseconds) {
    reply.delay = std::chrono::milliseconds(milliseconds);
    return reply;
}

// The message is what the sheet or the dialog is expected to show, word for word.
FakeBackEnd::Reply refusal(const QString &message) {
    return FakeBackEnd::envelopeReply(QJsonValue::Null, 1, message, 400);
}

// The sheet opened over the fixture's window, and what showSignInSheet gave back once it closed.
struct OpenSheet {
    // Turns null when the sheet is deleted, which is how tests see that it has really gone.
    QPointer<SignInSheet> sheet;
    // Shared with the detached coroutine, which may write the result after the test has let go of
    // its own copy.
    std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
};

OpenSheet openSheet(ScreenFixture &fixture) {
    auto *page = new QWidget;
    fixture.show(page, {1280, 900});
    OpenSheet open;
    // Everything the coroutine needs is passed as an argument and so copied into its frame.
    // Captures would live in the temporary lambda, which is gone before the coroutine resumes.
    detach([](ScreenServices services, QPointer<QWidget> from, std::shared_ptr<std::optional<bool>> result) -> QCoro::Task<> {
        *result = co_await showSignInSheet(std::move(services), std::move(from));
    }(fixture.services(), page, open.result),
           QStringLiteral("sign-in sheet"));
    // Gives the sheet a chance to be built before it is looked up; otherwise the pointer could be
    // null.
    flush();
    open.sheet = fixture.window.findChild<SignInSheet *>();
    return open;
}

// Expected texts are looked up by key in the fixture's language, so the tests do not depend on the
// wording.
QString t(ScreenFixture &fixture, const char *key) { return fixture.state->l10n().t(QString::fromLatin1(key)); }

MfaChallengeDialog *mfaDialog(ScreenFixture &fixture) { return fixture.window.findChild<MfaChallengeDialog *>(); }

void serveAccount(ScreenFixture &fixture) {
    account::serveAccountDefaults(fixture.backEnd);
    account::serveMe(fixture.backEnd);
}

} // namespace

class SignInSheetTest : public QObject {
    Q_OBJECT

private slots:
    // The three flags are in the order of SignInModes. The last two columns hold the key of the
    // refusal expected from submitting and from sending a code; an empty one means the step is
    // allowed.
    void refusals_data() {
        QTest::addColumn<bool>("signUp");
        QTest::addColumn<bool>("emailCode");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("phoneNumber");
        QTest::addColumn<QString>("submit"); // the refusal's key, empty when it may go
        QTest::addColumn<QString>("send");

        // The minimum of eight is counted on the password as typed, so a trailing blank makes up
        // the eighth character.
        QTest::newRow("password as typed: seven and a blank is eight") << false << false << false << kPlain
                                                                       << "1234567 " << "" << "" << "" << "";
        QTest::newRow("seven characters") << false << false << false << kPlain << "1234567" << "" << "" << "authValidation" << "";
        // The address is trimmed before it is judged, so two blanks are as good as none. Sending a
        // code needs the address too, so both steps are refused.
        QTest::newRow("blank e-mail") << false << false << false << "  " << kPassword << "" << "" << "authValidation"
                                      << "authValidation";
        QTest::newRow("sign-up, short password") << true << false << false << kPlain << "short" << "" << ""
                                                 << "authValidation" << "";
        // The same missing address gives different messages: submitting names the code form, while
        // sending names the address.
        QTest::newRow("e-mail code without e-mail") << false << true << false << "" << "" << "123456" << ""
                                                    << "codeValidation" << "authValidation";
        // Seven characters as typed but five once trimmed, and six are needed. Sending is allowed,
        // since it needs no more than the address.
        QTest::newRow("e-mail code, code of five") << false << true << false << kPlain << "" << " 12345 " << ""
                                                   << "codeValidation" << "";
        QTest::newRow("e-mail code, fine") << false << true << false << kPlain << "" << "123456" << "" << "" << "";
        // Trimmed, this number has seven digits and is refused; the next row's eight are enough.
        QTest::newRow("phone of seven") << false << false << true << "" << "" << "123456" << " 1380013 "
                                        << "codeValidation" << "authValidation";
        QTest::newRow("phone, fine") << false << false << true << "" << "" << "123456" << "13800138" << "" << "";
        QTest::newRow("phone, short code") << false << false << true << "" << "" << "12345" << "13800138"
                                           << "codeValidation" << "";
        // With sign-up set, the e-mail code flag has no say: the password is judged, and the empty
        // code does not matter.
        QTest::newRow("sign-up outranks code modes") << true << true << false << kPlain << kPassword << "" << "" << "" << "";
    }

    // The rules alone, then the sheet: the message is shown and nothing reaches the back end.
    void refusals() {
        QFETCH(bool, signUp);
        QFETCH(bool, emailCode);
        QFETCH(bool, phone);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, code);
        QFETCH(QString, phoneNumber);
        QFETCH(QString, submit);
        QFETCH(QString, send);
        const SignInModes modes{signUp, emailCode, phone};
        const SignInInput input{email, password, code, phoneNumber};
        // No refusal is turned into an empty string, so it can be compared with the empty column.
        QCOMPARE(submitRefusal(modes, input).value_or(QString()), submit);
        QCOMPARE(sendCodeRefusal(modes, input).value_or(QString()), send);
        // An allowed submission would go to the back end, so those rows end with the rules.
        if (submit.isEmpty()) {
            return;
        }

        ScreenFixture fixture;
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        QVERIFY(sheet);
        if (signUp) {
            tap(sheet->tabs()->createAccountTab());
        } else if (phone) {
            tap(sheet->phoneLink());
        } else if (emailCode) {
            tap(sheet->emailCodeLink());
        }
        // The taps must lead to the very modes the rules were asked about, or the two halves of
        // the test would check different things.
        QCOMPARE(sheet->modes(), modes);
        // Every input is filled whatever the mode shows, so the refusal has to come from the
        // fields that the mode reads.
        sheet->emailField()->setText(email);
        sheet->passwordField()->setText(password);
        // Same as the password, so a mismatch cannot be the reason for the refusal.
        sheet->confirmationField()->setText(password);
        sheet->codeField()->setText(code);
        sheet->phoneField()->setText(phoneNumber);
        tap(sheet->submitButton());
        QCOMPARE(sheet->error().value_or(QString()), t(fixture, qPrintable(submit)));
        QVERIFY(sheet->errorBox()->isVisible());
        QCOMPARE(sheet->errorBox()->text(), t(fixture, qPrintable(submit)));
        QVERIFY(!sheet->busy());
        // Only the sign-in routes count here; other requests of the fixture may be on the list.
        for (const auto &request : fixture.backEnd.requests()) {
            QVERIFY2(!request.path.startsWith("/api/v1/auth"), qPrintable(request.path));
        }
    }

    void strength_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("one letter") << "a" << 1 << "Weak";
        // Length alone does not lift the level: eight letters of one kind stay at 1, like a single
        // letter, and a digit among eight characters makes it 2.
        QTest::newRow("eight lower-case letters") << "abcdefgh" << 1 << "Weak";
        QTest::newRow("eight and a digit") << "abcdefg1" << 2 << "Fair";
        QTest::newRow("both cases and a digit") << "abcdefghA1" << 3 << "Good";
        QTest::newRow("twelve, every kind") << "Abcdefgh1!xy" << 4 << "Strong";
        // Ten characters, but just two kinds, letters and symbols, so the level is the same as for
        // eight with a digit.
        QTest::newRow("a blank and a non-Latin letter count as symbols") << "abcdefgh é" << 2 << "Fair";
    }

    void strength() {
        QFETCH(QString, password);
        QFETCH(int, level);
        QFETCH(QString, label);
        QCOMPARE(passwordStrengthLevel(password), level);

        ScreenFixture fixture;
        OpenSheet open = openSheet(fixture);
        // The meter belongs to creating an account and is hidden while signing in.
        tap(open.sheet->tabs()->createAccountTab());
        PasswordStrengthMeter *meter = open.sheet->strengthMeter();
        QVERIFY(meter->isVisible());
        // Starting from a strong password makes sure the meter has to come down; the empty row
        // would otherwise pass on a meter that never moved.
        open.sheet->passwordField()->setText(QStringLiteral("Abcdefgh1!xyz")); // the meter follows every change
        open.sheet->passwordField()->lineEdit()->clear();
        open.sheet->passwordField()->lineEdit()->insert(password); // as typed, non-Latin letters too
        QCOMPARE(meter->level(), level);
        QCOMPARE(meter->label(), label);
        const QColor pale(0xE3, 0xEA, 0xF4);
        // Bars count from 1 and those above the level stay pale: at level 2, bars 1 and 2 are
        // coloured while 3 and 4 are pale.
        for (int bar = 1; bar <= 4; ++bar) {
            QCOMPARE(meter->barColor(bar) == pale, bar > level);
        }
        if (level == 0) {
            QCOMPARE(meter->labelColor(), fixture.context.theme().colors().muted);
        }
    }

    // Each mode shows its own fields and labels; the typed texts survive the round trip.
    void modesShowTheirFieldsAndKeepTheTexts() {
        // Walks from password to e-mail code, to phone, back to password, to e-mail code again and
        // on to sign-up. The address and the code typed on the way must still be there whenever
        // their fields return.
        ScreenFixture fixture;
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        QVERIFY(sheet->emailField()->isVisible() && sheet->passwordField()->isVisible());
        QVERIFY(!sheet->codeField()->isVisible() && !sheet->nameField()->isVisible() && !sheet->strengthMeter()->isVisible());
        QCOMPARE(sheet->submitButton()->label(), t(fixture, "signIn"));

        tap(sheet->emailCodeLink());
        type(sheet->emailField(), kPlain);
        type(sheet->codeField(), QStringLiteral("1234567")); // six at most
        QCOMPARE(sheet->codeField()->text(), QStringLiteral("123456"));
        // Once its mode is on, the link offers the way back to the password.
        QCOMPARE(sheet->emailCodeLink()->label(), t(fixture, "passwordLogin"));
        QCOMPARE(sheet->submitButton()->label(), t(fixture, "codeSignIn"));
        QVERIFY(!sheet->passwordField()->isVisible());

        tap(sheet->phoneLink());
        // Phone takes the place of the e-mail code; the two modes are not on together.
        QVERIFY(sheet->modes().phone && !sheet->modes().emailCode);
        QVERIFY(sheet->phoneField()->isVisible() && !sheet->emailField()->isVisible());
        QVERIFY(!sheet->emailCodeLink()->isVisible() && !sheet->forgotPasswordLink()->isVisible() &&
                !sheet->passkeyLink()->isVisible());
        QCOMPARE(sheet->phoneLink()->label(), t(fixture, "passwordLogin"));

        // A second tap on the phone link leads to the password mode, not to the e-mail code mode
        // that was on before it.
        tap(sheet->phoneLink());
        QVERIFY(sheet->modes().passwordMode());
        QCOMPARE(sheet->emailField()->text(), kPlain);
        tap(sheet->emailCodeLink());
        QCOMPARE(sheet->codeField()->text(), QStringLiteral("123456"));

        tap(sheet->tabs()->createAccountTab());
        // Sign-up switches the e-mail code mode off, and the links to other ways in go with it.
        QVERIFY(sheet->modes().signUp && !sheet->modes().emailCode);
        QVERIFY(sheet->nameField()->isVisible() && sheet->confirmationField()->isVisible());
        QVERIFY(!sheet->phoneLink()->isVisible());
        QCOMPARE(sheet->submitButton()->label(), t(fixture, "createAccount"));
    }

    // A mode change clears the error; the eye buttons show and hide the text and leave it alone.
    void modeChangesClearTheErrorAndTheEyeDoesNot() {
        ScreenFixture fixture;
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        // Submitting the empty form is the shortest way to an error, as it is refused without a
        // request.
        tap(sheet->submitButton());
        QVERIFY(sheet->error());
        QCOMPARE(sheet->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        tap(sheet->passwordField()->eyeButton());
        QCOMPARE(sheet->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        QVERIFY(sheet->error());
        tap(sheet->passwordField()->eyeButton());
        QCOMPARE(sheet->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        tap(sheet->emailCodeLink());
        QVERIFY(!sheet->error());
        QVERIFY(!sheet->errorBox()->isVisible());
    }

    void aSignUpWithAnotherConfirmationSendsNothing() {
        ScreenFixture fixture;
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        tap(sheet->tabs()->createAccountTab());
        type(sheet->emailField(), kPlain);
        type(sheet->passwordField(), kPassword);
        // The confirmation is compared as typed, so one trailing blank is a mismatch.
        type(sheet->confirmationField(), kPassword + " ");
        QTest::keyClick(sheet->confirmationField()->lineEdit(), Qt::Key_Return); // Enter submits
        flush();
        QCOMPARE(sheet->error().value_or(QString()), t(fixture, "passwordMismatch"));
        QVERIFY(!sheet->busy());
        QVERIFY(sheet->submitButton()->isEnabled());
        QVERIFY(fixture.backEnd.requestsTo("/api/v1/auth/register").isEmpty());
    }

    // Every way in, against the back end: the bodies go out as the service expects them, the reader ends
    // signed in, the sheet closes and its opener hears so.
    void eachWayInEndsSignedIn_data() {
        // Bodies are compared byte for byte, so the order of the keys counts as well, for example
        // the name after the password. The snack column holds a text key; empty means that no
        // snack may show.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("snack");
        // The blank before the password is kept on purpose, while the address arrives trimmed.
        QTest::newRow("password") << "password" << "/api/v1/auth/login"
                                  << QByteArray("{\"email\":\"reader@example.com\",\"password\":\" secret-pass\"}")
                                  << true << "";
        // Registering signs the reader in even when the address is not verified yet; the
        // difference is the snack about the mail that was sent.
        QTest::newRow("sign-up, unverified") << "signUp" << "/api/v1/auth/register"
                                             << QByteArray("{\"email\":\"reader@example.com\",\"password\":\" secret-pass\",\"name\":\"Ann\"}")
                                             << false << "verificationSent";
        QTest::newRow("sign-up, verified") << "signUp" << "/api/v1/auth/register"
                                           << QByteArray("{\"email\":\"reader@example.com\",\"password\":\" secret-pass\",\"name\":\"Ann\"}")
                                           << true << "";
        QTest::newRow("e-mail code") << "emailCode" << "/api/v1/auth/email-code/login"
                                     << QByteArray("{\"email\":\"reader@example.com\",\"code\":\"246810\"}") << true << "";
        QTest::newRow("phone code") << "phone" << "/api/v1/auth/phone/login"
                                    << QByteArray("{\"phone\":\"+8613800138000\",\"code\":\"246810\"}") << true << "";
    }

    void eachWayInEndsSignedIn() {
        QFETCH(QString, way);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, verified);
        QFETCH(QString, snack);
        ScreenFixture fixture;
        serveAccount(fixture);
        QJsonObject user = account::user(kPlain);
        // Overrides what the helper filled in, because this flag decides whether the sign-up snack
        // appears.
        user["emailVerified"] = verified;
        fixture.backEnd.on("POST", path, account::sessionReply("token-A", {}, user));
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        if (way == "signUp") {
            tap(sheet->tabs()->createAccountTab());
            type(sheet->nameField(), QStringLiteral(" Ann "));
        } else if (way == "emailCode") {
            tap(sheet->emailCodeLink());
        } else if (way == "phone") {
            tap(sheet->phoneLink());
        }
        // All the fields are filled in every mode, hidden ones too. The body then shows that just
        // the fields of the chosen mode go out, and that address, phone and name lose their outer
        // blanks.
        type(sheet->emailField(), QStringLiteral(" ") + kPlain + QStringLiteral(" "));
        type(sheet->phoneField(), QStringLiteral(" +8613800138000"));
        type(sheet->passwordField(), QStringLiteral(" ") + kPassword); // the password goes as typed
        type(sheet->confirmationField(), QStringLiteral(" ") + kPassword);
        type(sheet->codeField(), QStringLiteral("246810"));
        tap(sheet->submitButton());
        QTRY_VERIFY(open.result->has_value());
        // The first star goes through the shared pointer and the second reads the optional, which
        // the wait above has shown to hold a value.
        QVERIFY(**open.result);
        QVERIFY(fixture.state->signedIn());
        QCOMPARE(fixture.state->token().value_or(QString()), QStringLiteral("token-A"));
        const QList<FakeBackEnd::Request> requests = fixture.backEnd.requestsTo(path);
        // One tap, one request; the body is read only after that is certain.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].body, body);
        QCOMPARE(fixture.overlays->snackBarText(), snack.isEmpty() ? QString() : t(fixture, qPrintable(snack)));
        flush();
        // The result arrives before the sheet is deleted, hence the flush in front of this check.
        QVERIFY(!open.sheet);
    }

    void aSecondSubmitWhileBusyMakesNoCall() {
        ScreenFixture fixture;
        serveAccount(fixture);
        // The 150 ms keep the first request open while the further attempts are made.
        fixture.backEnd.on("POST", "/api/v1/auth/login", delayed(account::sessionReply("token-A"), 150));
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        type(sheet->emailField(), kPlain);
        type(sheet->passwordField(), kPassword);
        tap(sheet->submitButton());
        QVERIFY(sheet->busy());
        QVERIFY(sheet->submitButton()->isBusy() && !sheet->submitButton()->isEnabled());
        QVERIFY(!sheet->tabs()->createAccountTab()->isEnabled() && !sheet->forgotPasswordLink()->isEnabled());
        // The button is disabled by now, so the two other ways in are tried: the method itself and
        // Enter in a field. Both must be stopped by the busy state.
        sheet->submit();
        QTest::keyClick(sheet->passwordField()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(open.result->has_value());
        QCOMPARE(fixture.backEnd.requestsTo("/api/v1/auth/login").size(), 1);
    }

    void aRefusedSignInShowsTheServiceMessage() {
        ScreenFixture fixture;
        // The tags are part of the message and must come through unchanged, not be dropped or read
        // as formatting.
        fixture.backEnd.on("POST", "/api/v1/auth/login", refusal(QStringLiteral("<b>密码错误</b>")));
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        type(sheet->emailField(), kPlain);
        type(sheet->passwordField(), kPassword);
        tap(sheet->submitButton());
        // The sheet leaves its busy state when the refusal has been handled, so the checks below
        // see the final picture.
        QTRY_VERIFY(!sheet->busy());
        QCOMPARE(sheet->errorBox()->text(), QStringLiteral("<b>密码错误</b>"));
        QVERIFY(!fixture.state->signedIn());
        QCOMPARE(sheet->passwordField()->text(), kPassword); // kept for another try
    }

    // The guarded account: the challenge token goes on with the code; a wrong code keeps the dialog and
    // the right one closes the dialog and then the sheet.
    void theSecondFactorFinishesTheSignIn() {
        ScreenFixture fixture;
        serveAccount(fixture);
        // Instead of a session the login answers with a challenge, and that makes the sheet open
        // the code dialog.
        fixture.backEnd.on("POST", "/api/v1/auth/login",
                           FakeBackEnd::envelopeReply(QJsonObject{{"mfaRequired", true}, {"challengeToken", "challenge-7"}}));
        // Replies are given in turn: the first code is refused and the second brings the session.
        fixture.backEnd.onSequence("POST", "/api/v1/auth/mfa/verify",
                                   {refusal(QStringLiteral("验证码错误")),
                                    account::sessionReply("token-G", {}, account::user(kGuarded, "G", true))});
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        type(sheet->emailField(), kGuarded);
        type(sheet->passwordField(), kPassword);
        tap(sheet->submitButton());
        QTRY_VERIFY(mfaDialog(fixture));
        MfaChallengeDialog *dialog = mfaDialog(fixture);
        // The sign-in is still under way beneath the dialog, so the sheet stays locked.
        QVERIFY(sheet->busy());
        QVERIFY(!sheet->error()); // the challenge never shows as text

        // A tap outside does not dismiss it.
        QWidget *scrim = fixture.overlays->childAt(5, 5);
        QVERIFY(scrim);
        // The point is near the window's corner, well away from the dialog. Escape is tried next,
        // and the dialog has to outlast both.
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(dialog->codeField()->lineEdit(), Qt::Key_Escape);
        flush();
        QVERIFY(mfaDialog(fixture));

        type(dialog->codeField(), QStringLiteral("000000"));
        tap(dialog->verifyButton());
        // The refusal shows inside the dialog, which becomes usable again without starting the
        // sign-in over.
        QTRY_COMPARE(dialog->error().value_or(QString()), QStringLiteral("验证码错误"));
        QVERIFY(!dialog->busy());
        QVERIFY(mfaDialog(fixture));
        QVERIFY(!fixture.state->signedIn());

        // Typed with blanks around it; the body checked below carries the bare six digits.
        type(dialog->codeField(), QStringLiteral(" 123456 "));
        tap(dialog->verifyButton());
        QTRY_VERIFY(open.result->has_value());
        QVERIFY(**open.result);
        QVERIFY(fixture.state->signedIn());
        QVERIFY(fixture.state->profile()->mfaEnabled);
        const QList<FakeBackEnd::Request> verifications = fixture.backEnd.requestsTo("/api/v1/auth/mfa/verify");
        QCOMPARE(verifications.size(), 2);
        // The second attempt uses the same challenge token, so a wrong code does not use it up on
        // this side.
        QCOMPARE(verifications[1].body, QByteArray("{\"challengeToken\":\"challenge-7\",\"code\":\"123456\"}"));
        flush();
        QVERIFY(!mfaDialog(fixture));
        QVERIFY(!open.sheet);
    }

    // No verify route is registered, since cancelling must not send a code. Afterwards the sheet
    // is ready for another try and shows no error, because giving up is not a failure.
    void cancellingTheSecondFactorReturnsToTheSheet() {
        ScreenFixture fixture;
        fixture.backEnd.on("POST", "/api/v1/auth/login",
                           FakeBackEnd::envelopeReply(QJsonObject{{"mfaRequired", true}, {"challengeToken", "c"}}));
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        type(sheet->emailField(), kGuarded);
        type(sheet->passwordField(), kPassword);
        tap(sheet->submitButton());
        QTRY_VERIFY(mfaDialog(fixture));
        tap(mfaDialog(fixture)->cancelButton());
        QTRY_VERIFY(!mfaDialog(fixture));
        QVERIFY(open.sheet);
        QVERIFY(!sheet->busy());
        QVERIFY(!sheet->error());
        QVERIFY(!sheet->errorBox()->isVisible());
        QVERIFY(sheet->submitButton()->isEnabled());
        // The opener is still waiting: only closing the sheet or signing in gives it an answer.
        QVERIFY(!open.result->has_value());
    }

    // The reader closes the sheet while the sign-in is on its way: the sheet is gone untouched, and the
    // state still signs in when the answer comes.
    void closingWhileASignInIsPendingLeavesTheStateToFinish() {
        ScreenFixture fixture;
        serveAccount(fixture);
        // Long enough to close the sheet before the answer comes.
        fixture.backEnd.on("POST", "/api/v1/auth/login", delayed(account::sessionReply("token-A"), 200));
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        type(sheet->emailField(), kPlain);
        type(sheet->passwordField(), kPassword);
        tap(sheet->submitButton());
        // Closing must wait until the request has really left, or there would be no pending
        // sign-in to test.
        QTRY_COMPARE(fixture.backEnd.requestsTo("/api/v1/auth/login").size(), 1);
        // Pressed without tap(), because its flush could delete the sheet before the emptied
        // password field can be looked at.
        QTest::keyClick(sheet->closeButton(), Qt::Key_Space);
        // Closing wipes the secrets at once.
        QVERIFY(open.sheet);
        QVERIFY(open.sheet->passwordField()->text().isEmpty());
        flush();
        QTRY_VERIFY(open.result->has_value());
        // The opener hears false, since the reader closed the sheet before the sign-in was done,
        // even though the state signs in a moment later.
        QVERIFY(!**open.result);
        QVERIFY(!open.sheet);
        QTRY_VERIFY(fixture.state->signedIn());
        // Leaves time for anything that still follows the late answer, which must not bring up
        // another overlay.
        QTest::qWait(50);
        QCOMPARE(fixture.overlays->openCount(), 0);
    }

    // Send code: the button says "resend" after a success, and is held while the request runs and for
    // a short while after it, so repeated clicks do not send repeated codes.
    void sendCodeIsHeldWhileInFlightAndForACoolDown() {
        ScreenFixture fixture;
        // The delay keeps the request open while the button and the direct call are checked.
        fixture.backEnd.on("POST", "/api/v1/auth/phone/request", delayed(FakeBackEnd::envelopeReply(QJsonObject{}), 100));
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        tap(sheet->phoneLink());
        type(sheet->phoneField(), QStringLiteral(" 13800138000 "));
        tap(sheet->sendCodeButton());
        QVERIFY(!sheet->sendCodeButton()->isEnabled());
        QVERIFY(!sheet->busy()); // the rest of the sheet stays usable
        // Calls the method past the disabled button; with a request already running it must do
        // nothing. The call after the success checks the same for the cool-down.
        sheet->sendCode();
        QTRY_VERIFY(sheet->codeSent());
        QCOMPARE(sheet->sendCodeButton()->label(), t(fixture, "resendCode"));
        QCOMPARE(fixture.overlays->snackBarText(), t(fixture, "codeSent"));
        QVERIFY(!sheet->sendCodeButton()->isEnabled());
        sheet->sendCode();
        flush();
        // Three attempts so far and one request: the two direct calls were swallowed.
        QCOMPARE(fixture.backEnd.requestsTo("/api/v1/auth/phone/request").size(), 1);
        QCOMPARE(fixture.backEnd.requestsTo("/api/v1/auth/phone/request")[0].body, QByteArray("{\"phone\":\"13800138000\"}"));

        // Moves the fixture's timers, so nothing really waits. The same step runs out the snack,
        // so the "code sent" text awaited below has to come from the second request.
        fixture.timers.advance(kAuthRequestCoolDown);
        QVERIFY(sheet->sendCodeButton()->isEnabled());
        QCOMPARE(fixture.overlays->snackBarText(), QString());
        tap(sheet->sendCodeButton());
        QTRY_COMPARE(fixture.overlays->snackBarText(), t(fixture, "codeSent"));
        QCOMPARE(fixture.backEnd.requestsTo("/api/v1/auth/phone/request").size(), 2);
        QVERIFY(sheet->codeSent());
    }

    void aFailedSendLeavesTheButtonReady() {
        ScreenFixture fixture;
        fixture.backEnd.on("POST", "/api/v1/auth/email-code/request", refusal(QStringLiteral("发送太频繁")));
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        tap(sheet->emailCodeLink());
        tap(sheet->sendCodeButton());
        // This error comes from the sheet's own rule. The one after the address is typed comes
        // from the service, so the two texts must differ.
        QCOMPARE(sheet->error().value_or(QString()), t(fixture, "authValidation"));
        type(sheet->emailField(), kPlain);
        tap(sheet->sendCodeButton());
        QTRY_COMPARE(sheet->error().value_or(QString()), QStringLiteral("发送太频繁"));
        QVERIFY(!sheet->codeSent());
        // Only a success starts the cool-down; after a failure the reader may try again at once.
        QVERIFY(sheet->sendCodeButton()->isEnabled());
    }

    // Forgot password: a success clears an earlier error beside its snack, and the link rests a while.
    void forgotPasswordClearsAnEarlierErrorAndRests() {
        ScreenFixture fixture;
        fixture.backEnd.on("POST", "/api/v1/auth/password-reset/request", FakeBackEnd::envelopeReply(QJsonObject{}));
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        tap(sheet->forgotPasswordLink());
        // Without an address the sheet refuses by itself, which also leaves an error for the later
        // success to clear.
        QCOMPARE(sheet->error().value_or(QString()), t(fixture, "authValidation"));
        QVERIFY(fixture.backEnd.requestsTo("/api/v1/auth/password-reset/request").isEmpty());
        type(sheet->emailField(), QStringLiteral(" ") + kPlain);
        tap(sheet->forgotPasswordLink());
        QTRY_COMPARE(fixture.overlays->snackBarText(), t(fixture, "resetSent"));
        QVERIFY(!sheet->error());
        QVERIFY(open.sheet); // the sheet stays open
        QVERIFY(!sheet->forgotPasswordLink()->isEnabled());
        // The link is resting, so even a direct call must not send a second mail; the count below
        // stays at one.
        sheet->forgotPassword();
        flush();
        const QList<FakeBackEnd::Request> resets = fixture.backEnd.requestsTo("/api/v1/auth/password-reset/request");
        QCOMPARE(resets.size(), 1);
        QCOMPARE(resets[0].body, QByteArray("{\"email\":\"reader@example.com\"}"));
        fixture.timers.advance(kAuthRequestCoolDown);
        QVERIFY(sheet->forgotPasswordLink()->isEnabled());
    }

    // Passkey sign-in goes through the state; without an authenticator its failure shows as text.
    void passkeySignInShowsTheStatesFailure() {
        ScreenFixture fixture;
        OpenSheet open = openSheet(fixture);
        SignInSheet *sheet = open.sheet;
        // No address yet, so the sheet's own rule answers first and the passkey code is not
        // reached.
        tap(sheet->passkeyLink());
        QCOMPARE(sheet->error().value_or(QString()), t(fixture, "authValidation"));
        type(sheet->emailField(), kPlain);
        tap(sheet->passkeyLink());
        QTRY_VERIFY(!sheet->busy());
        QVERIFY(sheet->error());
        QVERIFY(!sheet->error()->isEmpty());
        // The address is valid now, so the text has to be the state's failure and not the earlier
        // message left standing.
        QVERIFY(sheet->error() != t(fixture, "authValidation"));
        QVERIFY(open.sheet);
        QVERIFY(!fixture.state->signedIn());
    }

    // With an authenticator, the passkey link signs in with the trimmed address and closes the sheet.
    void aPasskeySignInClosesTheSheet() {
        // Stands in for the authenticator: it notes the address it is given and returns a ready
        // session. The state owns it, so the addresses go to a list outside that the test can
        // still read.
        struct Ceremony : PasskeyCeremony {
            QStringList *emails;
            explicit Ceremony(QStringList *emails) : emails(emails) {}
            QCoro::Task<> registerPasskey(QString) override { co_return; }
            QCoro::Task<AuthSession> login(QString email) override {
                emails->append(email);
                co_return AuthSession{QStringLiteral("token-P"), AccountProfile{email, QStringLiteral("P"), true, false}, {}};
            }
        };
        ScreenFixture fixture;
        serveAccount(fixture);
        QStringList emails;
        fixture.state->setPasskeys(std::make_unique<Ceremony>(&emails));
        OpenSheet open = openSheet(fixture);
        type(open.sheet->emailField(), QStringLiteral(" ") + kPlain + QStringLiteral(" "));
        tap(open.sheet->passkeyLink());
        QTRY_VERIFY(open.result->has_value());
        QVERIFY(**open.result);
        // Exactly one entry without blanks: the ceremony ran once and got the trimmed address.
        QCOMPARE(emails, QStringList{kPlain});
        QCOMPARE(fixture.state->token().value_or(QString()), QStringLiteral("token-P"));
    }

    void theOpenerGoneShowsNothing() {
        ScreenFixture fixture;
        // With no opener to show over, the call has to end by itself with false; if it opened a
        // sheet, it would wait for a reader.
        const bool signedIn = testing::runTask(showSignInSheet(fixture.services(), QPointer<QWidget>()));
        QVERIFY(!signedIn);
        QCOMPARE(fixture.overlays->openCount(), 0);
    }
};

int main(int argc, char **argv) {
    // Created before the tests because the fixtures build widgets; the result of qExec becomes the
    // exit code.
    QApplication app(argc, argv);
    SignInSheetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sign_in_sheet_test.moc"
