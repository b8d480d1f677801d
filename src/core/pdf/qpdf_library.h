#pragma once

// libqpdf's C interface, opened at run time on first use instead of being linked into app.so: loading
// libqpdf (and gnutls, libjpeg and zlib behind it) with the reader cost every start several milliseconds
// for a library only PDF export and printing need. The header gives the function types; the library is
// a run-time dependency only.

#include <qpdf/qpdf-c.h>

#include <string>

namespace quorvane {

// Every function of the C interface the program calls. Each one named here must be exported by the
// library, or loading it fails.
#define QUORVANE_QPDF_FUNCTIONS(X)                                                                              \
    X(qpdf_init)                                                                                                \
    X(qpdf_cleanup)                                                                                             \
    X(qpdf_silence_errors)                                                                                      \
    X(qpdf_set_suppress_warnings)                                                                               \
    X(qpdf_has_error)                                                                                           \
    X(qpdf_get_error)                                                                                           \
    X(qpdf_get_error_full_text)                                                                                 \
    X(qpdf_read_memory)                                                                                         \
    X(qpdf_get_trailer)                                                                                         \
    X(qpdf_get_object_by_id)                                                                                    \
    X(qpdf_make_indirect_object)                                                                                \
    X(qpdf_oh_is_array)                                                                                         \
    X(qpdf_oh_is_dictionary)                                                                                    \
    X(qpdf_oh_is_name)                                                                                          \
    X(qpdf_oh_is_name_and_equals)                                                                               \
    X(qpdf_oh_get_value_as_name)                                                                                \
    X(qpdf_oh_get_value_as_int)                                                                                 \
    X(qpdf_oh_get_array_n_items)                                                                                \
    X(qpdf_oh_get_array_item)                                                                                   \
    X(qpdf_oh_has_key)                                                                                          \
    X(qpdf_oh_get_key)                                                                                          \
    X(qpdf_oh_replace_key)                                                                                      \
    X(qpdf_oh_get_object_id)                                                                                    \
    X(qpdf_oh_new_dictionary)                                                                                   \
    X(qpdf_oh_new_name)                                                                                         \
    X(qpdf_oh_new_binary_string)                                                                                \
    X(qpdf_oh_new_binary_unicode_string)                                                                        \
    X(qpdf_init_write_memory)                                                                                   \
    X(qpdf_write)                                                                                               \
    X(qpdf_get_buffer_length)                                                                                   \
    X(qpdf_get_buffer)

// One opened copy of libqpdf and its functions, called through the members of the same names
// (`qpdf.qpdf_init()`). Immutable once built, so any thread may call through it; every qpdf_data is
// used by one thread at a time.
class QpdfLibrary {
public:
    // qpdf 11's library; the header this is built against must be the same major version.
    static constexpr const char *kFileName = "libqpdf.so.29";

    // Opens `fileName` and resolves every function. Throws std::runtime_error naming the library or the
    // first missing function when that fails (nothing stays open then).
    explicit QpdfLibrary(const std::string &fileName);
    ~QpdfLibrary();
    QpdfLibrary(const QpdfLibrary &) = delete;
    QpdfLibrary &operator=(const QpdfLibrary &) = delete;

    // The program's copy of kFileName, opened on the first call from whichever thread makes it (later and
    // concurrent calls wait for and share that one attempt) and kept until the process ends. When it
    // could not be opened, every call throws that attempt's std::runtime_error.
    static const QpdfLibrary &shared();

#define QUORVANE_QPDF_MEMBER(name) decltype(&::name) name = nullptr;
    QUORVANE_QPDF_FUNCTIONS(QUORVANE_QPDF_MEMBER)
#undef QUORVANE_QPDF_MEMBER

private:
    void *_handle = nullptr;
};

} // namespace quorvane
