// Completing a PDF's information and font names, on a small hand-made file: an information dictionary
// made where there is none, the subset tag on every name of a font (also the last object of the file)
// and kept where there is one already, and bytes qpdf cannot read reported as an error.

#include "core/pdf/pdf_document_info.h"

#include "pdf_tools.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <stdexcept>

using namespace quorvane;
using quorvane::testing::PdfTools;

namespace {

QByteArray stream(const QByteArray &content) {
    return "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// A PDF of the objects 1.. in order, with its cross-reference table and no information dictionary.
QByteArray pdfFile(const QList<QByteArray> &objects) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

// One page using two composite TrueType fonts the way Qt's writer embeds them: "Tagged" already has its
// subset tag, "Plain" (objects 9-12, the last of the file) has none.
QByteArray twoFontPdf() {
    return pdfFile({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R /F2 12 0 R >> >> "
        "/Contents 4 0 R >>",
        stream("BT /F1 12 Tf ET"),
        "<< /Type /Font /Subtype /Type0 /BaseFont /QRSTUV+Tagged-Identity-H /Encoding /Identity-H "
        "/DescendantFonts [6 0 R] >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /QRSTUV+Tagged /FontDescriptor 7 0 R >>",
        "<< /Type /FontDescriptor /FontName /QRSTUV+Tagged /FontFile2 8 0 R >>",
        stream("glyphs"),
        stream("glyphs"),
        "<< /Type /FontDescriptor /FontName /Plain /FontFile2 9 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Plain /FontDescriptor 10 0 R >>",
        "<< /Type /Font /Subtype /Type0 /BaseFont /Plain-Identity-H /Encoding /Identity-H "
        "/DescendantFonts [11 0 R] >>",
    });
}

} // namespace

class PdfDocumentInfoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!PdfTools::available()) {
            QSKIP("poppler-utils are not installed");
        }
    }

    void addsTheInformationWhereThereIsNone() {
        const QByteArray source = twoFontPdf();
        QVERIFY(PdfTools(source).infoEntry(QStringLiteral("Title")).isEmpty());
        const QDateTime created(QDate(2026, 3, 14), QTime(8, 5, 30), QTimeZone(-(3 * 3600 + 30 * 60)));
        const QString title = QStringLiteral("Ünïcode — عنوان الخبر");
        const QByteArray pdf = withDocumentInfo(source, {.title = title, .author = QStringLiteral("QUORVANE"), .created = created});

        const PdfTools tools(pdf);
        QCOMPARE(tools.infoEntry(QStringLiteral("Title")), title);
        QCOMPARE(tools.infoEntry(QStringLiteral("Author")), QStringLiteral("QUORVANE"));
        QCOMPARE(tools.infoEntry(QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY2(pdf.contains("/CreationDate (D:20260314080530-03'30')"), pdf.constData());
    }

    void tagsEveryNameOfAnUntaggedSubsetOnce() {
        const QByteArray pdf = withDocumentInfo(twoFontPdf(), {.title = QStringLiteral("T"), .author = QStringLiteral("A"),
                                                               .created = QDateTime::currentDateTime()});
        const QRegularExpressionMatch cidFont =
            QRegularExpression(QStringLiteral("/BaseFont /([A-Z]{6})\\+Plain\\b")).match(QString::fromLatin1(pdf));
        QVERIFY2(cidFont.hasMatch(), pdf.constData());
        const QString tag = cidFont.captured(1);
        QVERIFY(pdf.contains("/FontName /" + tag.toLatin1() + "+Plain"));
        QVERIFY(pdf.contains("/BaseFont /" + tag.toLatin1() + "+Plain-Identity-H"));
        // A name that has its tag already keeps it as it is.
        QVERIFY(pdf.contains("/BaseFont /QRSTUV+Tagged-Identity-H"));
        QVERIFY(pdf.contains("/BaseFont /QRSTUV+Tagged "));
        QVERIFY(pdf.contains("/FontName /QRSTUV+Tagged "));
    }

    void bytesThatAreNoPdfAreAnError_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a PDF at all\n");
        QTest::newRow("cut off") << twoFontPdf().left(40);
    }
    void bytesThatAreNoPdfAreAnError() {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, withDocumentInfo(bytes, {.title = QStringLiteral("T")}));
    }
};

QTEST_MAIN(PdfDocumentInfoTest)
#include "pdf_document_info_test.moc"
