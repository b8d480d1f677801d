#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace quorvane;

namespace {

// The faces that shaped `text` in `font`, and whether any character came out as the missing glyph.
struct Shaped {
    QStringList families;
    QStringList styles;
    bool missingGlyph = false;
};

Shaped shape(const QString &text, const QFont &font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Shaped shaped;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        shaped.families.append(run.rawFont().familyName());
        shaped.styles.append(run.rawFont().styleName());
        shaped.missingGlyph = shaped.missingGlyph || run.glyphIndexes().contains(0);
    }
    shaped.families.removeDuplicates();
    shaped.styles.removeDuplicates();
    return shaped;
}

} // namespace

class AppFontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // DejaVu Sans covers Arabic and Cyrillic itself: a UI face like that must not win over the script's
        // own face.
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")));
        QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    }

    void scriptFacesComeFirst_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("leading");
        QTest::newRow("english") << int(AppLanguage::English) << QStringList{"UI", "Segoe UI", "Noto Sans"};
        QTest::newRow("russian") << int(AppLanguage::Russian) << QStringList{"UI", "Segoe UI", "Noto Sans"};
        QTest::newRow("chinese") << int(AppLanguage::Chinese)
                                 << QStringList{"Microsoft YaHei UI", "PingFang SC", "Noto Sans SC", "Noto Sans CJK SC", "UI"};
        QTest::newRow("arabic") << int(AppLanguage::Arabic) << QStringList{"Noto Sans Arabic", "Geeza Pro", "UI"};
        QTest::newRow("uyghur") << int(AppLanguage::Uyghur) << QStringList{"Noto Sans Arabic", "Geeza Pro", "UI"};
        QTest::newRow("hindi") << int(AppLanguage::Hindi) << QStringList{"Noto Sans Devanagari", "UI"};
        QTest::newRow("japanese") << int(AppLanguage::Japanese) << QStringList{"Yu Gothic UI", "Noto Sans CJK JP", "UI"};
        QTest::newRow("korean") << int(AppLanguage::Korean) << QStringList{"Malgun Gothic", "Noto Sans CJK KR", "UI"};
    }

    void scriptFacesComeFirst() {
        QFETCH(int, language);
        QFETCH(QStringList, leading);
        const QStringList families = fontFamiliesFor(AppLanguage::Value(language), QStringLiteral("UI"));
        QCOMPARE(families.mid(0, leading.size()), leading);
        // The rest is the whole fallback list, once each.
        QCOMPARE(families.size(), fontFallbackFamilies().size() + 1);
        for (const QString &family : fontFallbackFamilies()) {
            QCOMPARE(families.count(family), 1);
        }
    }

    // Real text in each language shapes with the right installed face, never as missing-glyph boxes, and
    // heavy styles land on a bold face.
    void languagesRenderWithTheirFaces_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::newRow("chinese") << int(AppLanguage::Chinese) << u"用你的语言看世界，直"_qs << "Noto Sans CJK SC";
        QTest::newRow("japanese") << int(AppLanguage::Japanese) << u"あなたの言葉で世界を、直"_qs << "Noto Sans CJK JP";
        QTest::newRow("korean") << int(AppLanguage::Korean) << u"당신의 언어로 보는 세계"_qs << "Noto Sans CJK KR";
        QTest::newRow("arabic") << int(AppLanguage::Arabic) << u"العالم بلغتك"_qs << "Noto Sans Arabic";
        QTest::newRow("uyghur") << int(AppLanguage::Uyghur) << u"دۇنيا سىزنىڭ تىلىڭىزدا"_qs << "Noto Sans Arabic";
        QTest::newRow("hindi") << int(AppLanguage::Hindi) << u"आपकी भाषा में दुनिया"_qs << "Noto Sans Devanagari";
        QTest::newRow("russian") << int(AppLanguage::Russian) << u"Мир на вашем языке"_qs << "DejaVu Sans";
    }

    void languagesRenderWithTheirFaces() {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, family);
        const AppTheme theme = AppTheme::light();
        for (const TextRole role : {TextRole::BodyLarge, TextRole::TitleMedium, TextRole::DisplayLarge}) {
            const QFont font = theme.font(role, AppLanguage::Value(language));
            const Shaped shaped = shape(text, font);
            QCOMPARE(shaped.families, QStringList{family});
            QVERIFY(!shaped.missingGlyph);
            const bool heavy = theme.textStyle(role).weight >= 600;
            QVERIFY2(shaped.styles.join(u' ').contains(u"Bold") == heavy, qPrintable(shaped.styles.join(u',')));
        }
    }

    void sizesAreLogicalPixels_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("pixels");
        QTest::newRow("titleMedium 15.5 rounds up") << int(TextRole::TitleMedium) << 1.0 << 16;
        QTest::newRow("displayLarge") << int(TextRole::DisplayLarge) << 1.0 << 44;
        QTest::newRow("bodyLarge at 1.3") << int(TextRole::BodyLarge) << 1.3 << 21;
        QTest::newRow("labelMedium at 0.85") << int(TextRole::LabelMedium) << 0.85 << 10;
    }

    void sizesAreLogicalPixels() {
        QFETCH(int, role);
        QFETCH(qreal, scale);
        QFETCH(int, pixels);
        const QFont font = AppTheme::dark().font(TextRole(role), AppLanguage::English, scale);
        QCOMPARE(QFontInfo(font).pixelSize(), pixels);
    }

    void letterSpacingIsLeftOutForJoinedScripts_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<qreal>("spacing");
        QTest::newRow("english keeps it") << int(AppLanguage::English) << -1.4;
        QTest::newRow("chinese keeps it") << int(AppLanguage::Chinese) << -1.4;
        QTest::newRow("arabic drops it") << int(AppLanguage::Arabic) << 0.0;
        QTest::newRow("uyghur drops it") << int(AppLanguage::Uyghur) << 0.0;
    }

    void letterSpacingIsLeftOutForJoinedScripts() {
        QFETCH(int, language);
        QFETCH(qreal, spacing);
        const QFont font = AppTheme::light().font(TextRole::DisplayLarge, AppLanguage::Value(language));
        QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
        // Qt keeps letter spacing in 1/64 pixel.
        QVERIFY2(qAbs(font.letterSpacing() - spacing) <= 1.0 / 64, qPrintable(QString::number(font.letterSpacing())));
    }
};

QTEST_MAIN(AppFontsTest)
#include "app_fonts_test.moc"
