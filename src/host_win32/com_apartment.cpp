#include "host_win32/com_apartment.h"

#include <objbase.h>

namespace quorvane::win32 {

ComApartment::ComApartment() : _result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ComApartment::~ComApartment() {
    // S_FALSE (already initialised on this thread) counts too: every successful call needs its match.
    if (SUCCEEDED(_result)) {
        CoUninitialize();
    }
}

} // namespace quorvane::win32
