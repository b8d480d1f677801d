#include "ui/features/onboarding/onboarding_screen.h"

#include "core/data/local_store.h"
#include "ui/features/onboarding/onboarding_hero_panel.h"
#include "ui/features/onboarding/onboarding_tiles.h"

#include "screen_fixture.h"

#include <QAbstractButton>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::runTask;
using quorvane::testing::ScreenFixture;

namespace {

QAbstractButton *button(QWidget *screen, const QString &name) {
    auto *found = screen->findChild<QAbstractButton *>(name);
    if (!found) {
        qFatal("No button %s", qPrintable(name));
    }
    return found;
}

void tap(QWidget *screen, const QString &name) {
    QAbstractButton *target = button(screen, name);
    QVERIFY2(target->isVisible(), qPrintable(name));
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

// The screen shown at `size`, its hero picture loaded (nothing is left in flight when the test ends).
OnboardingScreen *shown(ScreenFixture &fixture, QSize size) {
    auto *screen = new OnboardingScreen(fixture.services());
    fixture.show(screen, size);
    auto *hero = screen->findChild<OnboardingHeroPanel *>();
    if (!QTest::qWaitFor([&] { return hero->hasPicture(); })) {
        qFatal("The welcome picture did not load");
    }
    return screen;
}

// The preferences as they are on disk now.
LocalStore storedPreferences(ScreenFixture &fixture) { return runTask(LocalStore::open(*fixture.fakes.folders)); }

} // namespace

class OnboardingScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The choices start from the reader's present settings (a replayed onboarding shows them); only the
    // language applies at once, the theme and notifications when the screen is finished; finishing
    // stores all three and completes onboarding.
    void choicesApplyAndAreStored() {
        ScreenFixture fixture;
        fixture.state->setThemeMode(ThemeMode::Light);
        OnboardingScreen *screen = shown(fixture, {1280, 900});
        QVERIFY(!fixture.state->onboarded());
        QVERIFY(qobject_cast<OnboardingThemeTile *>(button(screen, "theme-light"))->isChosen());
        QVERIFY(qobject_cast<OnboardingLanguageTile *>(button(screen, "language-en"))->isChosen());
        QVERIFY(fixture.state->notificationsEnabled());

        tap(screen, "language-fr");
        QCOMPARE(fixture.state->language(), AppLanguage(AppLanguage::French));
        QCOMPARE(button(screen, "start")->text(), L10n(AppLanguage::French).t("getStarted"));
        QVERIFY(qobject_cast<OnboardingLanguageTile *>(button(screen, "language-fr"))->isChosen());

        tap(screen, "theme-dark");
        tap(screen, "notifications-switch");
        QCOMPARE(screen->chosenThemeMode(), ThemeMode::Dark);
        QVERIFY(!screen->notificationsWanted());
        QCOMPARE(fixture.state->themeMode(), ThemeMode::Light);
        QVERIFY(fixture.state->notificationsEnabled());
        QVERIFY(!fixture.state->onboarded());

        tap(screen, "start");
        QVERIFY(fixture.state->onboarded());
        QCOMPARE(fixture.state->themeMode(), ThemeMode::Dark);
        QVERIFY(!fixture.state->notificationsEnabled());
        QCOMPARE(fixture.state->language(), AppLanguage(AppLanguage::French));
        QTRY_VERIFY(storedPreferences(fixture).readOnboarded());
        const LocalStore stored = storedPreferences(fixture);
        QCOMPARE(stored.readTheme(), ThemeMode::Dark);
        QVERIFY(!stored.readNotifications());
        QCOMPARE(stored.readLanguage(), AppLanguage(AppLanguage::French));
        QTRY_VERIFY(!fixture.state->contentLoading()); // the new language's stories were asked for
    }

