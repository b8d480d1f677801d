#include "core/pdf/pdf_document_info.h"

// The qpdf 11 interface: std::shared_ptr everywhere, no PointerHolder.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <QCryptographicHash>

#include <cstdlib>

namespace quorvane {

QByteArray pdfDate(const QDateTime &time) {
    const int offset = time.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int minutes = std::abs(offset);
    return (QStringLiteral("D:") + time.toString(QStringLiteral("yyyyMMddHHmmss")) + sign +
            QStringLiteral("%1'%2'").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

namespace {

// Six capital letters from the font's name and object number, the tag PDF readers expect in front of
// the name of a font that holds only the glyphs the document uses.
std::string subsetTag(const std::string &name, int object) {
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(name + '#' + std::to_string(object)),
                                                       QCryptographicHash::Sha1);
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + quint8(digest[i]) % 26);
    }
    return tag + '+';
}

bool isTagged(const std::string &name) { return name.size() > 8 && name[7] == '+'; }

// Qt's writer embeds TrueType fonts as subsets but names them like the whole font; the names get their
// subset tag here, on the descendant font, its descriptor and the composite font above it.
void tagSubsetFonts(QPDF &document) {
    for (QPDFObjectHandle object : document.getAllObjects()) {
        if (!object.isDictionary() || !object.getKey("/Type").isNameAndEquals("/Font") ||
            !object.getKey("/Subtype").isNameAndEquals("/Type0")) {
            continue;
        }
        QPDFObjectHandle descendants = object.getKey("/DescendantFonts");
        if (!descendants.isArray() || descendants.getArrayNItems() != 1) {
            continue;
        }
        QPDFObjectHandle cidFont = descendants.getArrayItem(0);
        QPDFObjectHandle descriptor = cidFont.getKey("/FontDescriptor");
        QPDFObjectHandle name = cidFont.getKey("/BaseFont");
        if (!cidFont.getKey("/Subtype").isNameAndEquals("/CIDFontType2") || !descriptor.isDictionary() ||
            !descriptor.hasKey("/FontFile2") || !name.isName()) {
            continue;
        }
        const std::string plain = name.getName().substr(1);
        if (isTagged(plain)) {
            continue;
        }
        const std::string tagged = "/" + subsetTag(plain, cidFont.getObjectID()) + plain;
        cidFont.replaceKey("/BaseFont", QPDFObjectHandle::newName(tagged));
        descriptor.replaceKey("/FontName", QPDFObjectHandle::newName(tagged));
        QPDFObjectHandle composite = object.getKey("/BaseFont");
        if (composite.isName()) {
            object.replaceKey("/BaseFont", QPDFObjectHandle::newName("/" + subsetTag(plain, cidFont.getObjectID()) +
                                                                     composite.getName().substr(1)));
        }
    }
}

} // namespace

QByteArray withDocumentInfo(const QByteArray &pdf, const PdfDocumentInfo &info) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile("story.pdf", pdf.constData(), size_t(pdf.size()));
    QPDFObjectHandle trailer = document.getTrailer();
    QPDFObjectHandle dictionary = trailer.getKey("/Info");
    if (!dictionary.isDictionary()) {
        dictionary = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", dictionary);
    }
    dictionary.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(info.title.toStdString()));
    dictionary.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(info.author.toStdString()));
    dictionary.replaceKey("/CreationDate", QPDFObjectHandle::newString(pdfDate(info.created).toStdString()));

    tagSubsetFonts(document);

    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

} // namespace quorvane
