// Painted text in a right-to-left window, captured both ways a picture of it is made: from the screen the
// window is shown on (the application's direction mirrored, as the root view sets it) and through grab().

#include "screen_fixture.h"

#include "ui/features/search/search_field.h"
#include "ui/features/shell/sidebar_items.h"
#include "ui/features/shell/top_bar_parts.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;

namespace {

// A painted widget and how to give it a label.
struct Painted {
    QWidget *widget;
    std::function<void(const QString &)> setLabel;
};

using Factory = std::function<Painted(UiContext *)>;

QImage fromScreen(QWidget *widget) {
    widget->repaint();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    QScreen *screen = widget->window()->windowHandle()->screen();
    return screen->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
}

QImage fromGrab(QWidget *widget) { return widget->grab().toImage(); }

// The columns where the two pictures differ: where the label's letters are.
std::pair<int, int> inkColumns(const QImage &with, const QImage &without) {
    int left = with.width();
    int right = -1;
    const QImage a = with.convertToFormat(QImage::Format_ARGB32);
    const QImage b = without.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

class RightToLeftTest : public QObject {
    Q_OBJECT

private slots:
    void labelsStartAtTheRightEdge_data() {
        QTest::addColumn<Factory>("factory");
        QTest::addColumn<bool>("onScreen");
        QList<std::pair<const char *, Factory>> widgets{
            {"sidebar item",
             [](UiContext *context) {
                 auto *item = new SidebarItem(context, 0, {}, true, {});
                 return Painted{item, [item](const QString &label) { item->setLabel(label); }};
             }},
            {"sidebar channel",
             [](UiContext *context) {
                 auto *channel = new SidebarChannel(context, NewsCategory::World, {});
                 return Painted{channel, [channel](const QString &label) { channel->setContent(label, 7, false); }};
             }},
            {"search box hint",
             [](UiContext *context) {
                 auto *box = new SearchBox(context, {});
                 box->setShowKeyCap(true);
                 return Painted{box, [box](const QString &label) { box->setHint(label); }};
             }},
        };
        // A Latin query starts by the magnifier, at the screen's start, not at the end its letters run from.
        widgets.append({"search field query", [](UiContext *context) {
                            auto *field = new SearchField(context);
                            return Painted{field, [field](const QString &label) {
                                               field->setText(label.isEmpty() ? QStringLiteral("C") : QStringLiteral("Climate"));
                                           }};
                        }});
        for (const auto &[name, factory] : widgets) {
            QTest::addRow("%s on screen", name) << factory << true;
            QTest::addRow("%s in a grab", name) << factory << false;
        }
    }

    // A short label in a wide widget: its letters lie in the half at the start, the right one.
    void labelsStartAtTheRightEdge() {
        QFETCH(Factory, factory);
        QFETCH(bool, onScreen);
        ScreenFixture f(AppLanguage::Arabic);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        const Painted painted = factory(&f.context);
        auto *holder = new QWidget;
        holder->setFixedHeight(painted.widget->sizeHint().height());
        painted.widget->setParent(holder);
        f.show(holder, {480, 200});
        painted.widget->setGeometry(0, 0, 480, holder->height());
        painted.widget->show();
        QVERIFY(painted.widget->layoutDirection() == Qt::RightToLeft);

        const auto capture = onScreen ? fromScreen : fromGrab;
        painted.setLabel(QString());
        const QImage without = capture(painted.widget);
        painted.setLabel(QStringLiteral("أخبار"));
        const QImage with = capture(painted.widget);
        QVERIFY(!with.isNull());
        QCOMPARE(with.size(), painted.widget->size());
        const auto [left, right] = inkColumns(with, without);
        QVERIFY2(right >= 0, "the label drew nothing");
        QVERIFY2(left > painted.widget->width() / 2, qPrintable(QStringLiteral("the label spans %1 to %2").arg(left).arg(right)));
    }
};

QTEST_MAIN(RightToLeftTest)
#include "right_to_left_test.moc"
