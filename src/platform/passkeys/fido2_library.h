#pragma once

#include <fido.h>

#include <memory>

namespace quorvane::platform {

// Every libfido2 function the security-key authenticator calls, without the "fido_" prefix. The types
// come from <fido.h>; the library itself is opened at run time, so a reader who never uses a security
// key never loads it (nor libcbor, libudev and libcrypto behind it).
#define QUORVANE_FIDO2_FUNCTIONS(X)                                                                                  \
    X(init)                                                                                                          \
    X(strerr)                                                                                                        \
    X(dev_info_new)                                                                                                  \
    X(dev_info_manifest)                                                                                             \
    X(dev_info_ptr)                                                                                                  \
    X(dev_info_path)                                                                                                 \
    X(dev_info_free)                                                                                                 \
    X(dev_new)                                                                                                       \
    X(dev_open)                                                                                                      \
    X(dev_close)                                                                                                     \
    X(dev_free)                                                                                                      \
    X(dev_has_pin)                                                                                                   \
    X(dev_has_uv)                                                                                                    \
    X(dev_set_timeout)                                                                                               \
    X(dev_make_cred)                                                                                                 \
    X(dev_get_assert)                                                                                                \
    X(cred_new)                                                                                                      \
    X(cred_free)                                                                                                     \
    X(cred_set_type)                                                                                                 \
    X(cred_set_clientdata_hash)                                                                                      \
    X(cred_set_rp)                                                                                                   \
    X(cred_set_user)                                                                                                 \
    X(cred_exclude)                                                                                                  \
    X(cred_set_rk)                                                                                                   \
    X(cred_set_uv)                                                                                                   \
    X(cred_id_ptr)                                                                                                   \
    X(cred_id_len)                                                                                                   \
    X(cred_fmt)                                                                                                      \
    X(cred_authdata_raw_ptr)                                                                                         \
    X(cred_authdata_raw_len)                                                                                         \
    X(cred_attstmt_ptr)                                                                                              \
    X(cred_attstmt_len)                                                                                              \
    X(assert_new)                                                                                                    \
    X(assert_free)                                                                                                   \
    X(assert_set_clientdata_hash)                                                                                    \
    X(assert_set_rp)                                                                                                 \
    X(assert_allow_cred)                                                                                             \
    X(assert_set_uv)                                                                                                 \
    X(assert_count)                                                                                                  \
    X(assert_id_ptr)                                                                                                 \
    X(assert_id_len)                                                                                                 \
    X(assert_authdata_ptr)                                                                                           \
    X(assert_authdata_len)                                                                                           \
    X(assert_sig_ptr)                                                                                                \
    X(assert_sig_len)                                                                                                \
    X(assert_user_id_ptr)                                                                                            \
    X(assert_user_id_len)

// libfido2 opened with dlopen, its functions resolved into a table: `fido.dev_open(dev, path)` calls
// fido_dev_open. A loaded library stays loaded for the rest of the process.
class Fido2Library {
public:
    // The name the system's libfido2 runtime package installs.
    static constexpr const char *kSystemName = "libfido2.so.1";

    // The system's libfido2, opened and initialised on the first call from any thread; null when it is not
    // installed or lacks a function (the reason goes to the debug log).
    static const Fido2Library *system();

    // Opens `fileName` and resolves every function; null when the file or any function is missing.
    // Initialises the library once it is complete.
    static std::unique_ptr<const Fido2Library> load(const char *fileName);

#define QUORVANE_FIDO2_MEMBER(name) decltype(&::fido_##name) name = nullptr;
    QUORVANE_FIDO2_FUNCTIONS(QUORVANE_FIDO2_MEMBER)
#undef QUORVANE_FIDO2_MEMBER

private:
    Fido2Library() = default;
};

} // namespace quorvane::platform
