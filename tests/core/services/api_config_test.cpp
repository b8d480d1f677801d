#include "core/services/api_config.h"

#include <QTest>

using namespace quorvane;

class ApiConfigTest : public QObject {
    Q_OBJECT

private slots:
    void resolveFrom_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        const QString fallback = ApiConfig::defaultAddress();
        QTest::newRow("empty") << "" << fallback;
        QTest::newRow("three trailing slashes") << "https://api.example.com///" << "https://api.example.com";
        QTest::newRow("white space around") << "  https://api.example.com/ \n" << "https://api.example.com";
        QTest::newRow("only slashes") << "///" << fallback;
        QTest::newRow("only white space") << " \t " << fallback;
        QTest::newRow("plain http elsewhere") << "http://api.example.com" << fallback;
        QTest::newRow("plain http to loopback") << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080";
        QTest::newRow("plain http to localhost") << "http://localhost:9" << "http://localhost:9";
        QTest::newRow("no scheme") << "api.example.com" << fallback;
        QTest::newRow("another scheme") << "ftp://api.example.com" << fallback;
        QTest::newRow("keeps a path") << "https://example.com/news/" << "https://example.com/news";
    }

    void resolveFrom() {
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        if (expected == ApiConfig::defaultAddress() && !setting.trimmed().remove('/').isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not https"));
        }
        QCOMPARE(ApiConfig::resolveFrom(setting), expected);
    }

    void defaultIsHttpsWithoutTrailingSlash() {
        QVERIFY(ApiConfig::defaultAddress().startsWith("https://"));
        QVERIFY(!ApiConfig::defaultAddress().endsWith('/'));
        QCOMPARE(ApiConfig::_trimSlash("//"), QString());
    }
};

QTEST_GUILESS_MAIN(ApiConfigTest)
#include "api_config_test.moc"
