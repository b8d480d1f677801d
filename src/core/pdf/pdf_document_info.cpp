#include "core/pdf/pdf_document_info.h"

#include "core/pdf/qpdf_library.h"

#include <QCryptographicHash>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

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

// One document read into libqpdf through its C interface. The interface reports failures as a pending
// error instead of an exception; check() turns one into std::runtime_error with qpdf's own message.
class QpdfDocument {
public:
    explicit QpdfDocument(const QpdfLibrary &qpdf) : q(qpdf), data(qpdf.qpdf_init()) {
        // Errors are checked here rather than printed; warnings (a damaged file qpdf can repair) are not
        // worth showing either.
        q.qpdf_silence_errors(data);
        q.qpdf_set_suppress_warnings(data, QPDF_TRUE);
    }
    ~QpdfDocument() { q.qpdf_cleanup(&data); }
    QpdfDocument(const QpdfDocument &) = delete;
    QpdfDocument &operator=(const QpdfDocument &) = delete;

    // qpdf reads from `pdf` in place: it must outlive the document.
    void read(const QByteArray &pdf) const {
        check(q.qpdf_read_memory(data, "story.pdf", pdf.constData(), static_cast<unsigned long long>(pdf.size()),
                                 nullptr));
    }

    void check(QPDF_ERROR_CODE status = QPDF_SUCCESS) const {
        if ((status & QPDF_ERRORS) == 0 && !q.qpdf_has_error(data)) {
            return;
        }
        const qpdf_error error = q.qpdf_get_error(data);
        const char *text = error ? q.qpdf_get_error_full_text(data, error) : nullptr;
        throw std::runtime_error(text && *text ? text : "libqpdf could not process the PDF");
    }

    bool isNamed(qpdf_oh object, const char *key, const char *value) const {
        return q.qpdf_oh_is_name_and_equals(data, q.qpdf_oh_get_key(data, object, key), value);
    }

    // A name object's name without its leading slash; none for anything else.
    std::optional<std::string> plainName(qpdf_oh object) const {
        const char *value = nullptr;
        size_t length = 0;
        if (!q.qpdf_oh_get_value_as_name(data, object, &value, &length) || !value || length == 0) {
            return std::nullopt;
        }
        return std::string(value + 1, length - 1);
    }

    qpdf_oh newName(const std::string &plain) const { return q.qpdf_oh_new_name(data, ("/" + plain).c_str()); }

    const QpdfLibrary &q;
    qpdf_data data;
};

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

bool isTagged(const std::string &name) { return name.size() > 7 && name[6] == '+'; }

// Qt's writer embeds TrueType fonts as subsets but names them like the whole font; the names get their
// subset tag here, on the descendant font, its descriptor and the composite font above it. Every object
// the cross-reference table counts (/Size) is looked at: the writer numbers them 1.. in generation 0.
void tagSubsetFonts(const QpdfDocument &document) {
    const QpdfLibrary &q = document.q;
    const qpdf_data data = document.data;
    int size = 0;
    if (!q.qpdf_oh_get_value_as_int(data, q.qpdf_oh_get_key(data, q.qpdf_get_trailer(data), "/Size"), &size)) {
        return;
    }
    for (int id = 1; id < size; ++id) {
        const qpdf_oh object = q.qpdf_get_object_by_id(data, id, 0);
        if (!q.qpdf_oh_is_dictionary(data, object) || !document.isNamed(object, "/Type", "/Font") ||
            !document.isNamed(object, "/Subtype", "/Type0")) {
            continue;
        }
        const qpdf_oh descendants = q.qpdf_oh_get_key(data, object, "/DescendantFonts");
        if (!q.qpdf_oh_is_array(data, descendants) || q.qpdf_oh_get_array_n_items(data, descendants) != 1) {
            continue;
        }
        const qpdf_oh cidFont = q.qpdf_oh_get_array_item(data, descendants, 0);
        const qpdf_oh descriptor = q.qpdf_oh_get_key(data, cidFont, "/FontDescriptor");
        const std::optional<std::string> plain = document.plainName(q.qpdf_oh_get_key(data, cidFont, "/BaseFont"));
        if (!document.isNamed(cidFont, "/Subtype", "/CIDFontType2") || !q.qpdf_oh_is_dictionary(data, descriptor) ||
            !q.qpdf_oh_has_key(data, descriptor, "/FontFile2") || !plain) {
            continue;
        }
        if (isTagged(*plain)) {
            continue;
        }
        const std::string tag = subsetTag(*plain, q.qpdf_oh_get_object_id(data, cidFont));
        q.qpdf_oh_replace_key(data, cidFont, "/BaseFont", document.newName(tag + *plain));
        q.qpdf_oh_replace_key(data, descriptor, "/FontName", document.newName(tag + *plain));
        if (const std::optional<std::string> composite =
                document.plainName(q.qpdf_oh_get_key(data, object, "/BaseFont"))) {
            q.qpdf_oh_replace_key(data, object, "/BaseFont", document.newName(tag + *composite));
        }
    }
}

} // namespace

QByteArray withDocumentInfo(const QByteArray &pdf, const PdfDocumentInfo &info) {
    const QpdfLibrary &q = QpdfLibrary::shared();
    const QpdfDocument document(q);
    document.read(pdf);
    const qpdf_data data = document.data;
    const qpdf_oh trailer = q.qpdf_get_trailer(data);
    qpdf_oh dictionary = q.qpdf_oh_get_key(data, trailer, "/Info");
    if (!q.qpdf_oh_is_dictionary(data, dictionary)) {
        dictionary = q.qpdf_make_indirect_object(data, q.qpdf_oh_new_dictionary(data));
        q.qpdf_oh_replace_key(data, trailer, "/Info", dictionary);
    }
    const std::string title = info.title.toStdString();
    const std::string author = info.author.toStdString();
    const QByteArray created = pdfDate(info.created);
    q.qpdf_oh_replace_key(data, dictionary, "/Title",
                          q.qpdf_oh_new_binary_unicode_string(data, title.data(), title.size()));
    q.qpdf_oh_replace_key(data, dictionary, "/Author",
                          q.qpdf_oh_new_binary_unicode_string(data, author.data(), author.size()));
    q.qpdf_oh_replace_key(data, dictionary, "/CreationDate",
                          q.qpdf_oh_new_binary_string(data, created.constData(), size_t(created.size())));
    document.check();

    tagSubsetFonts(document);
    document.check();

    document.check(q.qpdf_init_write_memory(data));
    document.check(q.qpdf_write(data));
    const unsigned char *bytes = q.qpdf_get_buffer(data);
    if (!bytes) {
        throw std::runtime_error("libqpdf wrote no PDF");
    }
    return QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(q.qpdf_get_buffer_length(data)));
}

} // namespace quorvane
