// The reading view's pure rules: when reading progress is reported, the share link, which source
// addresses reach the system, and a story's neighbours in the feed.

#include "platform/url_opener.h"
#include "ui/features/article/reading_progress.h"
#include "ui/features/article/share_link.h"
#include "ui/features/article/source_address.h"
#include "ui/features/article/story_neighbours.h"

#include <QTest>

#include <stdexcept>

using namespace quorvane;
using namespace quorvane::ui;

namespace {

class RecordingOpener final : public platform::UrlOpener {
public:
    // The address is recorded before the throw or the answer, so `opened` counts attempts,
    // including those that fail.
    bool open(const QUrl &url) override {
        opened.append(url);
        if (throws) {
            throw std::runtime_error("no browser");
        }
        return answer;
    }
    QList<QUrl> opened;
    bool answer = true;
    // Takes precedence over `answer`: when set, no value is returned at all.
    bool throws = false;
};

NewsArticle story(const QString &id) { return NewsArticle({.id = id}); }

// Flattens an optional report into text, such as "20" or "95 completed", so that one list
// comparison shows both which offsets reported and what they said.
QString describe(const std::optional<ReadingProgress::Report> &report) {
    if (!report) {
        return QString();
    }
    return QString::number(report->percent) + (report->completed ? QStringLiteral(" completed") : QString());
}

} // namespace

class ReadingLogicTest : public QObject {
    Q_OBJECT

private slots:
    // Scroll offsets on a page that scrolls up to `max`, and the report each one sends ("" for none).
    void progressReports_data() {
        // Offsets and reports pair up by position, and the final column is the progress after the
        // last offset.
        QTest::addColumn<double>("max");
        QTest::addColumn<QList<double>>("offsets");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<double>("finalProgress");

        // A report needs ten points more than the last one, starting from 0: 9% is silent, 10% is
        // sent, 19.4% is silent and 20% is sent.
        QTest::newRow("creeping down") << 1000.0 << QList<double>{0, 50, 90, 100, 150, 194, 200}
                                       << QStringList{"", "", "", "10", "", "", "20"} << 0.2;
        // The step is measured on rounded percentages: 37.4 becomes 37, nine above 28, and stays
        // silent; 37.5 becomes 38, ten above, and is sent.
        QTest::newRow("a half rounds away from zero") << 1000.0 << QList<double>{280, 374, 375}
                                                      << QStringList{"28", "", "38"} << 0.375;
        // Near the end one point is enough, so 96 follows 95. The same offset again, or 95.2,
        // which rounds to 95, sends nothing.
        QTest::newRow("jump to 95, stay, move on") << 1000.0 << QList<double>{950, 950, 952, 960}
                                                   << QStringList{"95 completed", "", "", "96 completed"} << 0.96;
        // Scrolling back sends nothing, but the earlier 100 does not block a later, lower finish:
        // 95 is sent again.
        QTest::newRow("back from the end and again") << 1000.0 << QList<double>{1000, 500, 100, 950}
                                                     << QStringList{"100 completed", "", "", "95 completed"} << 0.95;
        // 88 and 89 are still less than ten points above 80. 90 is sent as completed, and from
        // there 91 follows at once.
        QTest::newRow("nearing the end") << 1000.0 << QList<double>{800, 880, 890, 900, 910}
                                         << QStringList{"80", "", "", "90 completed", "91 completed"} << 0.91;
        // 1200 of 1000 counts as 100%, and -50 as 0, which is also the final progress.
        QTest::newRow("beyond either end clamps") << 1000.0 << QList<double>{1200, -50}
                                                  << QStringList{"100 completed", ""} << 0.0;
        // With a maximum of 0 there is nothing to divide by: progress stays 0 and no offset
        // reports.
        QTest::newRow("a page that does not scroll") << 0.0 << QList<double>{0, 40, 100}
                                                     << QStringList{"", "", ""} << 0.0;
    }

    void progressReports() {
        QFETCH(double, max);
        QFETCH(QList<double>, offsets);
        QFETCH(QStringList, reports);
        QFETCH(double, finalProgress);
        // One object serves the whole row, because whether an offset reports depends on what the
        // earlier ones sent.
        ReadingProgress progress;
        QStringList sent;
        for (const double offset : offsets) {
            sent.append(describe(progress.scrolled(offset, max)));
        }
        QCOMPARE(sent, reports);
        // The value is the unrounded fraction of the last offset: 0.375 where the report says 38.
        QCOMPARE(progress.value(), finalProgress);
    }

