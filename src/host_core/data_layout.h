#pragma once

#include <filesystem>
#include <string_view>

namespace quorvane::host_core {

// The names the program goes by; the per-user folders are derived from the company and product names
// (<per-user base>/Quorvane/Quorvane).
inline constexpr std::string_view companyName = "Quorvane";
inline constexpr std::string_view productName = "Quorvane";
inline constexpr std::string_view executableFileName = "quorvane.exe";

// Beside the executable: data/app.so, the application library.
inline constexpr std::string_view dataFolderName = "data";
inline constexpr std::string_view appLibraryFileName = "app.so";

// The application library's path beside the executable. A folder that is not absolute gives an empty
// path: the library is never looked up from the working folder or the library search path.
std::filesystem::path appLibraryPath(const std::filesystem::path &executableDir);

// The per-user folder the application writes into, under the system's per-user base folder.
std::filesystem::path perUserDataFolder(const std::filesystem::path &base);

} // namespace quorvane::host_core
