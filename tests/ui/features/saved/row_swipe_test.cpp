#include "ui/features/saved/row_swipe.h"

#include <QTest>

using namespace quorvane::ui;

class RowSwipeTest : public QObject {
    Q_OBJECT

private slots:
    void swipe_data() {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<qreal>("rowWidth");
        QTest::addColumn<QList<QPointF>>("moves"); // from a press at (200, 40)
        QTest::addColumn<qreal>("offset");         // the row's offset after the last move
        QTest::addColumn<bool>("goes");

        // 40 % of 390 is 156.
        QTest::newRow("towards the start past the threshold") << false << 390.0 << QList<QPointF>{{190, 41}, {40, 44}} << -160.0 << true;
        QTest::newRow("towards the start, short of it") << false << 390.0 << QList<QPointF>{{190, 40}, {60, 40}} << -140.0 << false;
        QTest::newRow("towards the end does not move") << false << 390.0 << QList<QPointF>{{215, 40}, {380, 40}} << 0.0 << false;
        QTest::newRow("there and back") << false << 390.0 << QList<QPointF>{{20, 40}, {190, 40}} << -10.0 << false;
        QTest::newRow("right to left: rightwards goes") << true << 390.0 << QList<QPointF>{{215, 40}, {370, 40}} << 170.0 << true;
        QTest::newRow("right to left: leftwards does not") << true << 390.0 << QList<QPointF>{{185, 40}, {10, 40}} << 0.0 << false;
        // Wide rows go after 160 pixels rather than 40 % (376).
        QTest::newRow("wide row") << false << 940.0 << QList<QPointF>{{190, 40}, {35, 40}} << -165.0 << true;
        QTest::newRow("never past the row's width") << false << 120.0 << QList<QPointF>{{190, 40}, {-400, 40}} << -120.0 << true;
        // Mostly vertical first: a scroll, not a swipe, whatever follows.
        QTest::newRow("vertical first") << false << 390.0 << QList<QPointF>{{196, 60}, {0, 60}} << 0.0 << false;
        QTest::newRow("within the slop") << false << 390.0 << QList<QPointF>{{195, 43}} << 0.0 << false;
    }

    void swipe() {
        QFETCH(bool, rtl);
        QFETCH(qreal, rowWidth);
        QFETCH(QList<QPointF>, moves);
        QFETCH(qreal, offset);
        QFETCH(bool, goes);

        RowSwipe swipe;
        swipe.press({200, 40}, rowWidth, rtl ? Qt::RightToLeft : Qt::LeftToRight);
        for (const QPointF &point : moves) {
            swipe.move(point);
        }
        QCOMPARE(swipe.offset(), offset);
        QCOMPARE(swipe.release(), goes);
        QVERIFY(!swipe.isTracking());
        QCOMPARE(swipe.offset(), 0.0);
    }

    // A press and release without moving is a tap: neither a swipe nor abandoned.
    void tapIsNoSwipe() {
        RowSwipe swipe;
        swipe.press({10, 10}, 390, Qt::LeftToRight);
        swipe.move({12, 11});
        QVERIFY(swipe.isTracking());
        QVERIFY(!swipe.isSwiping());
        QVERIFY(!swipe.isAbandoned());
        QVERIFY(!swipe.release());
    }
};

QTEST_GUILESS_MAIN(RowSwipeTest)
#include "row_swipe_test.moc"
