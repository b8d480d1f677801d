#include "host/command_line.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString errors;
    QJsonObject report; // empty when the stub never ran
};

// An installation in a temporary folder: bin/quorvane, and bin/data/app.so when a library is given.
class Installation {
public:
    explicit Installation(const QString &library) {
        QDir(_root.path()).mkpath("bin/data");
        QFile::copy(QStringLiteral(QUORVANE_HOST_BINARY), executable());
        if (!library.isEmpty()) {
            QFile::copy(library, binDir() + "/data/app.so");
        }
    }
    QString root() const { return _root.path(); }
    QString binDir() const { return _root.path() + "/bin"; }
    QString executable() const { return binDir() + "/quorvane"; }

    Run run(const QStringList &arguments, const QString &workingDir = {}) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVANE_STUB_REPORT", reportPath());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingDir.isEmpty() ? root() : workingDir);
        process.start(executable(), arguments);
        process.waitForFinished(60000);
        Run result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.errors = QString::fromUtf8(process.readAllStandardError());
        QFile report(reportPath());
        if (report.open(QIODevice::ReadOnly)) {
            result.report = QJsonDocument::fromJson(report.readAll()).object();
        }
        return result;
    }

private:
    QString reportPath() const { return _root.path() + "/report.json"; }
    QTemporaryDir _root;
};

} // namespace

class HostTest : public QObject {
    Q_OBJECT

private slots:
    void argumentsReachTheApplicationWithoutTheProgramPath() {
        Installation installation(QStringLiteral(QUORVANE_STUB_APP));
        const QStringList arguments{"--lang=ar", "--shot=channels"};
        const Run run = installation.run(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(run.report["arguments"].toArray(), QJsonArray::fromStringList(arguments));
    }

    void windowIsTitledSizedAndHiddenUntilTheFirstFrame() {
        Installation installation(QStringLiteral(QUORVANE_STUB_APP));
        const Run run = installation.run({});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(run.report["title"].toString(), QStringLiteral("Quorvane"));
        QCOMPARE(run.report["posX"].toInt(), 10);
        QCOMPARE(run.report["posY"].toInt(), 10);
        QCOMPARE(run.report["width"].toInt(), 1440);
        QCOMPARE(run.report["height"].toInt(), 940);
        QCOMPARE(run.report["visibleAtEntry"].toBool(), false);
        QCOMPARE(run.report["visibleAfterFirstFrame"].toBool(), true);
        QCOMPARE(run.report["plugins"].toArray(), (QJsonArray{"file_selector", "url_launcher"}));
    }

    void missingLibraryOrEntryExitsWithOne_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no data/app.so") << QString() << "no such file";
        QTest::newRow("no entry point") << QStringLiteral(QUORVANE_STUB_WITHOUT_ENTRY) << "quorvane_app_main";
    }

    void missingLibraryOrEntryExitsWithOne() {
        QFETCH(QString, library);
        QFETCH(QString, expected);
        Installation installation(library);
        const Run run = installation.run({});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(installation.binDir() + "/data/app.so"), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(expected), qPrintable(run.errors));
        QVERIFY(run.report.isEmpty());
    }

    void libraryInTheWorkingFolderIsNeverLoaded() {
        Installation installation{QString()};
        QTemporaryDir working;
        QDir(working.path()).mkpath("data");
        QFile::copy(QStringLiteral(QUORVANE_STUB_APP), working.path() + "/data/app.so");
        const Run run = installation.run({"--shot=channels"}, working.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.report.isEmpty());
    }

    void invalidUtf8ArgumentBecomesEmpty_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << QByteArray("--shot=article") << "--shot=article";
        QTest::newRow("utf-8") << QByteArray("--q=\xe4\xb8\xad\xe6\x96\x87") << QString::fromUtf8("--q=中文");
        QTest::newRow("invalid") << QByteArray("--q=\xff\xfe") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void invalidUtf8ArgumentBecomesEmpty() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(quorvane::host::argumentFromBytes(bytes), expected);
    }
};

QTEST_GUILESS_MAIN(HostTest)
#include "host_test.moc"
