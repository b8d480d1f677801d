#include "ui/ui_context.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace quorvane;
using namespace quorvane::ui;

class UiContextTest : public QObject {
    Q_OBJECT

private slots:
    void directionFollowsTheLanguage() {
        UiContext context;
        for (const AppLanguage language : AppLanguage::values()) {
            context.setLanguage(language);
            const bool rtl = language == AppLanguage::Arabic || language == AppLanguage::Uyghur;
            QCOMPARE(context.layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        }
    }

    void changesAreAnnouncedOnce() {
        UiContext context(AppTheme::light(), AppLanguage::English);
        QSignalSpy changed(&context, &UiContext::changed);
        context.setLanguage(AppLanguage::English);
        context.setTextScale(1.0);
        context.setTextScale(0); // not a scale
        QCOMPARE(changed.size(), 0);
        context.setLanguage(AppLanguage::Arabic);
        context.setTextScale(1.25);
        context.setTheme(AppTheme::dark());
        QCOMPARE(changed.size(), 3);
        QVERIFY(context.theme().isDark());
    }

    void textFollowsTheScale() {
        UiContext context(AppTheme::light(), AppLanguage::English);
        const QFont normal = context.font(TextRole::BodyLarge);
        QCOMPARE(context.lineHeight(TextRole::BodyLarge), 16 * 1.8);
        context.setTextScale(1.5);
        QCOMPARE(context.font(TextRole::BodyLarge).pixelSize(), 24);
        QVERIFY(normal.pixelSize() == 16);
        QCOMPARE(context.lineHeight(TextRole::BodyLarge), 16 * 1.8 * 1.5);
    }

    void followedWidgetsAreLetGoWhenDestroyed() {
        UiContext context;
        auto *widget = new QWidget;
        context.follow(widget);
        delete widget;
        context.setLanguage(AppLanguage::Korean); // must not reach the deleted widget
        QCOMPARE(context.language(), AppLanguage(AppLanguage::Korean));
    }
};

QTEST_MAIN(UiContextTest)
#include "ui_context_test.moc"
