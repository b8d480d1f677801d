/*
 * Opens libfido2 at run time and fills a table with pointers to its functions. The first call for
 * the system's copy does the loading, and later calls get the same table or the same null.
 */
#include "platform/passkeys/fido2_library.h"

#include <QDebug>

#include <dlfcn.h>

namespace quorvane::platform {

const Fido2Library *Fido2Library::system() {
    // A function-local static: the first caller loads, callers on other threads wait for it.
    static const std::unique_ptr<const Fido2Library> library = load(kSystemName);
    // A failed load is kept as null too, so it is not tried again until the process restarts.
    return library.get();
}

std::unique_ptr<const Fido2Library> Fido2Library::load(const char *fileName) {
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // library's symbols out of other libraries' lookups.
    void *handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qDebug() << "Security keys unavailable: cannot load" << fileName << "-" << dlerror();
        return nullptr;
    }
    std::unique_ptr<Fido2Library> library(new Fido2Library);
#define QUORVANE_FIDO2_RESOLVE(name)                                                                                  \
    library->name = reinterpret_cast<decltype(&::fido_##name)>(dlsym(handle, "fido_" #name));                          \
    if (!library->name) {                                                                                              \
        qDebug() << "Security keys unavailable:" << fileName << "has no fido_" #name;                                  \
        dlclose(handle);                                                                                               \
        return nullptr;                                                                                                \
    }
    // The first missing function closes the handle and returns null, so no caller sees a
    // half-filled table.
    QUORVANE_FIDO2_FUNCTIONS(QUORVANE_FIDO2_RESOLVE)
#undef QUORVANE_FIDO2_RESOLVE
    // The handle is never closed: the functions in the table must stay valid.
    library->init(0);
    return library;
}

} // namespace quorvane::platform
