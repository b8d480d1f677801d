#pragma once

#include <windows.h>

namespace quorvane::win32 {

// COM for the calling thread as a single-threaded apartment, for as long as the guard lives. The
// guard undoes only what it did: when the thread was already in another apartment, initialisation
// fails and nothing is uninitialised on the way out.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

    bool initialized() const { return SUCCEEDED(_result); }
    HRESULT result() const { return _result; }

private:
    HRESULT _result;
};

} // namespace quorvane::win32
