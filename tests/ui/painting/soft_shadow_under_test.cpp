// The shadow painted on a widget's parent under the widget, as the widget moves, changes parent and hides.

#include "ui/painting/soft_shadow_under.h"

#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QWidget>

using namespace quorvane;
using namespace quorvane::ui;

namespace {

constexpr QRgb kBackground = 0xffffffff;

class Plain : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor::fromRgb(kBackground)); }
};

class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// How far below white the parent's pixel at `point` is.
int darkness(QWidget *parent, QPoint point) { return 255 - qGray(parent->grab().toImage().pixel(point)); }

} // namespace

class SoftShadowUnderTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheWidget() {
        Plain first;
        Plain second;
        for (QWidget *parent : {&first, &second}) {
            parent->resize(300, 300);
        }
        auto *card = new Card(&first);
        card->setGeometry(100, 80, 100, 100);
        auto *shadow = new SoftShadowUnder(card, 12);
        shadow->setShadow(BoxShadow{QColor(0, 0, 0, 120), 20, 0, QPointF(0, 10)});

        const QPoint underCard(150, 188);
        const QPoint farAway(150, 290);
        QVERIFY(darkness(&first, underCard) > 8);
        QCOMPARE(darkness(&first, farAway), 0);
        // The shadow fades out within its blur.
        QVERIFY(darkness(&first, underCard) > darkness(&first, QPoint(150, 205)));
        QCOMPARE(darkness(&first, QPoint(150, 180 + 10 + 22)), 0);

        card->move(10, 10);
        QCOMPARE(darkness(&first, underCard), 0);
        QVERIFY(darkness(&first, QPoint(60, 118)) > 8);

        card->setParent(&second);
        card->move(100, 80);
        card->show();
        QCOMPARE(darkness(&first, QPoint(60, 118)), 0);
        QVERIFY(darkness(&second, underCard) > 8);

        card->hide();
        QCOMPARE(darkness(&second, underCard), 0);
    }

    void goesAwayWithTheWidget() {
        Plain parent;
        auto *card = new Card(&parent);
        QPointer<SoftShadowUnder> shadow = new SoftShadowUnder(card, 0);
        delete card;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shadow.isNull());
    }
};

QTEST_MAIN(SoftShadowUnderTest)
#include "soft_shadow_under_test.moc"
