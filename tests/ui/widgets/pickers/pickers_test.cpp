#include "screen_fixture.h"
#include "task_probe.h"

#include "core/state/app_state.h"
#include "ui/overlays/overlay_host.h"
#include "ui/widgets/dialogs/text_button.h"
#include "ui/widgets/fit_scroll_area.h"
#include "ui/widgets/pickers/info_dialog.h"
#include "ui/widgets/pickers/language_picker.h"
#include "ui/widgets/pickers/language_pill.h"
#include "ui/widgets/pickers/text_size_picker.h"
#include "ui/widgets/pickers/theme_picker.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;
using quorvane::testing::TaskProbe;

namespace {

void flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The names of the choices of an open sheet that are marked selected.
QStringList selectedIn(QWidget *root, const QString &prefix) {
    QStringList names;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->objectName().startsWith(prefix) && widget->property("selected").toBool()) {
            names << widget->objectName().mid(prefix.size());
        }
    }
    return names;
}

// A widget in the fixture's window for the pickers to open from.
QWidget *opener(ScreenFixture &f, QSize size = {1000, 800}) {
    auto *widget = new QWidget;
    f.show(widget, size);
    return widget;
}

} // namespace

class PickersTest : public QObject {
    Q_OBJECT

private slots:
    void textSizeSelection_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("1.005") << 1.005 << QStringList{"standard"};
        QTest::newRow("0.95") << 0.95 << QStringList{};
        QTest::newRow("0.92") << 0.92 << QStringList{"small"};
        QTest::newRow("1.12") << 1.12 << QStringList{"large"};
    }

    void textSizeSelection() {
        QFETCH(double, scale);
        QFETCH(QStringList, selected);
        ScreenFixture f;
        f.state->setTextScale(scale);
        std::unique_ptr<QWidget> sheet(buildTextSizeSheet(f.services()));
        QCOMPARE(selectedIn(sheet.get(), QStringLiteral("textSize-")), selected);
    }

    // A tap stores the choice and closes the sheet; the awaiting code resumes.
    void textSizeTapSetsAndCloses() {
        ScreenFixture f;
        TaskProbe<void> probe(showTextSizePicker(f.services(), opener(f)));
        flush();
        QTest::mouseClick(f.overlays->findChild<QWidget *>(QStringLiteral("textSize-large")), Qt::LeftButton);
        QCOMPARE(f.state->textScale(), 1.12);
        QTRY_VERIFY(probe.done());
        QCOMPARE(f.overlays->openCount(), 0);
    }

    // The theme that is already active closes the sheet and changes nothing.
    void themeSheet() {
        ScreenFixture f;
        f.state->setThemeMode(ThemeMode::Dark);
        TaskProbe<void> probe(showThemePicker(f.services(), opener(f)));
        flush();
        QCOMPARE(selectedIn(f.overlays.get(), QStringLiteral("theme-")), QStringList{"dark"});
        QTest::mouseClick(f.overlays->findChild<QWidget *>(QStringLiteral("theme-dark")), Qt::LeftButton);
        QTRY_VERIFY(probe.done());
        QCOMPARE(f.state->themeMode(), ThemeMode::Dark);

        TaskProbe<void> again(showThemePicker(f.services(), opener(f)));
        flush();
        QTest::mouseClick(f.overlays->findChild<QWidget *>(QStringLiteral("theme-system")), Qt::LeftButton);
        QTRY_VERIFY(again.done());
        QCOMPARE(f.state->themeMode(), ThemeMode::System);
    }

    // Ten languages, never Arabic; the current one marked, none when it is Arabic.
    void languageGrid_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("Chinese") << int(AppLanguage::Chinese) << QStringList{"zh-CN"};
        QTest::newRow("Arabic") << int(AppLanguage::Arabic) << QStringList{};
    }

    void languageGrid() {
        QFETCH(int, current);
        QFETCH(QStringList, selected);
        ScreenFixture f{AppLanguage(AppLanguage::Value(current))};
        std::unique_ptr<QWidget> sheet(buildLanguageSheet(f.services()));
        QStringList codes;
        for (QWidget *widget : sheet->findChildren<QWidget *>()) {
            if (widget->objectName().startsWith(QStringLiteral("language-"))) {
                codes << widget->objectName().mid(9);
            }
        }
        QCOMPARE(codes.size(), 10);
        QVERIFY(!codes.contains(QStringLiteral("ar")));
        QCOMPARE(selectedIn(sheet.get(), QStringLiteral("language-")), selected);
    }

    // A tap sets the language and closes; the current one changes nothing and closes. The pill follows.
    void languageTap() {
        ScreenFixture f;
        auto *pill = new LanguagePill(f.services());
        f.show(pill);
        const QSize englishSize = pill->sizeHint();
        QTest::mouseClick(pill, Qt::LeftButton);
        flush();
        QCOMPARE(f.overlays->openCount(), 1);
        QTest::mouseClick(f.overlays->findChild<QWidget *>(QStringLiteral("language-ru")), Qt::LeftButton);
        QCOMPARE(f.state->language(), AppLanguage(AppLanguage::Russian));
        flush();
        QCOMPARE(f.overlays->openCount(), 0);
        QCOMPARE(pill->accessibleName(), AppLanguage(AppLanguage::Russian).nativeName());
        QVERIFY(pill->sizeHint() != englishSize);
        QTRY_VERIFY(!f.state->contentLoading()); // the new language's stories

        QSignalSpy changes(f.state.get(), &AppState::changed);
        QTest::mouseClick(pill, Qt::LeftButton);
        flush();
        QTest::mouseClick(f.overlays->findChild<QWidget *>(QStringLiteral("language-ru")), Qt::LeftButton);
        flush();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(f.overlays->openCount(), 0);
        QTRY_VERIFY(!f.state->contentLoading());
    }

    // In a low window the sheet stops at 82 % of the height and the grid scrolls.
    void languageGridScrollsInALowWindow() {
        ScreenFixture f;
        TaskProbe<void> probe(showLanguagePicker(f.services(), opener(f, {1000, 420})));
        flush();
        auto *grid = f.overlays->findChild<FitScrollArea *>(QStringLiteral("languageGrid"));
        QVERIFY(grid);
        QWidget *sheet = grid->parentWidget();
        QVERIFY(sheet->parentWidget()->height() <= int(420 * kLanguageSheetHeightFraction) + 1);
        QVERIFY(grid->verticalScrollBar()->maximum() > 0);
        f.overlays->dismissAll();
        QTRY_VERIFY(probe.done());
    }

    void infoDialog() {
        ScreenFixture f;
        TaskProbe<void> probe(showInfoDialog(f.services(), opener(f), QStringLiteral("About"), QStringLiteral("Body")));
        flush();
        QCOMPARE(f.overlays->openCount(), 1);
        QTest::mouseClick(f.overlays->findChild<TextButton *>(), Qt::LeftButton);
        QTRY_VERIFY(probe.done());
        QCOMPARE(f.overlays->openCount(), 0);
    }
};

QTEST_MAIN(PickersTest)
#include "pickers_test.moc"
