// The translation sheet and the translated page over the fake back end.

#include "ui/features/article/article_screen.h"
#include "ui/features/article/article_toolbar.h"
#include "ui/features/article/translated_article_page.h"
#include "ui/features/article/translation_language_sheet.h"
#include "ui/features/article/translation_languages.h"
#include "ui/features/search/search_field.h"
#include "ui/navigation/page_stack.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include "screen_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::ScreenFixture;

namespace {

const QString kLanguages = QStringLiteral("/api/v1/translation/languages");
const QString kArticle = QStringLiteral("/api/v1/translation/article");

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void tap(QWidget *target) {
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Space);
}

QStringList codesOf(const QList<TranslationLanguage> &languages) {
    QStringList codes;
    for (const TranslationLanguage &language : languages) {
        codes.append(language.code);
    }
    return codes;
}

FakeBackEnd::Reply translationReply(const QString &title) {
    return FakeBackEnd::envelopeReply(QJsonObject{{"title", title},
                                                  {"summary", "ملخص"},
                                                  {"paragraphs", QJsonArray{"پہلا", "دوسرا"}}});
}

// A story with English and Chinese texts only.
NewsArticle bilingualStory() {
    ArticleTexts texts;
    texts.insert(QStringLiteral("en"), ArticleText({.title = QStringLiteral("English title"),
                                                    .summary = QStringLiteral("English summary"),
                                                    .paragraphs = {QStringLiteral("One."), QStringLiteral("Two.")}}));
    texts.insert(QStringLiteral("zh-CN"), ArticleText({.title = QStringLiteral("中文标题"),
                                                       .summary = QStringLiteral("摘要"),
                                                       .paragraphs = {QStringLiteral("一。")}}));
    return NewsArticle({.id = QStringLiteral("bilingual"),
                        .category = NewsCategory::World,
                        .publishedAt = QDateTime(QDate(2026, 3, 14), QTime(8, 0)),
                        .source = QStringLiteral("Wire"),
                        .texts = texts});
}

struct TranslationFixture : ScreenFixture {
    PageStack *stack;

    explicit TranslationFixture(AppLanguage language = AppLanguage::English) : ScreenFixture(language) {
        backEnd.on("POST", "/api/v1/reading-events", FakeBackEnd::rawReply("{}", 200));
        stack = new PageStack(&context);
        auto *base = new QWidget;
        testing::runTask(stack->push(base));
        show(stack, {1280, 800});
    }

    ArticleScreen *openStory(const NewsArticle &story) {
        auto *screen = new ArticleScreen(services(), story);
        testing::runTask(stack->push(screen));
        flush();
        return screen;
    }

    // Opens the sheet from the reading view's toolbar and waits for its list.
    TranslationLanguageSheet *openSheet(ArticleScreen *screen) {
        tap(screen->findChild<ArticleToolbar *>()->translateButton());
        flush();
        auto *sheet = window.findChild<TranslationLanguageSheet *>();
        if (sheet && !QTest::qWaitFor([sheet] { return !sheet->loading(); })) {
            return nullptr;
        }
        return sheet;
    }

