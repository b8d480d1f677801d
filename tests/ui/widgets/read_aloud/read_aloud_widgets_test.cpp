#include "screen_fixture.h"

#include "core/async/detach.h"
#include "core/state/read_aloud_controller.h"
#include "ui/features/article/article_body.h"
#include "ui/features/article/article_heading.h"
#include "ui/features/article/article_screen.h"
#include "ui/features/article/paragraph_block.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/blocks/tag_pill.h"
#include "ui/widgets/read_aloud/read_aloud_bar.h"
#include "ui/widgets/read_aloud/read_aloud_controls.h"
#include "ui/widgets/read_aloud/read_aloud_player_sheet.h"
#include "ui/widgets/read_aloud/read_aloud_settings_parts.h"
#include "ui/widgets/read_aloud/read_aloud_settings_sheet.h"
#include "ui/widgets/read_aloud/track_slider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::FakeAudioPlayer;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::ScreenFixture;
using quorvane::testing::runTask;
using namespace std::chrono_literals;

namespace {

const QString kSynthesize = QStringLiteral("/api/v1/tts/synthesize");
const QString kCatalog = QStringLiteral("/api/v1/tts/catalog");

FakeBackEnd::Reply audioReply(qint64 bytes = 64, bool cached = false) {
    return FakeBackEnd::envelopeReply(
        QJsonObject{{"audio", QString::fromLatin1(QByteArray(int(bytes), 'a').toBase64())}, {"cached", cached}});
}

NewsArticle story(const QString &id, const QStringList &paragraphs) {
    return NewsArticle({.id = id,
                        .texts = ArticleTexts{{QStringLiteral("en"),
                                               ArticleText({.title = QStringLiteral("Title ") + id, .paragraphs = paragraphs})}}});
}

struct Fixture : ScreenFixture {
    Fixture() { backEnd.on("POST", kSynthesize, audioReply()); }
    // Loads a test started (a language change refreshes the feed; pictures, reading reports) end before
    // the state goes.
    ~Fixture() {
        QTRY_VERIFY(!state->contentLoading());
        QTRY_VERIFY(!state->ttsCatalogLoading());
        QTest::qWait(100);
    }
    ReadAloudController &reader() { return state->readAloud(); }
    FakeAudioPlayer *player() { return fakes.audio->player(0); }
    // Lets the bars bind their stories (they do so after the current frame).
    static void settle() { QTest::qWait(20); }
    static void click(QWidget *widget, QPoint at = {}) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
    template <typename T> T *sheet() { return overlays->findChild<T *>(); }
};

} // namespace

class ReadAloudWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // A bar shown for another story than the controller holds takes its story after the frame: progress
    // back to the start and nothing plays.
    void barRetargetsWithoutPlaying() {
        Fixture f;
        f.reader().load(story("a", {QStringLiteral("First story.")}), AppLanguage::English, true);
        QTRY_VERIFY(f.reader().playing());
        f.player()->advanceTo(1500ms);
        QTRY_VERIFY(f.reader().progress() > 0);
        const int resumes = f.player()->resumeCount();

        auto *bar = new ReadAloudBar(f.services(), story("b", {QStringLiteral("Second story.")}), {});
        f.show(bar, {900, 80});
        QTRY_COMPARE(f.reader().article()->id(), QStringLiteral("b"));
        Fixture::settle();
        QVERIFY(!f.reader().playing());
        QVERIFY(!f.reader().preparing());
        QCOMPARE(f.reader().progress(), 0.0);
        QCOMPARE(f.player()->resumeCount(), resumes);
        QCOMPARE(f.backEnd.requestsTo(kSynthesize).size(), 1); // nothing fetched for the new story
        QVERIFY(bar->statusText().endsWith(f.state->l10n().t(QStringLiteral("readAloud"))));
    }

    // The bar's play button and speed pill, and the full player's slider, skip and chips, reach the
    // controller (and the speed the state's stored rate).
    void controlsDriveTheController() {
        Fixture f;
        auto *bar = new ReadAloudBar(f.services(), story("c", {QStringLiteral("One."), QStringLiteral("Two.")}), {});
        f.show(bar, {900, 80});
        QTRY_COMPARE(f.reader().article()->id(), QStringLiteral("c"));

        Fixture::click(bar->playButton());
        QTRY_VERIFY(f.reader().playing());
        QVERIFY(bar->playButton()->playing());
        QVERIFY(bar->statusText().contains(QStringLiteral("0:00")));
        Fixture::click(bar->playButton());
        QVERIFY(!f.reader().playing());
        QVERIFY(!f.player()->playing);

        f.state->setSpeechRate(2.0);
        QCOMPARE(bar->speedPill()->label(), QStringLiteral("2.0x"));
        Fixture::click(bar->speedPill());
        QCOMPARE(f.state->speechRate(), 0.75);
        QCOMPARE(f.reader().speed(), 0.75);
        QCOMPARE(bar->speedPill()->label(), QStringLiteral("0.75x"));

        bar->openPlayer();
        ReadAloudPlayerSheet *player = nullptr;
        QTRY_VERIFY((player = f.sheet<ReadAloudPlayerSheet>()));
        // Seeking by fraction and skipping move the position the player is told.
        player->slider()->dragTo(0.5);
        QTRY_VERIFY(f.player()->log.filter(QStringLiteral("seek:")).size() >= 1);
        const double afterSeek = f.reader().progress();
        QVERIFY2(afterSeek > 0.3 && afterSeek < 0.7, qPrintable(QString::number(afterSeek)));
        Fixture::click(player->back10());
        QVERIFY(f.reader().progress() < afterSeek);

        // Chips: 0.75 selected; 1.5 applies and stores; a speed set elsewhere selects none.
        const auto selected = [player] {
            QStringList labels;
            for (ChoiceChip *chip : player->speedChips()) {
                if (chip->selected()) {
                    labels << chip->label();
                }
            }
            return labels;
        };
        QCOMPARE(selected(), QStringList{QStringLiteral("0.75x")});
        Fixture::click(player->speedChips()[3]);
        QCOMPARE(f.state->speechRate(), 1.5);
        QCOMPARE(selected(), QStringList{QStringLiteral("1.5x")});
        f.state->setSpeechRate(1.3);
        QCOMPARE(selected(), QStringList{});

        // Without previous/next actions both controls are disabled.
        QVERIFY(!player->previousControl()->isEnabled());
        QVERIFY(!player->nextControl()->isEnabled());
    }

    void waveformPlaysByProgress() {
        Fixture f;
        Waveform wave(&f.context);
        wave.setState(0, false);
        QCOMPARE(wave.playedBars(), 1);
        wave.setState(1, true);
        QCOMPARE(wave.playedBars(), 52);
    }

    // A failed synthesis: the bar's status is the error in the warning colour with a settings button that
    // opens the settings; the player shows the same text in its error box, hidden again while a retry
    // prepares.
    void failureShowsInBarAndPlayer() {
        Fixture f;
        f.backEnd.on("POST", kSynthesize, FakeBackEnd::envelopeReply(QJsonObject{}, 5001, QStringLiteral("语音服务忙")));
        int configured = 0;
        auto *bar = new ReadAloudBar(f.services(), story("d", {QStringLiteral("Text.")}), {.configure = [&] { ++configured; }});
        f.show(bar, {900, 80});
        QTRY_COMPARE(f.reader().article()->id(), QStringLiteral("d"));
        QVERIFY(bar->settingsButton()->isHidden());

        Fixture::click(bar->playButton());
        QTRY_VERIFY(f.reader().error().has_value());
        QCOMPARE(bar->statusText(), *f.reader().error());
        QVERIFY(bar->statusText().contains(QStringLiteral("语音服务忙")));
        QVERIFY(bar->statusIsWarning());
        QVERIFY(bar->settingsButton()->isVisible());
        Fixture::click(bar->settingsButton());
        QCOMPARE(configured, 1);

        bar->openPlayer();
        ReadAloudPlayerSheet *player = nullptr;
        QTRY_VERIFY((player = f.sheet<ReadAloudPlayerSheet>()));
        QVERIFY(!player->errorBox()->isHidden());
        QCOMPARE(player->errorText(), *f.reader().error());

        FakeBackEnd::Reply slow = FakeBackEnd::envelopeReply(QJsonObject{}, 5001, QStringLiteral("语音服务忙"));
        slow.delay = 300ms;
        f.backEnd.on("POST", kSynthesize, slow);
        Fixture::click(player->playButton());
        QTRY_VERIFY(f.reader().preparing());
        QVERIFY(player->errorBox()->isHidden());
        QVERIFY(!player->preparingRow()->isHidden());
        QVERIFY(player->playButton()->preparing());
        QTRY_VERIFY(!f.reader().preparing());
        QVERIFY(!player->errorBox()->isHidden());
    }

    // The settings sheet without any catalog, then with the packaged one (the service answers 404): the
    // status says so, the English voice is listed and selected, there are no dialects, the slider runs
    // 0.75..2.0 in five steps and applies quarter steps only.
    void settingsSheetShowsTheCatalog() {
        Fixture f;
        f.state->setSpeechRate(1.3);
        auto *opener = new QWidget;
        f.show(opener, {1280, 900});
        detach(showReadAloudSettings(f.services(), opener), QStringLiteral("settings in a test"));
        ReadAloudSettingsSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = f.sheet<ReadAloudSettingsSheet>()));
        const L10n l10n = f.state->l10n();
        QVERIFY(!f.state->ttsCatalog());
        QCOMPARE(sheet->statusText(), l10n.t(QStringLiteral("backendUnavailable")));
        QCOMPARE(sheet->noVoicesText(), l10n.t(QStringLiteral("backendUnavailable")));
        QVERIFY(sheet->voiceTiles().isEmpty());
        QVERIFY(!sheet->dialectsShown());
        QVERIFY(!sheet->fallbackNoteShown());
        QCOMPARE(sheet->speedSlider()->divisions(), 5);

        runTask(f.state->refreshTtsCatalog());
        QVERIFY(f.state->ttsCatalog() && f.state->ttsCatalog()->fallback);
        QCOMPARE(sheet->statusText(), *f.state->ttsCatalogError());
        QVERIFY(!sheet->statusReady());
        QVERIFY(sheet->fallbackNoteShown());
        QCOMPARE(sheet->voiceTiles().size(), 1);
        QVERIFY(sheet->voiceTiles()[0]->selected());
        QVERIFY(!sheet->voiceTiles()[0]->hasBadge()); // official
        QVERIFY(!sheet->dialectsShown());
        QCOMPARE(sheet->speedSlider()->minimum(), 0.75);
        QCOMPARE(sheet->speedSlider()->maximum(), 2.0);
        QCOMPARE(sheet->speedSlider()->divisions(), 5);
        QCOMPARE(sheet->speedSlider()->value(), 1.3);
        QCOMPARE(sheet->speedText(), QStringLiteral("1.3x"));
        sheet->speedSlider()->dragTo(1.4);
        QCOMPARE(f.state->speechRate(), 1.5);
        QCOMPARE(sheet->speedText(), QStringLiteral("1.5x"));

        // Chinese has dialects: chips, the selected one the state's, a tap selects another.
        f.state->setLanguage(AppLanguage::Chinese);
        QTRY_VERIFY(sheet->dialectsShown());
        QVERIFY(sheet->dialectChips().size() >= 2);
        QVERIFY(sheet->dialectChips()[0]->selected());
        Fixture::click(sheet->dialectChips()[1]);
        QCOMPARE(f.state->currentDialectKey(), sheet->dialectChips()[1]->objectName().mid(8));
        QVERIFY(sheet->dialectChips()[1]->selected());
    }

    // A test synthesis reports the size and the cache flag; the request carries the phrase and the
    // reader's choices; nothing is played.
    void settingsTestReportsTheSynthesis() {
        Fixture f;
        f.backEnd.on("POST", kSynthesize, audioReply(40960, true));
        auto *opener = new QWidget;
        f.show(opener, {390, 844});
        detach(showReadAloudSettings(f.services(), opener), QStringLiteral("settings in a test"));
        ReadAloudSettingsSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = f.sheet<ReadAloudSettingsSheet>()));
        Fixture::click(sheet->testButton());
        QVERIFY(sheet->testing());
        QVERIFY(sheet->testButton()->busy());
        QTRY_VERIFY(sheet->testResult().has_value());
        const L10n l10n = f.state->l10n();
        QCOMPARE(*sheet->testResult(), l10n.t(QStringLiteral("synthesisSuccess")) + QStringLiteral(" · 40.0 KB · ") +
                                           l10n.t(QStringLiteral("cached")));
        QVERIFY(!sheet->testFailed());
        const QJsonObject body = QJsonDocument::fromJson(f.backEnd.requestsTo(kSynthesize).last().body).object();
        QCOMPARE(body.value("text").toString(), QStringLiteral("Hello, welcome to Quorvane."));
        QCOMPARE(body.value("voiceKey").toString(), f.state->currentVoiceKey());
        QCOMPARE(f.fakes.audio->createdCount(), 0);

        f.backEnd.on("POST", kSynthesize, FakeBackEnd::envelopeReply(QJsonObject{}, 4001, QStringLiteral("音色不可用")));
        Fixture::click(sheet->testButton());
        QTRY_VERIFY(sheet->testFailed());
        QVERIFY(sheet->testResult()->contains(QStringLiteral("音色不可用")));
    }

    // Closing the sheet while a test runs: the late answer finds no sheet and changes nothing.
    void closingDropsALateTestResult() {
        Fixture f;
        FakeBackEnd::Reply late = audioReply(2048);
        late.delay = 300ms;
        f.backEnd.on("POST", kSynthesize, late);
        auto *opener = new QWidget;
        f.show(opener, {1280, 900});
        detach(showReadAloudSettings(f.services(), opener), QStringLiteral("settings in a test"));
        QPointer<ReadAloudSettingsSheet> sheet;
        QTRY_VERIFY((sheet = f.sheet<ReadAloudSettingsSheet>()));
        Fixture::click(sheet->testButton());
        QVERIFY(sheet->testing());
        OverlayHost::dismiss(sheet);
        QTRY_VERIFY(!sheet);
        QTRY_COMPARE(f.backEnd.requestsTo(kSynthesize).size(), 1);
        QTest::qWait(450); // the answer arrives after the sheet has gone
        QCOMPARE(f.overlays->openCount(), 0);
    }

    // In the reading view: the bar binds the story without playing; while it plays the paragraph being
    // read is highlighted; a tap on a paragraph reads from there; the listen pill pauses.
    void readingViewFollowsTheReading() {
        Fixture f;
        const NewsArticle article = story("r", {QString(240, u'a') + u'.', QString(240, u'b') + u'.', QString(240, u'c') + u'.'});
        auto *screen = new ArticleScreen(f.services(), article);
        f.show(screen, {1280, 900});
        QTRY_VERIFY(f.reader().article() && f.reader().article()->id() == QStringLiteral("r"));
        Fixture::settle();
        QVERIFY(!f.reader().playing());
        ArticleBody *body = screen->findChild<ArticleBody *>();
        QCOMPARE(body->highlightedParagraph(), -1);

        // The seek lands on the paragraph's first moment; once the audio moves on it is the one read.
        Fixture::click(body->paragraphBlocks()[2], {4, 4});
        QTRY_VERIFY(f.reader().playing());
        QVERIFY(f.reader().progress() > 0.5);
        f.player()->advanceTo(f.player()->position() + 300ms);
        QTRY_COMPARE(f.reader().activeParagraph(), 2);
        QTRY_COMPARE(body->highlightedParagraph(), 2);
        QVERIFY(body->paragraphBlocks()[2]->highlighted());
        QVERIFY(!body->paragraphBlocks()[0]->highlighted());

        screen->findChild<ArticleHeading *>()->listenPill()->setVisible(true);
        Fixture::click(screen->findChild<ArticleHeading *>()->listenPill());
        QVERIFY(!f.reader().playing());
        QCOMPARE(body->highlightedParagraph(), -1);
    }

    // The player of the feed's first story has no previous story and a next one, which opens the
    // neighbour in the shell (desktop width).
    void playerNeighboursFollowTheFeed() {
        Fixture f;
        const QList<NewsArticle> feed = f.state->repository().feed(f.state->language());
        QVERIFY(feed.size() >= 2);
        auto *screen = new ArticleScreen(f.services(), feed.first());
        f.show(screen, {1280, 900});
        screen->readAloudBar()->openPlayer();
        ReadAloudPlayerSheet *player = nullptr;
        QTRY_VERIFY((player = f.sheet<ReadAloudPlayerSheet>()));
        QVERIFY(!player->previousControl()->isEnabled());
        QVERIFY(player->nextControl()->isEnabled());
        Fixture::click(player->nextControl());
        QCOMPARE(f.state->activeArticleId(), feed.at(1).id());
    }

    // Changing the interface language while the view's story is loaded loads it again in the new language.
    void readingViewFollowsTheLanguage() {
        Fixture f;
        auto *screen = new ArticleScreen(f.services(), story("l", {QStringLiteral("Text.")}));
        f.show(screen, {1280, 900});
        QTRY_VERIFY(f.reader().article() && f.reader().article()->id() == QStringLiteral("l"));
        f.state->setLanguage(AppLanguage::French);
        QTRY_COMPARE(f.reader().language(), std::optional<AppLanguage>(AppLanguage::French));
        QVERIFY(!f.reader().playing());
    }
};

QTEST_MAIN(ReadAloudWidgetsTest)
#include "read_aloud_widgets_test.moc"
