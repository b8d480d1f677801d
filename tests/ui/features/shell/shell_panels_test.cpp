#include "shell_fixture.h"
#include "task_probe.h"

#include "core/state/app_state.h"
#include "ui/features/shell/notifications_dialog.h"
#include "ui/features/shell/top_bar.h"
#include "ui/features/shell/top_bar_parts.h"
#include "ui/icons/icon.h"
#include "ui/overlays/overlay_host.h"
#include "ui/widgets/cards/story_pictures.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/dialogs/text_button.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::flushEvents;
using quorvane::testing::ScreenFixture;
using quorvane::testing::ShellFixture;
using quorvane::testing::TaskProbe;

namespace {

QStringList lineTitles(QWidget *dialog) {
    QStringList titles;
    for (const NotificationLine *line : dialog->findChildren<NotificationLine *>()) {
        titles << line->label() + QStringLiteral(": ") + line->title();
    }
    return titles;
}

} // namespace

class ShellPanelsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QTRY_COMPARE(ui::StoryPictures::loadsInFlight(), 0); }

    // Breaking: the first featured story; editors' picks: the first trending one, both in the language.
    void notificationsShowTheTwoLines() {
        ScreenFixture f(AppLanguage::English);
        const AppLanguage english = AppLanguage::English;
        QWidget *dialog = buildNotificationsDialog(f.services());
        const QStringList expected{
            QStringLiteral("Breaking: ") + f.state->repository().featured(english).first().textFor(english).title(),
            QStringLiteral("Editors’ picks: ") + f.state->trending().first().textFor(english).title()};
        QCOMPARE(lineTitles(dialog), expected);
        delete dialog;
    }

    // Stories held in no text of the interface language (a live English feed, the language switched
    // while a refresh still ran): no featured and no trending story. The dialog opens without the two
    // lines and closes as usual.
    void notificationsWithoutStoriesInTheLanguage() {
        ScreenFixture f(AppLanguage::English);
        QJsonArray items;
        for (const char *id : {"live-1", "live-2"}) {
            items.append(QJsonObject{{"id", id}, {"title", QStringLiteral("Title ") + QLatin1String(id)}, {"category", "world"}});
        }
        f.backEnd.on("GET", "/api/v1/feed", FakeBackEnd::envelopeReply(QJsonObject{{"items", items}}));
        testing::runTask(f.state->refreshContent());
        FakeBackEnd::Reply slow = FakeBackEnd::envelopeReply(QJsonObject{{"items", items}});
        slow.delay = 100ms;
        f.backEnd.on("GET", "/api/v1/feed", slow);
        detach(f.state->refreshContent(), QStringLiteral("Slow refresh"));
        QVERIFY(f.state->contentLoading());
        f.state->setLanguage(AppLanguage::German); // its own refresh is skipped: one is running
        QVERIFY(f.state->repository().featured(AppLanguage::German).isEmpty());
        QVERIFY(f.state->trending().isEmpty());

        auto *probeHost = new QWidget;
        f.show(probeHost);
        TaskProbe<void> probe(showNotifications(f.services(), probeHost));
        flushEvents();
        auto *dialog = f.overlays->findChild<QWidget *>(QStringLiteral("notificationsDialog"));
        QVERIFY(dialog);
        QVERIFY(lineTitles(dialog).isEmpty());
        QTest::mouseClick(dialog->findChild<TextButton *>(), Qt::LeftButton);
        QTRY_VERIFY(probe.done());
        QTRY_VERIFY(!f.state->contentLoading());
    }

    // The top bar follows the settings: the bell's dot with the notifications switch, the offline sign
    // with offline mode; a 1000 px window has no key cap and no demo badge.
    void topBarFollowsTheSettings() {
        ShellFixture f(1000);
        TopBar *bar = f.desktop()->topBar();
        auto *bell = bar->findChild<NotificationBell *>();
        auto *offline = bar->findChild<Icon *>(QStringLiteral("topBarOffline"));
        QVERIFY(bell->isDotShown());
        QVERIFY(!offline->isVisible());
        f.state->setNotifications(false);
        f.state->setOfflineMode(true);
        QVERIFY(!bell->isDotShown());
        QVERIFY(offline->isVisible());
        QVERIFY(!bar->findChild<SearchBox *>()->showsKeyCap());
        QVERIFY(!bar->findChild<DemoBadge *>()->isVisible());

        // The bell opens the dialog.
        QTest::mouseClick(bell->button(), Qt::LeftButton);
        flushEvents();
        QCOMPARE(f.overlays->openCount(), 1);
        f.overlays->dismissAll();
        flushEvents();
    }
};

QTEST_MAIN(ShellPanelsTest)
#include "shell_panels_test.moc"
