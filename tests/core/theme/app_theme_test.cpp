#include "core/theme/app_theme.h"
#include "core/theme/tonal_palette.h"

#include <QTest>

using namespace quorvane;

namespace {

AppTheme themeOf(bool dark) { return dark ? AppTheme::dark() : AppTheme::light(); }

QColor argb(QRgb value) { return QColor::fromRgba(value); }

} // namespace

class AppThemeTest : public QObject {
    Q_OBJECT

private slots:
    void switchColours_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QColor>("track");
        QTest::newRow("light on") << false << true << argb(0xFF1A5CFF);
        QTest::newRow("dark on") << true << true << argb(0xFF1A5CFF);
        QTest::newRow("light off") << false << false << argb(0xFFD8E2EF);
        QTest::newRow("dark off") << true << false << argb(0xFF2A3950);
    }

    void switchColours() {
        QFETCH(bool, dark);
        QFETCH(bool, on);
        QFETCH(QColor, track);
        const SwitchStyle style = themeOf(dark).switchStyle();
        QCOMPARE(style.trackColor(on), track);
        if (on) {
            QCOMPARE(style.thumbColor(on), QColor(Qt::white));
        } else {
            // The off thumb is not fixed, but it has to stand out from the off track.
            const qreal toneGap = qAbs(toneHueChroma(style.thumbColor(on)).tone - toneHueChroma(track).tone);
            QVERIFY2(toneGap >= 25, qPrintable(QString::number(toneGap)));
        }
    }

    void inputBorders_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<qreal>("width");
        QTest::newRow("light focused") << false << true << argb(0xFF1A5CFF) << 1.6;
        QTest::newRow("dark focused") << true << true << argb(0xFF1A5CFF) << 1.6;
        QTest::newRow("light unfocused") << false << false << argb(0xFFE3EBF7) << 1.0;
        QTest::newRow("dark unfocused") << true << false << argb(0xFF20304A) << 1.0;
    }

    void inputBorders() {
        QFETCH(bool, dark);
        QFETCH(bool, focused);
        QFETCH(QColor, color);
        QFETCH(qreal, width);
        const InputFieldStyle field = themeOf(dark).inputField();
        const InputBorderStyle &border = field.borderFor(focused);
        QCOMPARE(border.color, color);
        QCOMPARE(border.width, width);
        QCOMPARE(border.radius, 16.0);
        QCOMPARE(border.gapPadding, 4.0);
        QVERIFY(border.strokeInside);
        // The plain border of states without a specific one matches the unfocused border.
        QCOMPARE(field.border, field.enabledBorder);
    }

    void softShadowFollowsTheThemeInEffect_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("color");
        QTest::newRow("light") << false << argb(0x140B2A5B);
        QTest::newRow("dark: black at 30 %") << true << QColor(0, 0, 0, 77);
    }

    void softShadowFollowsTheThemeInEffect() {
        QFETCH(bool, dark);
        QFETCH(QColor, color);
        const QList<BoxShadow> shadows = AppTheme::softShadow(themeOf(dark));
        QCOMPARE(shadows.size(), 1);
        QCOMPARE(shadows[0], (BoxShadow{color, 30, 0, QPointF(0, 12)}));
    }

    void untouchedTextStylesKeepTheMaterialDefaults_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("role");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("letterSpacing");
        QTest::addColumn<qreal>("lineHeightPx");
        QTest::addColumn<QColor>("color");
        for (const bool dark : {false, true}) {
            const QColor onSurface = argb(dark ? 0xFFE6E0E9 : 0xFF1D1B20);
            const char *mode = dark ? "dark" : "light";
            QTest::addRow("displaySmall %s", mode) << dark << int(TextRole::DisplaySmall) << 36.0 << 400 << 0.0 << 44.0 << onSurface;
            QTest::addRow("labelSmall %s", mode) << dark << int(TextRole::LabelSmall) << 11.0 << 500 << 0.5 << 16.0 << onSurface;
        }
    }

    void untouchedTextStylesKeepTheMaterialDefaults() {
        QFETCH(bool, dark);
        QFETCH(int, role);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        QFETCH(qreal, letterSpacing);
        QFETCH(qreal, lineHeightPx);
        QFETCH(QColor, color);
        const TextStyle style = themeOf(dark).textStyle(TextRole(role));
        QCOMPARE(style.size, size);
        QCOMPARE(style.weight, weight);
        QCOMPARE(style.letterSpacing, letterSpacing);
        QVERIFY(style.height.has_value());
        QCOMPARE(*style.height * style.size, lineHeightPx);
        QCOMPARE(style.color, color);
    }

    // Secondary text is muted; every other style of the reader's own is ink, in both modes.
    void textColourRoles() {
        for (const bool dark : {false, true}) {
            const AppTheme theme = themeOf(dark);
            for (int index = 0; index < kTextRoleCount; ++index) {
                const TextRole role = TextRole(index);
                if (role == TextRole::DisplaySmall || role == TextRole::LabelSmall) {
                    continue;
                }
                const bool secondary = role == TextRole::BodySmall || role == TextRole::LabelMedium;
                const QColor expected = secondary ? theme.colors().muted : theme.colors().ink;
                QVERIFY2(theme.textStyle(role).color == expected, qPrintable(textRoleName(role)));
            }
        }
    }

    void everyTokenAndRoleIsAnOpaqueColour() {
        for (const bool dark : {false, true}) {
            const AppTheme theme = themeOf(dark);
            for (const auto &[name, color] : theme.colors().tokens()) {
                QVERIFY2(color.isValid(), name);
                if (qstrcmp(name, "softShadow") != 0) {
                    QVERIFY2(color.alpha() == 255, name);
                }
            }
            for (const auto &[name, color] : theme.scheme().roles()) {
                QVERIFY2(color.isValid() && color.alpha() == 255, name);
            }
        }
    }

    // Brand colours stay; everything else differs between the modes, or light and dark would share a
    // colour that was meant for one of them.
    void lightAndDarkDifferExceptTheBrand() {
        const auto lightTokens = AppTheme::light().colors().tokens();
        const auto darkTokens = AppTheme::dark().colors().tokens();
        QCOMPARE(lightTokens.size(), darkTokens.size());
        const QList<QByteArray> shared{"accent", "error", "switchThumbOn"};
        for (qsizetype i = 0; i < lightTokens.size(); ++i) {
            const QByteArray name = lightTokens[i].first;
            QCOMPARE(lightTokens[i].second == darkTokens[i].second, shared.contains(name));
        }
    }

    void fixedSchemeRolesKeepTheirValues_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("surface");
        QTest::addColumn<QColor>("onSurface");
        QTest::addColumn<QColor>("containerHighest");
        QTest::addColumn<QColor>("line");
        QTest::newRow("light") << false << argb(0xFFFFFFFF) << argb(0xFF08192F) << argb(0xFFEDF3FC) << argb(0xFFE3EBF7);
        QTest::newRow("dark") << true << argb(0xFF101B2E) << argb(0xFFEAF2FF) << argb(0xFF182740) << argb(0xFF20304A);
    }

    void fixedSchemeRolesKeepTheirValues() {
        QFETCH(bool, dark);
        QFETCH(QColor, surface);
        QFETCH(QColor, onSurface);
        QFETCH(QColor, containerHighest);
        QFETCH(QColor, line);
        const ColorScheme scheme = themeOf(dark).scheme();
        QCOMPARE(scheme.brightness, dark ? Brightness::Dark : Brightness::Light);
        QCOMPARE(scheme.primary, argb(0xFF1A5CFF));
        QCOMPARE(scheme.error, argb(0xFFE5484D));
        QCOMPARE(scheme.surface, surface);
        QCOMPARE(scheme.onSurface, onSurface);
        QCOMPARE(scheme.surfaceContainerHighest, containerHighest);
        QCOMPARE(scheme.outline, line);
        QCOMPARE(scheme.outlineVariant, line);
    }

    // Text and icons on a generated or fixed fill must be readable on it: WCAG AA for normal text (4.5),
    // and on the brand's error red, a mid tone that white reaches only 3.9 on, AA for bold and large text
    // (3), as its buttons and badges use.
    void onColoursReadOnTheirFills() {
        for (const bool dark : {false, true}) {
            const ColorScheme s = themeOf(dark).scheme();
            QVERIFY(contrastRatio(s.error, s.onError) >= 3.0);
            const QList<std::tuple<const char *, QColor, QColor>> pairs{
                {"primary", s.primary, s.onPrimary},
                {"primaryContainer", s.primaryContainer, s.onPrimaryContainer},
                {"secondary", s.secondary, s.onSecondary},
                {"secondaryContainer", s.secondaryContainer, s.onSecondaryContainer},
                {"tertiary", s.tertiary, s.onTertiary},
                {"tertiaryContainer", s.tertiaryContainer, s.onTertiaryContainer},
                {"errorContainer", s.errorContainer, s.onErrorContainer},
                {"surface", s.surface, s.onSurface},
                {"surfaceContainerHighest", s.surfaceContainerHighest, s.onSurface},
                {"surfaceVariant text", s.surface, s.onSurfaceVariant},
                {"inverseSurface", s.inverseSurface, s.onInverseSurface},
            };
            for (const auto &[name, fill, on] : pairs) {
                const qreal ratio = contrastRatio(fill, on);
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: %3").arg(dark ? "dark" : "light", name).arg(ratio)));
            }
        }
    }

    void componentColours_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("page");
        QTest::addColumn<QColor>("surface");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("muted");
        QTest::addColumn<QColor>("line");
        QTest::addColumn<QColor>("inputFill");
        QTest::addColumn<QColor>("chip");
        QTest::newRow("light") << false << argb(0xFFF3F7FD) << argb(0xFFFFFFFF) << argb(0xFF08192F) << argb(0xFF65758C)
                               << argb(0xFFE3EBF7) << argb(0xFFFFFFFF) << argb(0xFFF0F5FD);
        QTest::newRow("dark") << true << argb(0xFF070F1D) << argb(0xFF101B2E) << argb(0xFFEAF2FF) << argb(0xFF93A4BD)
                              << argb(0xFF20304A) << argb(0xFF152238) << argb(0xFF182740);
    }

    void componentColours() {
        QFETCH(bool, dark);
        QFETCH(QColor, page);
        QFETCH(QColor, surface);
        QFETCH(QColor, ink);
        QFETCH(QColor, muted);
        QFETCH(QColor, line);
        QFETCH(QColor, inputFill);
        QFETCH(QColor, chip);
        const AppTheme theme = themeOf(dark);
        QCOMPARE(theme.card().color, surface);
        QCOMPARE(theme.dialog().background, surface);
        QCOMPARE(theme.appBar().background, page);
        QCOMPARE(theme.appBar().iconColor, ink);
        QCOMPARE(theme.appBar().overlay, dark ? SystemOverlayStyle::Light : SystemOverlayStyle::Dark);
        QCOMPARE(theme.bottomSheet().background, page);
        QCOMPARE(theme.snackBar().background, ink);
        QCOMPARE(theme.snackBar().textColor, page);
        QCOMPARE(theme.divider().color, line);
        QCOMPARE(theme.inputField().fillColor, inputFill);
        QCOMPARE(theme.inputField().hintColor, muted);
        QCOMPARE(theme.inputField().prefixIconColor, muted);
        QCOMPARE(theme.inputField().suffixIconColor, muted);
        QCOMPARE(theme.chip().background, chip);
        // No scrolled-under tint on bars, sheets and dialogs.
        for (const QColor &tint : {theme.appBar().surfaceTint, theme.bottomSheet().surfaceTint, theme.dialog().surfaceTint}) {
            QCOMPARE(tint.alpha(), 0);
        }
        // Modal scrims darken the page behind in both modes, and only partly.
        for (const QColor &scrim : {theme.bottomSheet().barrier, theme.dialog().barrier}) {
            QVERIFY(scrim.lightnessF() < 0.1);
            QVERIFY(qAbs(scrim.alphaF() - 0.54) < 0.01);
        }
        const QPalette palette = theme.palette();
        QCOMPARE(palette.color(QPalette::Window), page);
        QCOMPARE(palette.color(QPalette::Text), ink);
        QCOMPARE(palette.color(QPalette::Base), inputFill);
        QCOMPARE(palette.color(QPalette::PlaceholderText), muted);
    }

    void categoryColours() {
        QCOMPARE(kCategoryColors.size(), std::size_t(13));
        QCOMPARE(kCategoryColors[0], brand::accent);
        QCOMPARE(kCategoryColors[12], QRgb(0xFFD9455F)); // video
        for (const QRgb color : kCategoryColors) {
            QCOMPARE(qAlpha(color), 255);
        }
    }
};

QTEST_MAIN(AppThemeTest)
#include "app_theme_test.moc"
