#include "ui/text/paragraph_layout.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;

namespace {

const QString kEnglish = QStringLiteral(
    "Ministers from forty countries met on Tuesday to agree on a common framework for sharing climate data, "
    "ending two years of talks that had stalled over who should pay for the monitoring stations.");
// "The world in your language, the latest news every day from every corner of the earth."
const QString kArabic = QStringLiteral(
    "العالم بلغتك، آخر الأخبار كل يوم من كل أنحاء الأرض، مع تحليلات معمقة وآراء الخبراء في السياسة والاقتصاد والثقافة.");
const QString kUyghur = QStringLiteral("دۇنيا خەۋەرلىرى ھەر كۈنى يېڭىلىنىدۇ، سىز ياقتۇرىدىغان تېمىلارنى تاللاڭ");
const QString kChinese = QStringLiteral(
    "四十个国家的部长周二举行会议，就共享气候数据的共同框架达成一致，结束了因监测站费用分担问题而停滞两年的谈判。");

QFont bodyFont(qreal scale = 1.0) { return AppTheme::light().font(TextRole::BodyLarge, AppLanguage::English, scale); }

ParagraphLayout laidOut(const QString &text, qreal width, int maxLines, qreal lineHeight = 0) {
    ParagraphLayout layout;
    layout.setText(text);
    layout.setFont(bodyFont());
    layout.setLineHeight(lineHeight);
    layout.setMaxLines(maxLines);
    layout.layOut(width);
    return layout;
}

int start(const QString &text, const QString &part) { return int(text.indexOf(part)); }

} // namespace

