#include "shell_fixture.h"

#include "ui/widgets/cards/story_pictures.h"

#include "core/state/app_state.h"
#include "ui/features/shell/shell_shortcuts.h"
#include "ui/overlays/overlay_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::flushEvents;
using quorvane::testing::ShellFixture;

Q_DECLARE_METATYPE(std::optional<quorvane::ui::ShellCommand>)

namespace {

// A text field inside the shell's content area, focused, its cursor at the start of "draft" (where
// a text field's own Ctrl+K would delete to the end of the line).
QLineEdit *focusedField(ShellFixture &f) {
    auto *field = new QLineEdit(QStringLiteral("draft"), f.desktop()->content());
    field->show();
    field->setFocus();
    field->setCursorPosition(0);
    return field;
}

void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false) {
    if (!autoRepeat) {
        QTest::keyClick(target, Qt::Key(key), modifiers);
        return;
    }
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), true);
    QApplication::sendEvent(target, &event);
}

} // namespace

class ShellShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    // Pictures still loading when a test ends would never finish.
    void cleanup() { QTRY_COMPARE(ui::StoryPictures::loadsInFlight(), 0); }

    void table_data() {
        using C = ShellCommand;
        using R = std::optional<ShellCommand>;
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<R>("command");
        const int ctrl = Qt::ControlModifier;
        const int meta = Qt::MetaModifier;
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << ctrl << R(C::Search);
        QTest::newRow("Meta+K") << int(Qt::Key_K) << meta << R(C::Search);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << ctrl << R(C::CloseTab);
        QTest::newRow("Meta+W") << int(Qt::Key_W) << meta << R(C::CloseTab);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << R(C::Home);
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << R(C::Section0);
        QTest::newRow("Ctrl+3") << int(Qt::Key_3) << ctrl << R(C::Section2);
        QTest::newRow("Ctrl+5") << int(Qt::Key_5) << ctrl << R(C::Section4);
        QTest::newRow("Ctrl+6") << int(Qt::Key_6) << ctrl << R();
        QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << R();
        QTest::newRow("Meta+3") << int(Qt::Key_3) << meta << R();
        QTest::newRow("Ctrl+Shift+3") << int(Qt::Key_3) << (ctrl | shift) << R();
        QTest::newRow("Ctrl+Alt+1") << int(Qt::Key_1) << (ctrl | alt) << R();
        QTest::newRow("Ctrl+keypad 1") << int(Qt::Key_1) << (ctrl | keypad) << R();
        QTest::newRow("Ctrl+Shift+K") << int(Qt::Key_K) << (ctrl | shift) << R();
        QTest::newRow("Ctrl+Meta+K") << int(Qt::Key_K) << (ctrl | meta) << R();
        QTest::newRow("Alt+W") << int(Qt::Key_W) << alt << R();
        QTest::newRow("Shift+Escape") << int(Qt::Key_Escape) << shift << R();
        QTest::newRow("Ctrl+Escape") << int(Qt::Key_Escape) << ctrl << R();
        QTest::newRow("K alone") << int(Qt::Key_K) << 0 << R();
        QTest::newRow("1 alone") << int(Qt::Key_1) << 0 << R();
    }

    void table() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(std::optional<ShellCommand>, command);
        QCOMPARE(shellCommandFor(key, Qt::KeyboardModifiers(modifiers)), command);
    }

    // The keys reach the shell before a focused text field: Ctrl+K opens search and leaves the field's
    // text alone; the sections switch; Escape goes home with the tabs open; the shortcuts keep working
    // after the screen that held the focus is gone.
    void keysFromATextField() {
        ShellFixture f(1280);
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.state->openArticle(f.story("guilin"), true);
        f.state->goHome();
        flushEvents();
        QPointer<QLineEdit> field = focusedField(f);
        QCOMPARE(QApplication::focusWidget(), field.data());

        press(field, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(f.state->section(), 2);
        QVERIFY(!field || field->text() == QStringLiteral("draft"));
        flushEvents();
        QVERIFY(!field); // the screen went with the section
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == f.desktop() || f.desktop()->isAncestorOf(focus)));

        press(focus, Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(f.state->section(), 3);
        press(QApplication::focusWidget(), Qt::Key_Escape, Qt::NoModifier);
        QCOMPARE(f.state->section(), 0);
        QCOMPARE(f.state->openTabIds(), QStringList{QStringLiteral("guilin")});
    }

    // Ctrl+W closes the active tab, again on auto-repeat, and does nothing without one.
    void closeTabWithRepeat() {
        ShellFixture f(1280);
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        for (const char *id : {"guilin", "ai-future", "global-governance"}) {
            f.state->openArticle(f.story(id), true);
        }
        flushEvents();
        f.desktop()->setFocus();
        press(f.desktop(), Qt::Key_W, Qt::ControlModifier);
        press(f.desktop(), Qt::Key_W, Qt::ControlModifier, true);
        QCOMPARE(f.state->openTabIds(), QStringList{QStringLiteral("guilin")});
        QCOMPARE(f.state->activeArticleId(), std::optional<QString>(QStringLiteral("guilin")));
        f.state->goHome();
        QSignalSpy changes(f.state.get(), &AppState::changed);
        press(f.desktop(), Qt::Key_W, Qt::MetaModifier);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(f.state->openTabIds(), QStringList{QStringLiteral("guilin")});
    }

    // Keys the table leaves out, and keys while the focus is outside the desktop shell, do nothing.
    void ignoredKeys() {
        ShellFixture f(1280);
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.state->openArticle(f.story("guilin"), true);
        flushEvents();
        QLineEdit *field = focusedField(f);
        QSignalSpy changes(f.state.get(), &AppState::changed);
        press(field, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        press(field, Qt::Key_3, Qt::MetaModifier);
        press(field, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(changes.count(), 0);

        // A sheet holds the focus: its Escape is its own, the shell's keys stay off.
        auto *sheetField = new QLineEdit;
        detach(f.overlays->showSheet(sheetField), QStringLiteral("Sheet"));
        flushEvents();
        QCOMPARE(QApplication::focusWidget(), sheetField);
        press(sheetField, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(changes.count(), 0);
        f.overlays->dismissAll();
        flushEvents();

        // The mobile layout has no shortcuts.
        f.resize(600);
        f.mobile()->setFocus();
        press(f.mobile(), Qt::Key_K, Qt::ControlModifier);
        press(f.mobile(), Qt::Key_Escape, Qt::NoModifier);
        QCOMPARE(f.state->section(), 0);
        QVERIFY(f.state->activeArticleId());
    }
};

QTEST_MAIN(ShellShortcutsTest)
#include "shell_shortcuts_test.moc"