    // Skip applies the choices exactly as start does; a second press while finishing runs nothing.
    // Every language's own name is shaped by a face of its script: drawing the tiles in an interface of
    // another script prints nothing (Qt warns when it tries a face without the script's shaping tables).
    void languageNamesDrawWithoutWarnings_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("english") << int(AppLanguage::English);
        QTest::newRow("chinese") << int(AppLanguage::Chinese);
        QTest::newRow("arabic") << int(AppLanguage::Arabic);
    }

    void languageNamesDrawWithoutWarnings() {
        QFETCH(int, language);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("OpenType support missing")));
        ScreenFixture fixture{AppLanguage(AppLanguage::Value(language))};
        auto *screen = new OnboardingScreen(fixture.services());
        fixture.show(screen, {1280, 800});
        QVERIFY(!screen->findChildren<OnboardingLanguageTile *>().isEmpty());
        screen->grab();
    }

    void skipFinishesOnce() {
        ScreenFixture fixture(AppLanguage::Chinese);
        OnboardingScreen *screen = shown(fixture, {390, 844});
        tap(screen, "theme-dark");
        tap(screen, "notifications-switch");

        QSignalSpy changes(fixture.state.get(), &AppState::changed);
        tap(screen, "skip");
        QVERIFY(screen->isBusy());
        QVERIFY(fixture.state->onboarded());
        QCOMPARE(fixture.state->themeMode(), ThemeMode::Dark);
        QVERIFY(!fixture.state->notificationsEnabled());
        QCOMPARE(fixture.state->language(), AppLanguage(AppLanguage::Chinese));

        const qsizetype afterFirst = changes.size();
        tap(screen, "skip");
        QVERIFY(!button(screen, "start")->isEnabled());
        QTest::mouseClick(button(screen, "start"), Qt::LeftButton);
        QCOMPARE(changes.size(), afterFirst);
    }

    // The start gate replaces (deletes) the screen as soon as onboarding completes, inside the change
    // notice; finishing must not touch the screen afterwards.
    void screenMayGoWhileCompleting() {
        ScreenFixture fixture;
        QPointer<OnboardingScreen> screen = shown(fixture, {1280, 900});
        connect(fixture.state.get(), &AppState::changed, screen, [&] {
            if (fixture.state->onboarded()) {
                delete screen.data();
            }
        });
        tap(screen, "start");
        QVERIFY(!screen);
        QVERIFY(fixture.state->onboarded());
        QTRY_VERIFY(storedPreferences(fixture).readOnboarded());
    }

    void layoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("939 stacks") << 939 << false;
        QTest::newRow("940 side by side") << 940 << true;
        QTest::newRow("390 stacks") << 390 << false;
    }

    // Ten language tiles (Arabic is not offered) in two columns; the hero and the choices side by side
    // from 940 pixels, else stacked.
    void layoutByWidth() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        ScreenFixture fixture;
        OnboardingScreen *screen = shown(fixture, {width, 900});
        QCOMPARE(screen->isWide(), wide);

        QWidget *hero = screen->findChild<QWidget *>("onboarding-hero");
        QWidget *options = screen->findChild<QWidget *>("onboarding-options");
        const QRect heroBox(hero->mapTo(screen, QPoint()), hero->size());
        const QRect optionsBox(options->mapTo(screen, QPoint()), options->size());
        if (wide) {
            QVERIFY(optionsBox.left() >= heroBox.right());
            QVERIFY(options->width() <= 560);
        } else {
            QCOMPARE(hero->height(), 292);
            QVERIFY(optionsBox.top() >= heroBox.bottom());
        }

        const QList<OnboardingLanguageTile *> tiles = screen->findChildren<OnboardingLanguageTile *>();
        QCOMPARE(tiles.size(), 10);
        QSet<int> columns;
        for (OnboardingLanguageTile *tile : tiles) {
            QVERIFY(tile->language() != AppLanguage::Arabic);
            columns.insert(tile->mapTo(screen, QPoint()).x());
        }
        QCOMPARE(columns.size(), 2);
    }
};

QTEST_MAIN(OnboardingScreenTest)
#include "onboarding_screen_test.moc"
