#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quorvane {

// The entries of a PDF's document information dictionary that the writer cannot set itself.
struct PdfDocumentInfo {
    QString title;
    QString author;
    QDateTime created;
};

// Rewrites `pdf` with libqpdf so its information dictionary holds the title, author and creation date
// (the producer stays the writer's), and its embedded font subsets carry the subset tag in their names.
// libqpdf is opened on the first call (QpdfLibrary::shared()). Throws std::exception when the bytes are
// not a PDF qpdf can read, or when libqpdf cannot be opened.
QByteArray withDocumentInfo(const QByteArray &pdf, const PdfDocumentInfo &info);

// A date in the PDF form D:YYYYMMDDHHmmSS+HH'mm'.
QByteArray pdfDate(const QDateTime &time);

} // namespace quorvane
