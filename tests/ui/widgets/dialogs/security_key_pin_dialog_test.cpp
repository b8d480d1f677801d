#include "screen_fixture.h"

#include "core/async/detach.h"
#include "core/l10n/l10n.h"
#include "ui/widgets/dialogs/security_key_pin_dialog.h"
#include "ui/widgets/dialogs/text_button.h"

#include <QLineEdit>
#include <QTest>

using namespace quorvane;

namespace {

struct Asked {
    bool done = false;
    std::optional<QString> pin;
};

QCoro::Task<> ask(testing::ScreenFixture &f, bool retry, std::shared_ptr<Asked> asked) {
    asked->pin = co_await ui::askSecurityKeyPin(f.overlays.get(), &f.context, f.state->l10n(), retry);
    asked->done = true;
}

ui::SecurityKeyPinForm *openForm(testing::ScreenFixture &f, bool retry, const std::shared_ptr<Asked> &asked) {
    auto *page = new QWidget;
    f.show(page, {390, 844});
    detach(ask(f, retry, asked), "PIN dialog");
    QCoreApplication::processEvents();
    return f.overlays->findChild<ui::SecurityKeyPinForm *>();
}

} // namespace

class SecurityKeyPinDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Enter gives the typed PIN; an empty field is not accepted.
    void enterConfirmsATypedPin() {
        testing::ScreenFixture f;
        auto asked = std::make_shared<Asked>();
        ui::SecurityKeyPinForm *form = openForm(f, false, asked);
        QVERIFY(form);
        QCOMPARE(form->field()->echoMode(), QLineEdit::Password);
        QVERIFY(!form->findChild<QWidget *>("pinWrong"));
        QTest::keyClick(form->field(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.overlays->openCount(), 1);
        QTest::keyClicks(form->field(), "2468");
        QTest::keyClick(form->field(), Qt::Key_Return);
        QTRY_VERIFY(asked->done);
        QCOMPARE(asked->pin, std::optional<QString>("2468"));
    }

    // A second try shows the wrong-PIN line; cancelling gives no PIN.
    void cancelGivesNoPin() {
        testing::ScreenFixture f;
        auto asked = std::make_shared<Asked>();
        ui::SecurityKeyPinForm *form = openForm(f, true, asked);
        QVERIFY(form);
        QVERIFY(form->findChild<QWidget *>("pinWrong"));
        QTest::keyClicks(form->field(), "1111");
        ui::TextButton *cancel = nullptr;
        for (auto *button : f.overlays->findChildren<ui::TextButton *>()) {
            if (button->label() == f.state->l10n().t("cancel")) {
                cancel = button;
            }
        }
        QVERIFY(cancel);
        QTest::keyClick(cancel, Qt::Key_Space);
        QTRY_VERIFY(asked->done);
        QVERIFY(!asked->pin);
    }
};

QTEST_MAIN(SecurityKeyPinDialogTest)
#include "security_key_pin_dialog_test.moc"
