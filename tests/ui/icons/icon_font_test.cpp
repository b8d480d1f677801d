#include "core/models/news.h"
#include "ui/icons/icon_font.h"
#include "ui/icons/icon_painter.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;

class IconFontTest : public QObject {
    Q_OBJECT

private slots:
    void fontIsRegistered() {
        QVERIFY(!IconFont::family().isEmpty());
        QVERIFY(QFontDatabase::families().contains(IconFont::family()));
        QVERIFY(IconFont::rawFont(24).isValid());
    }

    // Every category's icon, and the other symbols the screens name, have a glyph of their own.
    void namedIconsHaveGlyphs() {
        QStringList names;
        for (const NewsCategory category : NewsCategory::values()) {
            names.append(category.icon());
        }
        QCOMPARE(names.size(), 13);
        names << QStringLiteral("notifications_active") << QStringLiteral("newspaper") << QStringLiteral("local_fire_department")
              << QStringLiteral("translate") << QStringLiteral("bookmark_border") << QStringLiteral("arrow_back");
        QSet<char32_t> seen;
        for (const QString &name : names) {
            const std::optional<char32_t> code = IconFont::codepoint(name);
            QVERIFY2(code, qPrintable(name));
            QVERIFY2(IconFont::hasGlyph(*code), qPrintable(name));
            seen.insert(*code);
        }
        QCOMPARE(seen.size(), names.size());
    }

    void styleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sameAs"); // empty: unknown
        QTest::newRow("font's own name") << "play_circle_fill" << "play_circle_filled";
        QTest::newRow("rounded") << "auto_awesome_rounded" << "auto_awesome";
        QTest::newRow("sharp") << "public_sharp" << "public";
        QTest::newRow("outlined with a border form") << "favorite_outlined" << "favorite_border";
        QTest::newRow("outlined without one") << "notifications_active_outlined" << "notifications_active";
        QTest::newRow("reserved-word spelling") << "class_" << "class";
        QTest::newRow("unknown") << "no_such_icon" << "";
        QTest::newRow("unknown rounded") << "no_such_icon_rounded" << "";
        QTest::newRow("empty") << "" << "";
    }

    void styleNames() {
        QFETCH(QString, name);
        QFETCH(QString, sameAs);
        const std::optional<char32_t> code = IconFont::codepoint(name);
        if (sameAs.isEmpty()) {
            QVERIFY(!code);
        } else {
            QVERIFY(code);
            QCOMPARE(code, IconFont::codepoint(sameAs));
        }
    }

    // The glyph lands inside its box in the given colour.
    void paintsInsideItsBox() {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QRect box(16, 16, 32, 32);
        {
            QPainter painter(&image);
            QVERIFY(IconPainter::paint(&painter, QRectF(box), u"sports_soccer", QColor(Qt::red)));
            QVERIFY(!IconPainter::paint(&painter, QRectF(box), u"no_such_icon", QColor(Qt::red)));
        }
        int inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 0) {
                    continue;
                }
                QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                QCOMPARE(pixel.green(), 0);
                ++inside;
            }
        }
        QVERIFY(inside > 200);
    }

    void directionalIcons() {
        QVERIFY(IconPainter::isDirectional(u"arrow_back"));
        QVERIFY(IconPainter::isDirectional(u"arrow_back_rounded"));
        QVERIFY(!IconPainter::isDirectional(u"auto_awesome"));
    }
};

QTEST_MAIN(IconFontTest)
#include "icon_font_test.moc"
