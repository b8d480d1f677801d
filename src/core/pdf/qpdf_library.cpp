#include "core/pdf/qpdf_library.h"

#include <qpdf/DLL.h>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>

static_assert(QPDF_MAJOR_VERSION == 11, "libqpdf.so.29 is qpdf 11: update QpdfLibrary::kFileName with the header");

namespace quorvane {

namespace {

// The loader's message ("…: cannot open shared object file", "…: undefined symbol: qpdf_init"), or
// `fallback` when it gives none.
std::string loadError(const std::string &fallback) {
    const char *error = dlerror();
    return "libqpdf could not be loaded: " + (error ? std::string(error) : fallback);
}

} // namespace

QpdfLibrary::QpdfLibrary(const std::string &fileName) {
    // Local: qpdf's symbols (and those of the libraries it brings) stay out of the global scope the
    // rest of the program resolves against.
    _handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        throw std::runtime_error(loadError(fileName));
    }
    const auto resolve = [this, &fileName](const char *name) {
        dlerror();
        void *symbol = dlsym(_handle, name);
        if (!symbol) {
            const std::string error = loadError(fileName + ": no " + name);
            dlclose(_handle);
            _handle = nullptr;
            throw std::runtime_error(error);
        }
        return symbol;
    };
#define QUORVANE_QPDF_RESOLVE(name) name = reinterpret_cast<decltype(&::name)>(resolve(#name));
    QUORVANE_QPDF_FUNCTIONS(QUORVANE_QPDF_RESOLVE)
#undef QUORVANE_QPDF_RESOLVE
}

QpdfLibrary::~QpdfLibrary() {
    if (_handle) {
        dlclose(_handle);
    }
}

const QpdfLibrary &QpdfLibrary::shared() {
    struct Attempt {
        std::unique_ptr<QpdfLibrary> library;
        std::string error;
    };
    // Made once (a function-local static is initialised by exactly one thread) and never destroyed: work
    // still running on the thread pool at exit must not find the library closed under it.
    static const Attempt *const attempt = [] {
        auto *made = new Attempt;
        try {
            made->library = std::make_unique<QpdfLibrary>(kFileName);
        } catch (const std::exception &error) {
            made->error = error.what();
        }
        return made;
    }();
    if (!attempt->library) {
        throw std::runtime_error(attempt->error);
    }
    return *attempt->library;
}

} // namespace quorvane
