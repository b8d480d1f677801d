// Opening libqpdf at run time: the real library with every function, and the failures (no such library,
// a library without qpdf's functions) reported as errors instead of a crash.

#include "core/pdf/qpdf_library.h"

#include <QTest>

#include <future>
#include <stdexcept>
#include <vector>

using namespace quorvane;

class QpdfLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void opensTheInstalledLibraryWithEveryFunction() {
        const QpdfLibrary qpdf(QpdfLibrary::kFileName);
#define QUORVANE_QPDF_CHECK(name) QVERIFY2(qpdf.name != nullptr, #name);
        QUORVANE_QPDF_FUNCTIONS(QUORVANE_QPDF_CHECK)
#undef QUORVANE_QPDF_CHECK
        // Calls go through to the library.
        qpdf_data data = qpdf.qpdf_init();
        QVERIFY(data != nullptr);
        QVERIFY(!qpdf.qpdf_has_error(data));
        qpdf.qpdf_cleanup(&data);
        QCOMPARE(data, nullptr);
    }

    void failsWithAnError_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("named");
        QTest::newRow("no such library") << "libqpdf-missing.so.0" << "libqpdf-missing.so.0";
        // Loads, but exports none of qpdf's functions: the first one missing is named.
        QTest::newRow("another library") << "libz.so.1" << "qpdf_init";
    }
    void failsWithAnError() {
        QFETCH(QString, fileName);
        QFETCH(QString, named);
        try {
            const QpdfLibrary qpdf(fileName.toStdString());
            QFAIL("the library opened");
        } catch (const std::runtime_error &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(named), error.what());
        }
    }

    // Threads asking at once all get the one shared copy.
    void sharedCopyIsOpenedOnce() {
        std::vector<std::future<const QpdfLibrary *>> answers;
        for (int i = 0; i < 4; ++i) {
            answers.push_back(std::async(std::launch::async, [] { return &QpdfLibrary::shared(); }));
        }
        const QpdfLibrary *first = answers.front().get();
        for (std::size_t i = 1; i < answers.size(); ++i) {
            QCOMPARE(answers[i].get(), first);
        }
        QVERIFY(first->qpdf_write != nullptr);
    }
};

QTEST_MAIN(QpdfLibraryTest)
#include "qpdf_library_test.moc"