    TranslatedArticlePage *page() const { return qobject_cast<TranslatedArticlePage *>(stack->top()); }
};

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void filtersTheBuiltInList_data() {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("codes");
        const QStringList popularInEnglish{"zh-CN", "zh-TW", "fr", "de", "he", "hi", "id", "it", "ja", "ko",
                                           "fa", "pt", "ru", "es", "th", "tr", "ur", "ug", "vi"};
        const QStringList others{"my", "nl", "km", "pl", "sv", "uk"};
        QTest::newRow("English, no query: 19 popular, then 6 others") << "en" << "" << popularInEnglish + others;
        QTest::newRow("blanks are no query") << "en" << "   " << popularInEnglish + others;
        QTest::newRow("English names, any case") << "en" << "CHI" << QStringList{"zh-CN", "zh-TW"};
        QTest::newRow("codes") << "en" << "zh" << QStringList{"zh-CN", "zh-TW"};
        QTest::newRow("Chinese names") << "en" << "日" << QStringList{"ja"};
        QTest::newRow("Chinese interface keeps zh-TW, offers English") << "zh-CN" << "chinese" << QStringList{"zh-TW"};
        QTest::newRow("Arabic is never offered") << "fr" << "arab" << QStringList{};
        QTest::newRow("nothing matches") << "en" << "xyz" << QStringList{};
    }
    void filtersTheBuiltInList() {
        QFETCH(QString, interface);
        QFETCH(QString, query);
        QFETCH(QStringList, codes);
        const QStringList filtered = codesOf(filterTranslationLanguages(builtInTranslationLanguages(), interface, query));
        QCOMPARE(filtered, codes);
    }

    void sheetFallsBackToTheBuiltInList() {
        TranslationFixture f;
        f.backEnd.on("GET", kLanguages, FakeBackEnd::rawReply("down", 503, "text/plain"));
        ArticleScreen *screen = f.openStory(*f.state->repository().byId(QStringLiteral("global-governance")));
        TranslationLanguageSheet *sheet = f.openSheet(screen);
        QVERIFY(sheet);
        QVERIFY(sheet->failed());
        QWidget *banner = sheet->findChild<QWidget *>(QStringLiteral("translationUnavailable"));
        QVERIFY(banner && banner->isVisible());
        QStringList rows = sheet->rows();
        QCOMPARE(rows.first(), QStringLiteral("#POPULAR LANGUAGES"));
        QCOMPARE(rows.indexOf(QStringLiteral("#ALL LANGUAGES")), 20);
        QCOMPARE(rows.size(), 27); // two labels and 25 languages

        QLineEdit *search = sheet->searchField()->lineEdit();
        QTest::keyClicks(search, QStringLiteral("nothing like it"));
        QCOMPARE(sheet->rows(), QStringList{QStringLiteral("#none")});
        search->selectAll();
        QTest::keyClicks(search, QStringLiteral(" "));
        QCOMPARE(sheet->rows().size(), 27);
    }

    void serviceListWithOnlyPopularLanguages() {
        TranslationFixture f;
        f.backEnd.on("GET", kLanguages,
                     FakeBackEnd::envelopeReply(QJsonObject{
                         {"languages", QJsonArray{QJsonObject{{"code", "fr"}, {"nameEn", "French"}, {"popular", true}},
                                                  QJsonObject{{"code", "en"}, {"nameEn", "English"}, {"popular", true}},
                                                  QJsonObject{{"code", "de"}, {"nameEn", "German"}, {"popular", true}}}}}));
        TranslationLanguageSheet *sheet = f.openSheet(f.openStory(*f.state->repository().byId(QStringLiteral("global-governance"))));
        QVERIFY(sheet);
        QVERIFY(!sheet->failed());
        QVERIFY(!sheet->findChild<QWidget *>(QStringLiteral("translationUnavailable"))->isVisible());
        QCOMPARE(sheet->rows(), (QStringList{"#POPULAR LANGUAGES", "fr", "de"}));
    }

    void closingTheSheetOpensNoPage() {
        TranslationFixture f;
        f.backEnd.on("GET", kLanguages, FakeBackEnd::rawReply("{}", 500));
        ArticleScreen *screen = f.openStory(bilingualStory());
        TranslationLanguageSheet *sheet = f.openSheet(screen);
        QVERIFY(sheet);
        tap(sheet->findChild<SoftIconButton *>(QStringLiteral("closeSheet")));
        QTRY_COMPARE(f.overlays->openCount(), 0);
        flush();
        QCOMPARE(f.stack->top(), screen);
        QVERIFY(f.backEnd.requestsTo(kArticle).isEmpty());
    }

    // Urdu is written right to left: spinner, error and text all lay out so in an English window. The
    // story has no French text, so the service is told the English text it is actually given.
    void translatesRightToLeftWithRetry() {
        TranslationFixture f(AppLanguage::French);
        f.backEnd.on("GET", kLanguages, FakeBackEnd::rawReply("{}", 500));
        f.backEnd.onSequence("POST", kArticle,
                             {FakeBackEnd::rawReply("{\"code\":9,\"message\":\"quota\"}", 429),
                              [] {
                                  FakeBackEnd::Reply reply = translationReply("سرخی");
                                  reply.delay = 150ms;
                                  return reply;
                              }()});
        TranslationLanguageSheet *sheet = f.openSheet(f.openStory(bilingualStory()));
        QVERIFY(sheet);
        sheet->pick(*sheet->languageFor(QStringLiteral("ur")));
        QTRY_VERIFY(f.page());
        TranslatedArticlePage *page = f.page();
        QCOMPARE(page->bodyDirection(), Qt::RightToLeft);
        QCOMPARE(page->layoutDirection(), Qt::LeftToRight);
        QTRY_COMPARE(page->bodyState(), QStringLiteral("error"));
        QCOMPARE(page->error(), QStringLiteral("quota"));

        const QByteArray sent = f.backEnd.requestsTo(kArticle).first().body;
        QCOMPARE(QJsonDocument::fromJson(sent).object().value("sourceLang").toString(), QStringLiteral("en"));
        QCOMPARE(QJsonDocument::fromJson(sent).object().value("title").toString(), QStringLiteral("English title"));
        QVERIFY(sent.indexOf("\"targetLang\":\"ur\"") > sent.indexOf("\"sourceLang\""));

        page->retry();
        QCOMPARE(page->bodyState(), QStringLiteral("loading"));
        QTRY_COMPARE(page->bodyState(), QStringLiteral("content"));
        QCOMPARE(page->translation()->title, QStringLiteral("سرخی"));
        QCOMPARE(page->translation()->paragraphs.size(), 2);
        QCOMPARE(f.backEnd.requestsTo(kArticle).size(), 2);
    }

    // The page is closed while its request is on the way: the late answer finds nothing to touch.
    void lateTranslationAfterCloseIsDropped() {
        TranslationFixture f;
        FakeBackEnd::Reply slow = translationReply("late");
        slow.delay = 200ms;
        f.backEnd.on("POST", kArticle, slow);
        auto *page = new TranslatedArticlePage(f.services(), bilingualStory(), AppLanguage::English,
                                               builtInTranslationLanguages()[5]);
        testing::runTask(f.stack->push(page));
        QPointer<TranslatedArticlePage> watch(page);
        testing::runTask(f.stack->pop());
        flush();
        QTRY_VERIFY(!watch);
        QTRY_COMPARE(f.backEnd.requestsTo(kArticle).size(), 1);
        QTest::qWait(300);
        flush();
        QCOMPARE(f.stack->depth(), 1);
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
