#pragma once

#include <string>
#include <vector>

namespace quorvane::win32 {

// One argument as UTF-8 through WideCharToMultiByte with invalid characters rejected: null gives "",
// at most 32767 units are read, and an invalid sequence gives "" (the rule of host_core::utf8FromUtf16).
std::string utf8FromWide(const wchar_t *text);

// The arguments the application receives: the command line split by the system's rule
// (CommandLineToArgvW), without the program path, each converted as above. A command line that cannot
// be split gives none.
std::vector<std::string> applicationArguments(const wchar_t *commandLine);

} // namespace quorvane::win32
