#include "host_core/data_layout.h"

namespace quorvane::host_core {

std::filesystem::path appLibraryPath(const std::filesystem::path &executableDir) {
    if (!executableDir.is_absolute()) {
        return {};
    }
    return (executableDir / dataFolderName / appLibraryFileName).lexically_normal();
}

std::filesystem::path perUserDataFolder(const std::filesystem::path &base) {
    if (!base.is_absolute()) {
        return {};
    }
    return base / companyName / productName;
}

} // namespace quorvane::host_core
