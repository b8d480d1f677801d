/*
 * Feeds a fake back end's stories and speech to the online radio card and the sidebar's radio
 * item, then checks what they show as the radio starts, skips, pauses, fails and stops. The
 * stories are loaded before the card is built, and the speech reply is set before playback begins,
 * because that reply decides whether the reader plays, keeps preparing or fails. Playback is
 * asynchronous: QTRY macros wait for the reader to catch up, while plain QVERIFY and QCOMPARE mark
 * what must already hold at that moment.
 */
#include "../shell/shell_fixture.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/radio/online_radio_bar.h"
#include "ui/features/radio/radio_controls.h"
#include "ui/features/shell/sidebar.h"
#include "ui/features/shell/sidebar_items.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QJsonObject>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::runTask;
using quorvane::testing::ScreenFixture;
using quorvane::testing::ShellFixture;

namespace {

const QString kSynthesize = QStringLiteral("/api/v1/tts/synthesize");

// Must be called before playback starts, since the reader's first request takes whatever reply is
// registered. The audio travels as base64 text inside JSON, and a non-zero delay keeps the reader
// preparing for that long.
void serveSpeech(FakeBackEnd &backEnd, std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    FakeBackEnd::Reply reply = FakeBackEnd::envelopeReply(QJsonObject{{"audio", QString::fromLatin1(QByteArray("voice").toBase64())}});
    reply.delay = delay;
    backEnd.on("POST", kSynthesize, reply);
}

// Twelve short stories (one chunk of speech each) in place of the demo stories.
void serveShortStories(ScreenFixture &f) {
    QJsonArray items;
    for (int i = 1; i <= 12; ++i) {
        // Views fall from 99 for s1 to 88 for s12, so popularity agrees with id order. The tests
        // count on this order, for example when they expect s2 after one step forward.
        items.append(QJsonObject{{"id", QStringLiteral("s%1").arg(i)}, {"title", QStringLiteral("Story %1").arg(i)},
                                 {"category", "world"}, {"views", double(100 - i)}});
    }
    f.backEnd.on("GET", "/api/v1/feed", FakeBackEnd::envelopeReply(QJsonObject{{"items", items}}));
    runTask(f.state->refreshContent());
}

// Names follow the order of the card's controls, with the start button last, so comparisons also
// check order. isVisibleTo asks whether a control would show if the card did, which keeps the
// result independent of the window's own state.
QStringList shownControls(const OnlineRadioBar &bar) {
    QStringList names;
    for (RadioControl *control : bar.controls()) {
        if (control->isVisibleTo(&bar)) {
            names << control->objectName();
        }
    }
    if (bar.startButton()->isVisibleTo(&bar)) {
        names << bar.startButton()->objectName();
    }
    return names;
}

// The card over the demo stories, shown in a window.
struct BarFixture : ScreenFixture {
    OnlineRadioBar *bar = nullptr;
    explicit BarFixture(AppLanguage language) : ScreenFixture(language) {
        serveShortStories(*this);
        bar = new OnlineRadioBar(services());
        show(bar, {900, 120});
    }
    OnlineRadioController &radio() { return state->radio(); }
    ReadAloudController &reader() { return state->readAloud(); }
    // The index counts from zero, so title(1) is the story the status line calls 2/12. It must be
    // within the playlist.
    QString title(int index) const { return state->radio().playlist().at(index).textFor(state->language()).title(); }
};

} // namespace