class TextViewTest : public QObject {
    Q_OBJECT

private slots:
    void lineLimit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("elided");
        QTest::newRow("english, cut after two") << kEnglish << 2 << 2 << true;
        QTest::newRow("english, no limit") << kEnglish << 0 << -1 << false;
        QTest::newRow("english, limit above need") << kEnglish << 40 << -1 << false;
        QTest::newRow("arabic, cut after one") << kArabic << 1 << 1 << true;
        QTest::newRow("uyghur, cut after two") << QString(kUyghur + QLatin1Char(' ') + kUyghur) << 2 << 2 << true;
        QTest::newRow("chinese without spaces") << kChinese << 2 << 2 << true;
        QTest::newRow("newline leaves a paragraph over") << QStringLiteral("one\ntwo\nthree") << 2 << 2 << true;
        QTest::newRow("trailing blank lines do not count") << QStringLiteral("one\ntwo\n  \n") << 2 << 2 << false;
        QTest::newRow("short text") << QStringLiteral("Breaking") << 1 << 1 << false;
    }

    void lineLimit() {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(int, lines);
        QFETCH(bool, elided);
        const qreal width = 260;
        const ParagraphLayout layout = laidOut(text, width, maxLines);
        if (lines > 0) {
            QCOMPARE(layout.lineCount(), lines);
        } else {
            QVERIFY(layout.lineCount() > 2);
        }
        QCOMPARE(layout.isElided(), elided);
        const QString last = layout.lineText(layout.lineCount() - 1);
        QCOMPARE(last.endsWith(QChar(0x2026)), elided);
        for (int line = 0; line + 1 < layout.lineCount(); ++line) {
            QVERIFY(!layout.lineText(line).contains(QChar(0x2026)));
        }
        if (elided) {
            // The cut line keeps the start of its text and still fits the width.
            const QString kept = last.chopped(1);
            QVERIFY(!kept.isEmpty());
            QVERIFY(text.contains(kept));
            QVERIFY(laidOut(last, 1e6, 0).naturalWidth() <= width);
        }
    }

    void lineHeightsFollowTheStyle_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("normal text") << 1.0;
        QTest::newRow("large text") << 1.3;
    }

    void lineHeightsFollowTheStyle() {
        QFETCH(qreal, scale);
        UiContext context(AppTheme::light(), AppLanguage::English);
        context.setTextScale(scale);
        TextView view(&context, TextRole::BodyLarge, kEnglish);
        view.setMaxLines(3);
        // bodyLarge: 16 px at a line height of 1.8.
        const qreal line = 16 * 1.8 * scale;
        QCOMPARE(view.heightForWidth(300), int(std::ceil(3 * line)));
        view.setMaxLines(1);
        QCOMPARE(view.heightForWidth(300), int(std::ceil(line)));
        view.setMaxLines(0);
        QVERIFY(view.heightForWidth(200) > view.heightForWidth(600));
        // An empty text still takes one line, so rows keep their height.
        view.setText(QString());
        QCOMPARE(view.heightForWidth(300), int(std::ceil(line)));
    }

    // A highlighted word is painted on its background where the layout says it is, and nowhere else;
    // in right-to-left text the first word is on the right.
    void highlightsPaintWhereTheirTextIs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("english") << QStringLiteral("alpha beta gamma") << QStringLiteral("alpha") << false;
        QTest::newRow("arabic") << QStringLiteral("واحد اثنان ثلاثة") << QStringLiteral("واحد") << true;
        QTest::newRow("english word in arabic") << QStringLiteral("واحد Quorvane ثلاثة") << QStringLiteral("Quorvane") << true;
    }

    void highlightsPaintWhereTheirTextIs() {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, rightToLeft);
        const QColor mark(0, 200, 0);
        ParagraphLayout layout;
        layout.setText(text);
        layout.setFont(bodyFont());
        layout.setLineHeight(30);
        layout.setHighlights({{start(text, word), int(word.size()), mark, QColor()}});
        layout.layOut(400);
        QCOMPARE(layout.direction(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);

        const QList<QRectF> rects = layout.rangeRects(start(text, word), int(word.size()));
        QCOMPARE(rects.size(), 1);
        const QRectF wordRect = rects.first();
        QRectF whole;
        for (const QRectF &run : layout.rangeRects(0, int(text.size()))) {
            whole |= run;
        }
        if (word == text.section(QLatin1Char(' '), 0, 0)) {
            // The first word sits at the paragraph's starting edge.
            if (rightToLeft) {
                QVERIFY(qAbs(wordRect.right() - whole.right()) < 1);
                QVERIFY(qAbs(whole.right() - 400) < 1); // aligned to the right
            } else {
                QVERIFY(qAbs(wordRect.left() - whole.left()) < 1);
                QVERIFY(whole.left() < 1);
            }
        } else {
            QVERIFY(wordRect.left() > whole.left() + 5 && wordRect.right() < whole.right() - 5);
        }

        QImage image(400, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            layout.draw(&painter, QPointF(0, 0), Qt::black);
        }
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == mark) {
                    (wordRect.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside) += 1;
                }
            }
        }
        QVERIFY(inside > 50);
        QCOMPARE(outside, 0);
    }

    // A link's underline runs just below its letters in every script: not through the bottom strokes of
    // ideographs, nor through Latin descenders.
    void underlinesClearTheGlyphs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("language");
        QTest::newRow("latin descenders") << QStringLiteral("jumping geography") << int(AppLanguage::English);
        QTest::newRow("chinese") << QStringLiteral("中国经济发展") << int(AppLanguage::Chinese);
        QTest::newRow("arabic") << QStringLiteral("بكين والصين") << int(AppLanguage::Arabic);
    }

    void underlinesClearTheGlyphs() {
        QFETCH(QString, text);
        QFETCH(int, language);
        ParagraphLayout layout;
        layout.setText(text);
        layout.setFont(AppTheme::light().font(TextRole::BodyLarge, AppLanguage::Value(language), 1.0));
        layout.setLineHeight(34);
        layout.layOut(400);
        const QList<QLineF> lines = layout.underlines(0, int(text.size()), 1.5);
        QCOMPARE(lines.size(), 1);
        const QLineF underline = lines.first();

        QImage image(400, 34, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            layout.draw(&painter, QPointF(0, 0), Qt::black);
        }
        int lowestInk = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 160) {
                    lowestInk = y;
                    break;
                }
            }
        }
        QVERIFY(lowestInk > 0);
        QVERIFY2(underline.y1() > lowestInk + 1 && underline.y1() < lowestInk + 6,
                 qPrintable(QStringLiteral("ink ends at %1, the line is at %2").arg(lowestInk).arg(underline.y1())));
        QVERIFY(underline.x2() - underline.x1() > 20);
    }

    // A Latin title in a right-to-left screen starts where the screen starts (by the back button), when
    // the view is told to follow the screen; by default text follows its own direction.
    void startAlignedToTheView_data() {
        QTest::addColumn<bool>("followsView");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("atTheRight");
        QTest::newRow("own direction") << false << Qt::RightToLeft << false;
        QTest::newRow("the view's, right to left") << true << Qt::RightToLeft << true;
        QTest::newRow("the view's, left to right") << true << Qt::LeftToRight << false;
    }

    void startAlignedToTheView() {
        QFETCH(bool, followsView);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, atTheRight);
        UiContext context(AppTheme::light(), AppLanguage::Arabic);
        TextView view(&context, TextRole::TitleMedium, QStringLiteral("Climate"));
        view.setLayoutDirection(direction);
        view.setStartAlignedToView(followsView);
        view.resize(400, view.heightForWidth(400));
        const QList<QRectF> rects = view.paragraph().rangeRects(0, 7);
        QCOMPARE(rects.size(), 1);
        QCOMPARE(rects.first().right() > 300, atTheRight);
        QCOMPARE(rects.first().left() < 100, !atTheRight);
    }

    // Tapping a link range calls back with that range's payload, in either direction; tapping
    // anything else calls nothing.
    void linksAnswerTaps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("linked");
        QTest::addColumn<int>("language");
        QTest::newRow("english") << QStringLiteral("Read the full story on the source site") << QStringLiteral("source site")
                                 << int(AppLanguage::English);
        QTest::newRow("arabic") << QStringLiteral("اقرأ القصة الكاملة على موقع المصدر الأصلي") << QStringLiteral("موقع المصدر")
                                << int(AppLanguage::Arabic);
        QTest::newRow("uyghur") << kUyghur << QStringLiteral("تېمىلارنى") << int(AppLanguage::Uyghur);
        QTest::newRow("english link in arabic") << QStringLiteral("المصدر: Reuters World News اليوم") << QStringLiteral("Reuters")
                                                << int(AppLanguage::Arabic);
        QTest::newRow("arabic link in english") << QStringLiteral("Quoted from الجزيرة yesterday") << QStringLiteral("الجزيرة")
                                                << int(AppLanguage::English);
    }

    void linksAnswerTaps() {
        QFETCH(QString, text);
        QFETCH(QString, linked);
        QFETCH(int, language);
        UiContext context(AppTheme::light(), AppLanguage::Value(language));
        QWidget window;
        window.setLayoutDirection(context.layoutDirection());
        auto *view = new TextView(&context, TextRole::BodyMedium, text, &window);
        const QString other = text.section(QLatin1Char(' '), 0, 0);
        view->setLinks({{start(text, linked), int(linked.size()), QStringLiteral("link")},
                        {start(text, other), int(other.size()), QStringLiteral("first word")}});
        view->setGeometry(0, 0, 420, 200);
        window.resize(420, 200);
        window.show();

        QSignalSpy taps(view, &TextView::linkActivated);
        const QList<QRectF> rects = view->paragraph().rangeRects(start(text, linked), int(linked.size()));
        QVERIFY(!rects.isEmpty());
        const QPoint onLink = rects.first().center().toPoint();
        QTest::mouseClick(view, Qt::LeftButton, {}, onLink);
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.takeFirst().first().toString(), QStringLiteral("link"));

        const QRectF firstWord = view->paragraph().rangeRects(start(text, other), int(other.size())).first();
        QTest::mouseClick(view, Qt::LeftButton, {}, firstWord.center().toPoint());
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.takeFirst().first().toString(), QStringLiteral("first word"));

        // Below the text, and a press on one link released on another, are not taps.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(210, 190));
        QTest::mousePress(view, Qt::LeftButton, {}, onLink);
        QTest::mouseRelease(view, Qt::LeftButton, {}, firstWord.center().toPoint());
        QCOMPARE(taps.size(), 0);
    }

    void linksCutByTheEllipsisAreNotTappable() {
        ParagraphLayout layout;
        layout.setText(kEnglish);
        layout.setFont(bodyFont());
        layout.setMaxLines(1);
        const QString tail = QStringLiteral("monitoring stations");
        layout.setLinks({{start(kEnglish, tail), int(tail.size()), 1}});
        layout.layOut(300);
        QVERIFY(layout.isElided());
        QVERIFY(layout.rangeRects(start(kEnglish, tail), int(tail.size())).isEmpty());
        QVERIFY(!layout.linkAt(QPointF(150, 10)));
    }

    void textIsNeverMarkup() {
        const QString text = QStringLiteral("<b>bold</b> &amp; <a href='x'>link</a>");
        const ParagraphLayout layout = laidOut(text, 2000, 0);
        QCOMPARE(layout.lineCount(), 1);
        QCOMPARE(layout.lineText(0), text);
    }
};

QTEST_MAIN(TextViewTest)
#include "text_view_test.moc"
