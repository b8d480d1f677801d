#include "host_win32/wide_arguments.h"

#include "host_core/utf16_argument.h"

#include <windows.h>

#include <shellapi.h>

namespace quorvane::win32 {

std::string utf8FromWide(const wchar_t *text) {
    if (text == nullptr) {
        return {};
    }
    const int length = static_cast<int>(wcsnlen(text, host_core::maxArgumentUnits));
    if (length == 0) {
        return {};
    }
    const int needed = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return {};
    }
    std::string result(static_cast<std::size_t>(needed), '\0');
    const int written =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, result.data(), needed, nullptr, nullptr);
    if (written != needed) {
        return {};
    }
    return result;
}

std::vector<std::string> applicationArguments(const wchar_t *commandLine) {
    std::vector<std::string> arguments;
    if (commandLine == nullptr) {
        return arguments;
    }
    int count = 0;
    wchar_t **split = CommandLineToArgvW(commandLine, &count);
    if (split == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(utf8FromWide(split[i]));
    }
    LocalFree(split);
    return arguments;
}

} // namespace quorvane::win32
