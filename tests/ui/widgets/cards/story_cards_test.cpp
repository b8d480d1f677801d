#include "screen_fixture.h"

#include "core/theme/story_colors.h"
#include "ui/images/news_picture.h"
#include "ui/widgets/cards/hero_story_card.h"
#include "ui/widgets/cards/highlighted_text.h"
#include "ui/widgets/cards/related_story_card.h"
#include "ui/widgets/cards/story_card.h"
#include "ui/widgets/cards/story_list_view.h"
#include "ui/widgets/cards/story_meta.h"
#include "ui/widgets/cards/story_pictures.h"
#include "ui/widgets/cards/story_row.h"
#include "ui/widgets/cards/trending_row.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>

using namespace quorvane;
using namespace quorvane::testing;
using namespace quorvane::ui;

Q_DECLARE_METATYPE(QList<quorvane::ui::TextMatch>)

namespace {

constexpr QChar kEllipsis(0x2026);

const QString kLongTitle = QStringLiteral(
    "Ministers from forty countries met on Tuesday to agree on a common framework for sharing climate data, "
    "ending two years of talks that had stalled over who should pay for the monitoring stations and the satellites");

NewsArticle storyWith(const QString &title, const QString &source = QStringLiteral("Reuters"),
                      const QString &imageUrl = {}, const QString &imageAsset = QStringLiteral("globe.jpg")) {
    NewsArticle::Fields fields;
    fields.id = QStringLiteral("s-") + QString::number(qHash(title + imageUrl));
    fields.category = NewsCategory::World;
    fields.imageAsset = imageAsset;
    fields.imageUrl = imageUrl;
    fields.publishedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 0));
    fields.source = source;
    fields.texts = ArticleTexts{{QStringLiteral("en"), ArticleText({title, std::nullopt, QStringLiteral("A summary."), {}, {}})}};
    return NewsArticle(fields);
}

// The state an opened story would leave behind.
struct Navigation {
    std::optional<QString> active;
    QStringList tabs;
    qsizetype history;
    int section;
    bool operator==(const Navigation &) const = default;
};

Navigation navigationOf(const AppState &state) {
    return {state.activeArticleId(), state.openTabIds(), state.history().size(), state.section()};
}

} // namespace

class StoryCardsTest : public QObject {
    Q_OBJECT

private slots:
    // A tap on any card runs its callback once and does nothing else: no story opened, no tab, no history.
    void tapCallsTheCallbackOnly_data() {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"card", "hero", "row", "trending", "related"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }

    void tapCallsTheCallbackOnly() {
        QFETCH(QString, kind);
        ScreenFixture fixture;
        const ScreenServices services = fixture.services();
        const NewsArticle story = fixture.state->feed().value(0);
        int taps = 0;
        const auto onTap = [&taps] { ++taps; };
        StoryWidget *card = nullptr;
        if (kind == u"card") {
            card = new StoryCard(services, story, onTap);
        } else if (kind == u"hero") {
            card = new HeroStoryCard(services, story, onTap, {320, true});
        } else if (kind == u"row") {
            card = new StoryRow(services, story, onTap);
        } else if (kind == u"trending") {
            card = new TrendingRow(services, 0, story, onTap);
        } else {
            card = new RelatedStoryCard(services, story, onTap);
        }
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->addWidget(card, 0, Qt::AlignTop);
        layout->addStretch(1);
        fixture.show(holder, {700, 700});
        const Navigation before = navigationOf(*fixture.state);

        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCOMPARE(taps, 1);
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QCOMPARE(taps, 2);
        // Pressed on the card, released away from it: no tap.
        QTest::mousePress(card, Qt::LeftButton, {}, card->rect().center());
        QTest::mouseRelease(card, Qt::LeftButton, {}, card->rect().bottomRight() + QPoint(20, 20));
        QCOMPARE(taps, 2);

        QVERIFY(fixture.openedStories.isEmpty());
        QVERIFY(navigationOf(*fixture.state) == before);
    }

