#include "screen_fixture.h"

#include "animations.h"
#include "app/app_gate.h"
#include "app/quorvane_app.h"
#include "ui/features/shell/main_shell.h"
#include "ui/features/splash/splash_screen.h"
#include "ui/widgets/cards/story_pictures.h"
#include "ui/navigation/page_stack.h"

#include <QApplication>
#include <QTest>

using namespace quorvane;
using namespace quorvane::app;
using namespace std::chrono_literals;
using quorvane::testing::ScreenFixture;

namespace {

void flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The root view in the fixture's window, past the splash.
QuorvaneApp *rootIn(ScreenFixture &f) {
    testing::runTask(f.state->completeOnboarding());
    ui::ScreenServices services = f.services();
    services.openStory = {};
    auto *root = new QuorvaneApp(services, &f.window);
    f.show(root, {1280, 800});
    QTest::qWaitFor([root] { return qobject_cast<ui::SplashScreen *>(root->gate()->currentPage())->hasPicture(); });
    f.timers.advance(1700ms);
    flush();
    return root;
}

} // namespace

class QuorvaneAppTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        // Pictures still loading when the test ends would never finish.
        QTRY_COMPARE(ui::StoryPictures::loadsInFlight(), 0);
    }

    void windowSetUp() {
        ScreenFixture f;
        QuorvaneApp *root = rootIn(f);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Quorvane"));
        QCOMPARE(root->pages()->depth(), 1);
        QCOMPARE(root->gate()->page(), AppGate::Page::Shell);
    }

    // The stored text scale is held to 0.85 … 1.3 for the window; the stored value stays.
    void textScaleIsClamped_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("applied");
        QTest::newRow("2.0") << 2.0 << 1.3;
        QTest::newRow("0.5") << 0.5 << 0.85;
        QTest::newRow("1.12") << 1.12 << 1.12;
        QTest::newRow("0.85") << 0.85 << 0.85;
    }

    void textScaleIsClamped() {
        QFETCH(double, stored);
        QFETCH(double, applied);
        ScreenFixture f;
        rootIn(f);
        f.state->setTextScale(stored);
        QCOMPARE(f.context.textScale(), applied);
        QCOMPARE(f.state->textScale(), stored);
    }

    // Arabic and Uyghur turn the whole window right to left at once, every page and the overlay with
    // it; any other language turns it back. The locale follows the language.
    void directionAndLocaleFollowTheLanguage() {
        ScreenFixture f;
        QuorvaneApp *root = rootIn(f);
        QWidget *deep = root->gate()->currentPage()->findChildren<QWidget *>().last();
        f.state->setLanguage(AppLanguage::Arabic);
        QCOMPARE(f.window.layoutDirection(), Qt::RightToLeft);
        QVERIFY(deep->isRightToLeft());
        QVERIFY(f.overlays->isRightToLeft());
        QCOMPARE(f.context.language(), AppLanguage(AppLanguage::Arabic));
        f.state->setLanguage(AppLanguage::Uyghur);
        QVERIFY(deep->isRightToLeft());
        f.state->setLanguage(AppLanguage::Chinese);
        QCOMPARE(f.window.layoutDirection(), Qt::LeftToRight);
        QVERIFY(deep->isLeftToRight());
        QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
        QTRY_VERIFY(!f.state->contentLoading());
    }

    // Light and dark by the theme mode; with animations the change fades over 200 ms.
    void themeFollowsTheMode() {
        ScreenFixture f;
        QuorvaneApp *root = rootIn(f);
        f.state->setThemeMode(ThemeMode::Dark);
        QVERIFY(f.context.theme().isDark());
        QCOMPARE(f.window.palette().color(QPalette::Window), AppTheme::dark().colors().pageBackground);
        QVERIFY(!root->isChangingTheme()); // animations are off in the fixture

        f.context.setAnimationsEnabled(true);
        f.state->setThemeMode(ThemeMode::Light);
        QVERIFY(!f.context.theme().isDark());
        QVERIFY(root->isChangingTheme());
        testing::finishAnimations(root);
        flush();
        QVERIFY(!root->isChangingTheme());
        f.state->setThemeMode(ThemeMode::Light); // no change, no fade
        QVERIFY(!root->isChangingTheme());
    }
};

QTEST_MAIN(QuorvaneAppTest)
#include "quorvane_app_test.moc"
