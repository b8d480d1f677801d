// The shell's keyboard shortcuts on a real X display (run under Xvfb with the xcb platform): key events
// made by the X server itself, through XTest, the way a keyboard makes them, Num Lock and the keypad
// included. Skipped when there is no display or no XTest library.

#include "shell_fixture.h"

#include "ui/widgets/cards/story_pictures.h"

#include "core/state/app_state.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::flushEvents;
using quorvane::testing::ShellFixture;

namespace {

// XTest's one call we need, loaded at run time (the library has no development files here).
using FakeKeyEvent = int (*)(Display *, unsigned int keycode, int isPress, unsigned long delay);

class Keyboard {
public:
    Keyboard() {
        _display = XOpenDisplay(nullptr);
        if (void *library = dlopen("libXtst.so.6", RTLD_NOW)) {
            _fake = reinterpret_cast<FakeKeyEvent>(dlsym(library, "XTestFakeKeyEvent"));
        }
    }
    ~Keyboard() {
        if (_display) {
            XCloseDisplay(_display);
        }
    }
    bool isReady() const { return _display && _fake; }

    // Holds `modifiers` (key syms) down, taps `key`, lets the modifiers go.
    void chord(std::initializer_list<KeySym> modifiers, KeySym key) {
        for (KeySym modifier : modifiers) {
            send(modifier, true);
        }
        send(key, true);
        send(key, false);
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
            send(*it, false);
        }
        XFlush(_display);
    }

private:
    void send(KeySym sym, bool press) { _fake(_display, XKeysymToKeycode(_display, sym), press ? 1 : 0, 0); }

    Display *_display = nullptr;
    FakeKeyEvent _fake = nullptr;
};

} // namespace

class ShellShortcutsX11Test : public QObject {
    Q_OBJECT

private slots:
    // Pictures still loading when a test ends would never finish.
    void cleanup() { QTRY_COMPARE(ui::StoryPictures::loadsInFlight(), 0); }

    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            QSKIP("needs the xcb platform on an X display (xvfb-run)");
        }
        if (!Keyboard().isReady()) {
            QSKIP("no X display or no XTest library");
        }
    }

    // A text field inside the shell holds the focus. Each negative key is followed by a key that does
    // act, so that its having done nothing is known without waiting: X delivers keys in order.
    void realKeysFromATextField() {
        ShellFixture f(1280);
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.state->openArticle(f.story("guilin"), true);
        f.state->goHome();
        flushEvents();
        auto *field = new QLineEdit(QStringLiteral("draft"), f.desktop()->content());
        field->show();
        field->setFocus();
        field->setCursorPosition(0);
        QTRY_COMPARE(QApplication::focusWidget(), field);

        QList<int> sections;
        connect(f.state.get(), &AppState::changed, this, [&] { sections.append(f.state->section()); });
        Keyboard keys;

        // Ctrl+K from the field: the search section, the field's text untouched (its own Ctrl+K would
        // have cut it).
        QPointer<QLineEdit> guard(field);
        keys.chord({XK_Control_L}, XK_k);
        QTRY_COMPARE(f.state->section(), 2);
        QVERIFY(!guard || guard->text() == QStringLiteral("draft"));

        // Ctrl+Shift+3 and the keypad's 1 with Ctrl, Num Lock off and on, do nothing; Ctrl+4 of the
        // main row does.
        sections.clear();
        keys.chord({XK_Control_L, XK_Shift_L}, XK_3);
        keys.chord({XK_Control_L}, XK_KP_1);
        keys.chord({}, XK_Num_Lock);
        keys.chord({XK_Control_L}, XK_KP_1);
        keys.chord({}, XK_Num_Lock);
        keys.chord({XK_Super_L}, XK_3);
        keys.chord({XK_Control_L}, XK_4);
        QTRY_COMPARE(f.state->section(), 3);
        QCOMPARE(sections, QList<int>{3});

        // Escape goes home and keeps the tab; Meta+K opens search.
        keys.chord({}, XK_Escape);
        QTRY_COMPARE(f.state->section(), 0);
        QCOMPARE(f.state->openTabIds(), QStringList{QStringLiteral("guilin")});
        keys.chord({XK_Super_L}, XK_k);
        QTRY_COMPARE(f.state->section(), 2);
    }
};

QTEST_MAIN(ShellShortcutsX11Test)
#include "shell_shortcuts_x11_test.moc"