    // The painted list hands the tapped card's story to its callback; the gap between cards is no card.
    void paintedListTaps() {
        ScreenFixture fixture;
        const QList<NewsArticle> feed = fixture.state->feed();
        QVERIFY(feed.size() >= 6);
        auto *list = new StoryListView(fixture.services(), [](CardEnvironment env) {
            return std::make_unique<StoryCardPainter>(env, StoryCardLook{true, std::nullopt, true, true});
        });
        list->setStories(feed);
        list->showAsGrid(3, 300, 16);
        QStringList tapped;
        list->setOnTap([&tapped](const NewsArticle &story) { tapped.append(story.id()); });
        fixture.show(list, {1000, 700});
        QTRY_VERIFY(list->cardRect(4).isValid() && list->cardRect(4).width() > 100);

        const QRect fifth = list->cardRect(4);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, fifth.center());
        QCOMPARE(tapped, QStringList{feed[4].id()});
        // Just past the first card's end: the gap before the second card.
        const QRect first = list->cardRect(0);
        const QPoint gap = first.center() + QPoint(first.width() / 2 + 8, 0);
        QVERIFY(!list->cardRect(1).contains(gap));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, gap);
        QCOMPARE(tapped.size(), 1);
        QVERIFY(fixture.openedStories.isEmpty());
    }

    void matches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<TextMatch>>("expected");
        using M = QList<TextMatch>;
        QTest::newRow("padded word, any case") << QStringLiteral("AI rules: how Ai changes work") << QStringLiteral("  ai ")
                                               << M{{0, 2}, {14, 2}};
        QTest::newRow("dot is literal") << QStringLiteral("v1x2 and v1.2") << QStringLiteral("v1.2") << M{{9, 4}};
        QTest::newRow("no pattern syntax") << QStringLiteral("a+b (c)") << QStringLiteral("(c)") << M{{4, 3}};
        QTest::newRow("blanks only") << QStringLiteral("anything at all") << QStringLiteral("   ") << M{};
        QTest::newRow("no occurrence") << QStringLiteral("Climate summit") << QStringLiteral("economy") << M{};
        QTest::newRow("left to right, no overlaps") << QStringLiteral("aaaaa") << QStringLiteral("AA") << M{{0, 2}, {2, 2}};
        QTest::newRow("cyrillic case") << QStringLiteral("Москва и МОСКВА") << QStringLiteral("москва") << M{{0, 6}, {9, 6}};
        QTest::newRow("chinese") << QStringLiteral("全球治理新方向：全球合作") << QStringLiteral("全球") << M{{0, 2}, {8, 2}};
        QTest::newRow("arabic") << QStringLiteral("الاقتصاد العالمي والاقتصاد الرقمي") << QStringLiteral(" الاقتصاد ")
                                << M{{0, 8}, {18, 8}};
        QTest::newRow("past the basic plane") << QStringLiteral("𝐀x𝐀") << QStringLiteral("𝐀") << M{{0, 2}, {3, 2}};
    }

    void matches() {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QList<TextMatch>, expected);
        QCOMPARE(findMatches(text, query), expected);
    }

    // The row's title and summary carry the marks, in the accent and heavier, at the matched places.
    void rowMarksMatchesInTitleAndSummary() {
        ScreenFixture fixture;
        NewsArticle::Fields fields;
        fields.id = QStringLiteral("x");
        fields.publishedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 0));
        fields.texts = ArticleTexts{{QStringLiteral("en"), ArticleText({QStringLiteral("Trade and TRADE routes"), std::nullopt,
                                                                         QStringLiteral("How trade moves"), {}, {}})}};
        const NewsArticle story(fields);
        StoryRowPainter painter(CardEnvironment{&fixture.context, fixture.state.get(), nullptr}, {112, true, QStringLiteral("trade ")});
        const auto title = painter.titleLayout(500, story, Qt::LeftToRight);
        const auto summary = painter.summaryLayout(500, story, Qt::LeftToRight);
        QCOMPARE(title->rangeRects(0, 5).size(), 1);
        const QList<TextHighlight> marks = matchHighlights(fixture.context, story.textFor(AppLanguage::English).title(),
                                                           QStringLiteral("trade "));
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks[1].start, 10);
        QCOMPARE(marks[0].foreground, fixture.context.theme().colors().accent);
        QVERIFY(marks[0].weight >= 800);
        QCOMPARE(matchHighlights(fixture.context, summary->text(), QStringLiteral("trade")).size(), 1);
    }

    // Long titles end in an ellipsis at the card's line limit.
    void titleLineLimits_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("lines");
        QTest::newRow("compact card: two") << "compact" << 2;
        QTest::newRow("full card: three") << "full" << 3;
        QTest::newRow("row: two") << "row" << 2;
        QTest::newRow("hero: three") << "hero" << 3;
    }

    void titleLineLimits() {
        QFETCH(QString, kind);
        QFETCH(int, lines);
        ScreenFixture fixture;
        const CardEnvironment env{&fixture.context, fixture.state.get(), nullptr};
        const NewsArticle story = storyWith(kLongTitle + QLatin1Char(' ') + kLongTitle);
        std::shared_ptr<const ParagraphLayout> title;
        if (kind == u"compact" || kind == u"full") {
            StoryCardPainter painter(env, {true, std::nullopt, kind == u"compact", false});
            title = painter.titleLayout(300, story, Qt::LeftToRight);
        } else if (kind == u"row") {
            title = StoryRowPainter(env, {}).titleLayout(420, story, Qt::LeftToRight);
        } else {
            title = HeroStoryCardPainter(env, {388, true}).titleLayout(QRectF(0, 0, 500, 388), story, Qt::LeftToRight);
        }
        QCOMPARE(title->lineCount(), lines);
        QVERIFY(title->isElided());
        QVERIFY(title->lineText(lines - 1).endsWith(kEllipsis));
    }

    void storyCardPictureHeight_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("fillsCell");
        QTest::addColumn<qreal>("imageHeight"); // 0: none
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("compact cell 300") << true << true << 0.0 << QSizeF(280, 300) << 138.0;
        QTest::newRow("compact cell 252") << true << true << 0.0 << QSizeF(280, 252) << 115.92;
        QTest::newRow("compact cell 200: lower clamp") << true << true << 0.0 << QSizeF(280, 200) << 110.0;
        QTest::newRow("full cell 600: upper clamp") << false << true << 0.0 << QSizeF(280, 600) << 260.0;
        QTest::newRow("fixed 166 in any cell") << false << true << 166.0 << QSizeF(280, 600) << 166.0;
        QTest::newRow("compact in a list: 1.6") << true << false << 0.0 << QSizeF(320, 0) << 200.0;
        QTest::newRow("full in a list: 16:9") << false << false << 0.0 << QSizeF(320, 0) << 180.0;
    }

    void storyCardPictureHeight() {
        QFETCH(bool, compact);
        QFETCH(bool, fillsCell);
        QFETCH(qreal, imageHeight);
        QFETCH(QSizeF, size);
        QFETCH(qreal, expected);
        const StoryCardLook look{true, imageHeight > 0 ? std::optional<qreal>(imageHeight) : std::nullopt, compact, fillsCell};
        QCOMPARE(StoryCardPainter::imageHeightFor(look, size), expected);
    }

    void heroTitleSize() {
        QCOMPARE(HeroStoryCardPainter::titleSize(292), 25.0);
        QCOMPARE(HeroStoryCardPainter::titleSize(330), 25.0);
        QCOMPARE(HeroStoryCardPainter::titleSize(388), 30.0);
    }

    void trendingRankColours() {
        UiContext context(AppTheme::light(), AppLanguage::English);
        QCOMPARE(TrendingRowPainter::rankColor(context, 0).rgba(), brand::rankFirst);
        QCOMPARE(TrendingRowPainter::rankColor(context, 1).rgba(), brand::rankSecond);
        QCOMPARE(TrendingRowPainter::rankColor(context, 2).rgba(), brand::rankThird);
        QCOMPARE(TrendingRowPainter::rankColor(context, 3), context.theme().colors().muted);
    }

    // A source too long for the line is cut with an ellipsis; the time stays whole.
    void metaLineCutsTheSourceNotTheTime() {
        ScreenFixture fixture;
        const NewsArticle story = storyWith(QStringLiteral("T"), QString(40, QLatin1Char('W')));
        const L10n l10n = fixture.state->l10n();
        const QString time = l10n.timeAgo(story.publishedAt());
        const StoryMetaPainter::Line narrow =
            StoryMetaPainter::layOut(fixture.context, l10n, story, {false, true, false}, 200);
        QCOMPARE(narrow.time, time);
        QVERIFY(narrow.source.endsWith(kEllipsis));
        const StoryMetaPainter::Line wide = StoryMetaPainter::layOut(fixture.context, l10n, story, {false, true, false}, 2000);
        QCOMPARE(wide.source, story.source());
        const StoryMetaPainter::Line tiny = StoryMetaPainter::layOut(fixture.context, l10n, story, {false, true, false}, 10);
        QCOMPARE(tiny.time, time);
    }

    // The offline badge follows the check as the state changes, in every language, with nothing else
    // of the screen rebuilt.
    void offlineBadgeFollowsTheState() {
        ScreenFixture fixture(AppLanguage::Arabic);
        const NewsArticle story = fixture.state->feed().value(0);
        QSet<QString> saved;
        auto *card = new StoryCard(fixture.services(), story, [] {});
        card->setOfflineCheck([&saved](const QString &id) { return saved.contains(id); });
        fixture.show(card, {400, 500});
        QVERIFY(!card->showsOfflineBadge());
        saved.insert(story.id());
        fixture.state->toggleBookmark(story.id()); // any change of the state
        QVERIFY(card->showsOfflineBadge());
        saved.clear();
        fixture.state->toggleBookmark(story.id());
        QVERIFY(!card->showsOfflineBadge());
    }

    // Without a check of its own the card asks the state whether the story is kept offline.
    void offlineBadgeShowsTheStoriesKeptOffline() {
        ScreenFixture fixture;
        const NewsArticle story = fixture.state->feed().value(0);
        auto *card = new StoryCard(fixture.services(), story, [] {});
        fixture.show(card, {400, 500});
        QVERIFY(!card->showsOfflineBadge());
        testing::runTask(fixture.state->cacheCurrentArticle(story));
        QVERIFY(card->showsOfflineBadge());
        testing::runTask(fixture.state->removeOfflineArticle(story.id()));
        QVERIFY(!card->showsOfflineBadge());
    }

    // A network picture that fails falls back to the story's packaged picture, and the failed address
    // is not asked for again on the next paints.
    void paintedPictureFallsBackOnce() {
        ScreenFixture fixture;
        const QString url = fixture.backEnd.baseAddress() + QStringLiteral("/pictures/missing.jpg");
        const ScreenServices services = fixture.services();
        StoryPictures pictures(services.images, services.scaledPictures);
        QSignalSpy ready(&pictures, &StoryPictures::pictureReady);
        QImage canvas(QSize(200, 120), QImage::Format_ARGB32_Premultiplied);
        const auto paint = [&] {
            canvas.fill(Qt::black);
            QPainter painter(&canvas);
            pictures.paint(&painter, QRectF(0, 0, 200, 120), QStringLiteral("globe.jpg"), url, CornerRadii::all(12),
                           Qt::magenta);
        };
        paint();
        QCOMPARE(canvas.pixelColor(100, 60), QColor(Qt::magenta)); // loading
        QTRY_COMPARE(ready.size(), 1);
        const std::optional<NewsPicture> shown = pictures.picture(QStringLiteral("globe.jpg"), url, QSize(200, 120));
        QVERIFY(shown);
        QCOMPARE(shown->source, NewsPicture::Source::Asset);
        for (int i = 0; i < 3; ++i) {
            paint();
        }
        QVERIFY(canvas.pixelColor(100, 60) != QColor(Qt::magenta));
        QCOMPARE(canvas.pixelColor(1, 1), QColor(Qt::black)); // the rounded corner stays clear
        QCOMPARE(fixture.backEnd.requestsTo(QStringLiteral("/pictures/missing.jpg")).size(), 1);
        QVERIFY(!pictures.isLoading());
    }

    // An address with escapes keeps its own scaled picture: with "%2F" read as a placeholder, "a%2Fb.png"
    // shared one with "a200Fb.png" (200 pixels wide) or "a12Fb.png" (corners of 12).
    void escapedAddressesKeepTheirOwnPicture() {
        ScreenFixture fixture;
        const auto png = [](QColor color) {
            QImage image(QSize(40, 24), QImage::Format_ARGB32);
            image.fill(color);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return FakeBackEnd::rawReply(bytes, 200, "image/png");
        };
        fixture.backEnd.on("GET", "/pictures/a%2Fb.png", png(Qt::red));
        fixture.backEnd.on("GET", "/pictures/a200Fb.png", png(Qt::blue));
        fixture.backEnd.on("GET", "/pictures/a12Fb.png", png(Qt::green));
        const ScreenServices services = fixture.services();
        StoryPictures pictures(services.images, services.scaledPictures);
        QImage canvas(QSize(200, 120), QImage::Format_ARGB32_Premultiplied);
        const auto centre = [&](const QString &path) {
            canvas.fill(Qt::black);
            QPainter painter(&canvas);
            pictures.paint(&painter, QRectF(0, 0, 200, 120), QString(), fixture.backEnd.baseAddress() + path,
                           CornerRadii::all(12), Qt::magenta);
            return canvas.pixelColor(100, 60);
        };
        const QList<std::pair<QString, QColor>> cases{{QStringLiteral("/pictures/a%2Fb.png"), Qt::red},
                                                      {QStringLiteral("/pictures/a200Fb.png"), Qt::blue},
                                                      {QStringLiteral("/pictures/a12Fb.png"), Qt::green}};
        for (const auto &[path, color] : cases) {
            centre(path);
            QTRY_VERIFY(!pictures.isLoading());
            QCOMPARE(centre(path), color);
        }
    }

    // Cards draw into one shared cache of scaled pictures: however many there are, what they hold
    // together stays within its capacity, the pictures drawn longest ago going first.
    void scaledPicturesAreSharedAndBounded() {
        ScreenFixture fixture;
        const ScreenServices services = fixture.services();
        const QSize box(200, 120);
        const qsizetype one = qsizetype(box.width()) * box.height() * 4;
        const auto scaled = std::make_shared<ScaledPictureCache>(3 * one);
        const QStringList assets{QStringLiteral("globe.jpg"), QStringLiteral("ai.jpg"), QStringLiteral("business.jpg"),
                                 QStringLiteral("city.jpg"), QStringLiteral("culture.jpg"), QStringLiteral("books.jpg")};
        std::vector<std::unique_ptr<StoryPictures>> cards;
        QImage canvas(box, QImage::Format_ARGB32_Premultiplied);
        const auto paint = [&](StoryPictures &card, const QString &asset) {
            canvas.fill(Qt::black);
            QPainter painter(&canvas);
            card.paint(&painter, QRectF(QPointF(0, 0), QSizeF(box)), asset, QString(), CornerRadii::all(12), Qt::magenta);
            return canvas.pixelColor(box.width() / 2, box.height() / 2) != QColor(Qt::magenta);
        };
        for (const QString &asset : assets) {
            cards.push_back(std::make_unique<StoryPictures>(services.images, scaled));
            paint(*cards.back(), asset);
            QTRY_VERIFY(!cards.back()->isLoading());
            QVERIFY(paint(*cards.back(), asset));
            QVERIFY(scaled->bytes() <= scaled->capacity());
        }
        QCOMPARE(scaled->count(), 3);

        // With the decoded pictures gone, only what the shared cache kept can be drawn at once: the last
        // three cards' pictures, not the first ones'.
        services.images.clearCache();
        QVERIFY(paint(*cards.back(), assets.back()));
        QVERIFY(!paint(*cards.front(), assets.front()));
        QTRY_VERIFY(!cards.front()->isLoading());
    }
};

QTEST_MAIN(StoryCardsTest)
#include "story_cards_test.moc"