// Each test, and each data row, builds its own fixture, so no radio or music state carries over.
class OnlineRadioBarTest : public QObject {
    Q_OBJECT

private slots:
    // The scenario text is more than a label: the test picks its steps by matching words in it, so
    // rewording a row can change what it does. "off, music off", for instance, switches the music
    // off and never starts the radio.
    void titleStatusAndControls_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("controls");
        const QStringList running{"radioMusic", "radioPrevious", "radioPlayPause", "radioNext", "radioStop"};
        QTest::newRow("off, music on") << "off" << int(AppLanguage::English)
                                       << "Today’s ranked news, read one after another · AI ranked · soft score · voice first"
                                       << QStringList{"radioStart"};
        QTest::newRow("off, music off") << "off, music off" << int(AppLanguage::English)
                                        << "Today’s ranked news, read one after another · AI ranked · music off"
                                        << QStringList{"radioStart"};
        QTest::newRow("third story playing, Chinese") << "third playing" << int(AppLanguage::Chinese)
                                                      << "3/12 · 正在播放 · AI 编排 · 轻音乐 · 人声优先" << running;
        QTest::newRow("preparing counts as paused") << "preparing" << int(AppLanguage::English)
                                                    << "1/12 · Paused · AI ranked · soft score · voice first" << running;
        QTest::newRow("paused, music off") << "paused, music off" << int(AppLanguage::English)
                                           << "1/12 · Paused · AI ranked · music off" << running;
        // An error replaces the whole status line, position and music included, and puts the retry
        // control ahead of the usual five.
        QTest::newRow("speech failed while running") << "failed" << int(AppLanguage::English)
                                                     << "Speech service unavailable · Retry" << (QStringList{"radioRetry"} + running);
        // The reader is shared with the article view, so its error reaches the card even when the
        // radio never ran. Only the start button is offered then.
        QTest::newRow("speech failed in the article view, radio off")
            << "failed, off" << int(AppLanguage::English) << "Speech service unavailable · Retry" << QStringList{"radioStart"};
    }
    void titleStatusAndControls() {
        QFETCH(QString, scenario);
        QFETCH(int, language);
        BarFixture f{AppLanguage(AppLanguage::Value(language))};
        if (scenario.contains("failed")) {
            f.backEnd.on("POST", kSynthesize, FakeBackEnd::rawReply("{}", 500));
        } else {
            // One second is long enough for the checks below to run while the first story's speech
            // is still on its way.
            serveSpeech(f.backEnd, scenario == "preparing" ? std::chrono::milliseconds(1000) : std::chrono::milliseconds(0));
        }
        if (scenario.contains("music off")) {
            runTask(f.radio().music().setEnabled(false));
        }
        // This row has to be tested first: its name does not begin with "off", so the next branch
        // would start the radio. Loading through the reader alone leaves the radio inactive.
        if (scenario == "failed, off") {
            f.reader().load(f.state->todayNews().first(), f.state->language(), true);
            QTRY_VERIFY(f.reader().error());
        } else if (!scenario.startsWith("off")) {
            runTask(f.radio().start());
            if (scenario == "third playing") {
                // Two steps from the first story reach index 2, shown as 3/12.
                f.radio().next();
                f.radio().next();
                QTRY_VERIFY(f.reader().playing());
            } else if (scenario.startsWith("paused")) {
                // toggle flips the current state, so the reader must be playing before the call
                // can mean pause.
                QTRY_VERIFY(f.reader().playing());
                runTask(f.radio().toggle());
            } else if (scenario == "failed") {
                QTRY_VERIFY(f.reader().error());
            }
        }
        QTEST(f.bar->status(), "status");
        QTEST(shownControls(*f.bar), "controls");
        if (f.radio().active()) {
            QCOMPARE(f.bar->title(), f.title(f.radio().index()));
        } else {
            QCOMPARE(f.bar->title(), f.state->l10n().t("radioTitle"));
        }
        // The delayed reply is still pending here; waiting lets it arrive while the fixture
        // exists.
        if (scenario == "preparing") {
            QTRY_VERIFY_WITH_TIMEOUT(f.reader().playing(), 5000); // nothing left on its way
        }
    }

    // The card's own buttons drive the radio, and the card follows at once.
    void controlsDriveTheRadio() {
        BarFixture f{AppLanguage::English};
        serveSpeech(f.backEnd);
        // When a focused widget hides, Qt passes the focus to the next one in the chain. This
        // button gives it somewhere wrong to land, so the focus check after stopping can fail.
        auto *below = new QPushButton("below", &f.window); // a focusable neighbour further down the page
        f.window.layout()->addWidget(below);
        // QApplication::focusWidget returns null unless a window of the application is active.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::mouseClick(f.bar->startButton(), Qt::LeftButton);
        QTRY_VERIFY(f.reader().playing());
        QVERIFY(f.radio().active());
        QCOMPARE(f.bar->status(), "1/12 · Playing · AI ranked · soft score · voice first");
        // Index 0 is the retry control, hidden unless speech failed, so music is 1, previous 2,
        // play/pause 3, next 4 and stop 5.
        RadioControl *playPause = f.bar->controls().at(3);
        QCOMPARE(playPause->icon(), "pause_circle_filled");
        QCOMPARE(playPause->toolTip(), "Pause");

        QTest::mouseClick(f.bar->controls().at(4), Qt::LeftButton); // next
        QTRY_COMPARE(f.bar->title(), f.title(1));
        QTRY_VERIFY(f.reader().playing() && f.reader().article()->id() == "s2"); // nothing left on its way
        QTest::mouseClick(f.bar->controls().at(2), Qt::LeftButton); // previous
        QTRY_COMPARE(f.bar->title(), f.title(0));

        RadioControl *music = f.bar->controls().at(1);
        QCOMPARE(music->icon(), "headphones");
        QTest::mouseClick(music, Qt::LeftButton);
        QTRY_COMPARE(music->icon(), "volume_off");
        QVERIFY(f.bar->status().endsWith("AI ranked · music off"));

        // Going back made the reader fetch the first story again. The click below pauses only if
        // that story is already playing.
        QTRY_VERIFY(f.reader().playing());
        QTest::mouseClick(playPause, Qt::LeftButton);
        QTRY_COMPARE(playPause->icon(), "play_circle_filled");
        QCOMPARE(playPause->toolTip(), "Play");
        QVERIFY(f.bar->status().contains("Paused"));

        // Stopping takes the controls away; the focus goes to the start button that replaces them (not
        // down the page, which would scroll the home screen).
        f.bar->controls().at(5)->setFocus();
        QCOMPARE(QApplication::focusWidget(), f.bar->controls().at(5));
        QTest::mouseClick(f.bar->controls().at(5), Qt::LeftButton); // stop
        // Stopping takes effect within the click, so these checks do not wait.
        QVERIFY(!f.radio().active());
        QCOMPARE(QApplication::focusWidget(), f.bar->startButton());
        QCOMPARE(shownControls(*f.bar), QStringList{"radioStart"});
        QCOMPARE(f.bar->title(), "Online radio");
    }

    // The sidebar's radio item: selected while the radio runs, paused included.
    void sidebarItemFollowsTheRadio() {
        ShellFixture f(1280);
        serveShortStories(f);
        serveSpeech(f.backEnd);
        SidebarItem *item = f.desktop()->sidebar()->radioItem();
        QCOMPARE(item->label(), "Online radio");
        QVERIFY(!item->isSelected());

        QTest::mouseClick(item, Qt::LeftButton);
        QVERIFY(f.state->radio().active());
        QVERIFY(item->isSelected()); // at once, before the music has loaded
        QTRY_VERIFY(f.state->readAloud().playing());

        // A second click pauses rather than stops: the reader falls silent, but the radio stays
        // active and the item selected.
        QTest::mouseClick(item, Qt::LeftButton);
        QTRY_VERIFY(!f.state->readAloud().playing());
        QVERIFY(f.state->radio().active());
        QVERIFY(item->isSelected());
        // Section items keep their own highlight.
        QVERIFY(f.desktop()->sidebar()->sectionItems().first()->isSelected());

        f.state->radio().stop();
        QVERIFY(!item->isSelected());
        for (int i = 0; i < 100; ++i) {
            testing::flushEvents(); // the shell's pictures finish loading
        }
    }
};

// The test class is declared in a source file, so its moc output has to be included after it for
// Q_OBJECT to link.
QTEST_MAIN(OnlineRadioBarTest)
#include "online_radio_bar_test.moc"
