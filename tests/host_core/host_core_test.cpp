#include "host_core/data_layout.h"
#include "host_core/plugin_order.h"
#include "host_core/title_bar_theme.h"
#include "host_core/utf16_argument.h"
#include "host_core/window_scale.h"
#include "utf16_cases.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>

#include <optional>

using namespace quorvane::host_core;

using OptionalValue = std::optional<std::uint32_t>;
using OptionalDark = std::optional<bool>;
Q_DECLARE_METATYPE(OptionalValue)
Q_DECLARE_METATYPE(OptionalDark)
Q_DECLARE_METATYPE(PixelRect)

namespace {

QStringList toQt(const std::vector<std::string_view> &names) {
    QStringList result;
    for (const auto name : names) {
        result.append(QString::fromUtf8(name));
    }
    return result;
}

} // namespace

class HostCoreTest : public QObject {
    Q_OBJECT

private slots:
    void windowRectScalesWithTheNearestMonitorsDpi_data() {
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<PixelRect>("expected");
        QTest::newRow("96") << 96u << PixelRect{10, 10, 1440, 940};
        QTest::newRow("120: 12.5 truncated to 12") << 120u << PixelRect{12, 12, 1800, 1175};
        QTest::newRow("144") << 144u << PixelRect{15, 15, 2160, 1410};
        QTest::newRow("168") << 168u << PixelRect{17, 17, 2520, 1645};
        QTest::newRow("192") << 192u << PixelRect{20, 20, 2880, 1880};
        QTest::newRow("failed query counts as 96") << 0u << PixelRect{10, 10, 1440, 940};
    }

    void windowRectScalesWithTheNearestMonitorsDpi() {
        QFETCH(unsigned, dpi);
        QFETCH(PixelRect, expected);
        const PixelRect rect = scaledWindowRect(initialWindowOrigin, initialWindowSize, dpi);
        QCOMPARE(rect.x, expected.x);
        QCOMPARE(rect.y, expected.y);
        QCOMPARE(rect.width, expected.width);
        QCOMPARE(rect.height, expected.height);
    }

    void negativeOriginTruncatesTowardZero() {
        // A monitor left of the primary one has negative coordinates; truncation must not round them away.
        QCOMPARE(scaledWindowRect({-10, -10}, {1, 1}, 120), (PixelRect{-12, -12, 1, 1}));
    }

    void argumentsConvertStrictly_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("expected");
        for (const auto &entry : quorvane::test::utf16Cases()) {
            QTest::newRow(entry.name) << QString::fromStdU16String(entry.input)
                                      << QByteArray::fromStdString(entry.expected);
        }
    }

    void argumentsConvertStrictly() {
        QFETCH(QString, input);
        QFETCH(QByteArray, expected);
        const std::u16string text = input.toStdU16String();
        QCOMPARE(QByteArray::fromStdString(utf8FromUtf16(text)), expected);
        // The null-terminated form stops at the same limit without reading past it.
        QCOMPARE(QByteArray::fromStdString(utf8FromUtf16(text.c_str())), expected);
    }

    void nullArgumentIsEmpty() { QCOMPARE(utf8FromUtf16(static_cast<const char16_t *>(nullptr)), std::string()); }

    void titleBarFollowsAppsUseLightTheme_data() {
        QTest::addColumn<OptionalValue>("value");
        QTest::addColumn<OptionalDark>("dark");
        QTest::newRow("no value: untouched") << OptionalValue() << OptionalDark();
        QTest::newRow("0: dark") << OptionalValue(0) << OptionalDark(true);
        QTest::newRow("1: light") << OptionalValue(1) << OptionalDark(false);
        QTest::newRow("2: light") << OptionalValue(2) << OptionalDark(false);
        QTest::newRow("0xFFFFFFFF: light") << OptionalValue(0xFFFFFFFFu) << OptionalDark(false);
    }

    void titleBarFollowsAppsUseLightTheme() {
        QFETCH(OptionalValue, value);
        QFETCH(OptionalDark, dark);
        QCOMPARE(darkTitleBarFor(value), dark);
    }

    void pluginsRegisterInTheFixedOrder() {
        QStringList calls;
        const auto provide = [&calls](const char *name) {
            return PluginRegistration{name, [&calls, name] { calls.append(QString::fromUtf8(name)); }};
        };
        // Listed out of order, with one unknown and one repeated name.
        const auto registered = registerInOrder({
            provide(plugin_names::urlLauncher),
            provide("telemetry"),
            provide(plugin_names::secureStorage),
            provide(plugin_names::audioPlayback),
            provide(plugin_names::passkeys),
            provide(plugin_names::fileSelector),
            provide(plugin_names::pushCore),
            provide(plugin_names::audioPlayback),
        });
        const QStringList expected{"audio_playback", "file_selector", "push_core",
                                   "secure_storage", "passkeys",      "url_launcher"};
        QCOMPARE(calls, expected);
        QCOMPARE(toQt(registered), expected);
    }

    void missingPluginsAreLeftOut() {
        QStringList calls;
        const auto registered = registerInOrder({
            {plugin_names::urlLauncher, [&calls] { calls.append("url"); }},
            {plugin_names::fileSelector, [&calls] { calls.append("file"); }},
        });
        QCOMPARE(calls, (QStringList{"file", "url"}));
        QCOMPARE(toQt(registered), (QStringList{"file_selector", "url_launcher"}));
    }

    void applicationLibraryLiesInTheDataFolderBesideTheExecutable_data() {
        QTest::addColumn<QString>("executableDir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << "/opt/quorvane/bin" << "/opt/quorvane/bin/data/app.so";
        QTest::newRow("trailing separator") << "/opt/quorvane/bin/" << "/opt/quorvane/bin/data/app.so";
        QTest::newRow("dot segments") << "/opt/quorvane/lib/../bin" << "/opt/quorvane/bin/data/app.so";
        QTest::newRow("relative: never") << "bin" << "";
        QTest::newRow("empty: never") << "" << "";
    }

    void applicationLibraryLiesInTheDataFolderBesideTheExecutable() {
        QFETCH(QString, executableDir);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(appLibraryPath(executableDir.toStdString()).string()), expected);
    }

    void perUserFolderMatchesTheOneQtDerivesFromTheNames() {
        // The Qt adapters find the per-user folder from the organisation and application names; the
        // Windows host derives the same folder from the same names.
        QCoreApplication::setOrganizationName(QString::fromUtf8(companyName));
        QCoreApplication::setApplicationName(QString::fromUtf8(productName));
        qputenv("XDG_DATA_HOME", "/home/reader/.local/share");
        const auto folder = perUserDataFolder("/home/reader/.local/share");
        QCOMPARE(QString::fromStdString(folder.string()),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QVERIFY(perUserDataFolder("relative").empty());
    }
};

QTEST_GUILESS_MAIN(HostCoreTest)
#include "host_core_test.moc"