    void shareLink_data() {
        // The language travels as an int column and is turned back into the enum in shareLink().
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("link");
        // The base address is a build-time definition, so the expected links follow the configured
        // one.
        const QString web = QStringLiteral(QUORVANE_WEB_ADDRESS);
        QTest::newRow("English") << int(AppLanguage::English) << "global-governance" << web + "/en/story/global-governance";
        // The path carries the full code "zh-CN", not a bare "zh".
        QTest::newRow("Chinese") << int(AppLanguage::Chinese) << "global-governance" << web + "/zh-CN/story/global-governance";
        QTest::newRow("Arabic") << int(AppLanguage::Arabic) << "a1" << web + "/ar/story/a1";
        // An id is one path segment whatever it holds.
        QTest::newRow("id with a slash and blanks") << int(AppLanguage::English) << "a b/../c?d" << web + "/en/story/a%20b%2F..%2Fc%3Fd";
    }

    void shareLink() {
        QFETCH(int, language);
        QFETCH(QString, id);
        QFETCH(QString, link);
        // In the last row the blanks become %20, the slashes %2F and the question mark %3F. The
        // dots stay as they are, but between encoded slashes they no longer form a parent-folder
        // step.
        QCOMPARE(storyShareLink(AppLanguage::Value(language), id), link);
    }

    // Only absolute http(s) addresses with a host reach the system; an address that is no URL at all has
    // failed (the reader is offered the link to copy), everything else is "not opened".
    void sourceAddresses_data() {
        QTest::addColumn<QString>("address");
        // Kept apart from the outcome because an address that never reaches the opener can end in
        // two ways, NotOpened or Failed.
        QTest::addColumn<bool>("reachesOpener");
        QTest::addColumn<int>("outcome");
        const int opened = int(SourceOpening::Opened);
        const int notOpened = int(SourceOpening::NotOpened);
        const int failed = int(SourceOpening::Failed);
        QTest::newRow("https") << "https://english.news.cn/world/1.html" << true << opened;
        QTest::newRow("http") << "http://example.com/story" << true << opened;
        QTest::newRow("scheme in capitals") << "HTTPS://Example.com/a" << true << opened;
        // Outer blanks are trimmed before the address is judged; a blank inside the host, as in
        // the "unparseable" row, makes it invalid.
        QTest::newRow("blanks around") << "  https://example.com/a  " << true << opened;
        QTest::newRow("relative path") << "/world/story.html" << false << notOpened;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << notOpened;
        QTest::newRow("empty") << "" << false << notOpened;
        // This counts as an address that does not qualify rather than a broken one, hence
        // NotOpened and not Failed.
        QTest::newRow("no host") << "https://" << false << notOpened;
        QTest::newRow("no host, a path") << "https:///etc/passwd" << false << notOpened;
        QTest::newRow("file") << "file:///etc/passwd" << false << notOpened;
        QTest::newRow("scheme-relative") << "//example.com/a" << false << notOpened;
        QTest::newRow("unparseable") << "https://exa mple.com/a" << false << failed;
        // Ports end at 65535, so 99999 makes the whole URL invalid.
        QTest::newRow("port out of range") << "https://example.com:99999/a" << false << failed;
    }

    void sourceAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, reachesOpener);
        QFETCH(int, outcome);
        // Answers true by default, so the outcome depends on the address alone.
        RecordingOpener opener;
        QCOMPARE(int(openSourceAddress(&opener, address)), outcome);
        QCOMPARE(opener.opened.size(), reachesOpener ? 1 : 0);
    }

    void openerRefusingOrFailing() {
        RecordingOpener opener;
        opener.answer = false;
        QCOMPARE(openSourceAddress(&opener, QStringLiteral("https://example.com")), SourceOpening::NotOpened);
        // `answer` is still false here; the changed outcome comes from the exception, which is
        // caught and turned into Failed.
        opener.throws = true;
        QCOMPARE(openSourceAddress(&opener, QStringLiteral("https://example.com")), SourceOpening::Failed);
        // A missing opener is a quiet NotOpened, even for an address that qualifies.
        QCOMPARE(openSourceAddress(nullptr, QStringLiteral("https://example.com")), SourceOpening::NotOpened);
    }

    void neighbours_data() {
        // An empty string in the neighbour columns means there is none on that side.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::newRow("first") << "a" << "" << "b";
        QTest::newRow("middle") << "b" << "a" << "c";
        QTest::newRow("last") << "c" << "b" << "";
        QTest::newRow("not in the feed") << "x" << "" << "";
    }

    void neighbours() {
        QFETCH(QString, id);
        QFETCH(QString, previous);
        QFETCH(QString, next);
        // The feed does not wrap round: "a" has nothing before it and "c" nothing after. An id
        // outside the feed has no neighbour on either side.
        const StoryNeighbours found = neighboursIn({story("a"), story("b"), story("c")}, id);
        QCOMPARE(found.previous ? found.previous->id() : QString(), previous);
        QCOMPARE(found.next ? found.next->id() : QString(), next);
    }
};

// These rules need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ReadingLogicTest)
#include "reading_logic_test.moc"
