#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::host_core {

// The longest argument taken over from the command line, in UTF-16 units; the rest is cut off.
inline constexpr std::size_t maxArgumentUnits = 32767;

// One command-line argument as UTF-8, converted strictly: no text gives "", the input stops after
// maxArgumentUnits units, and any invalid sequence (a lone surrogate, or a pair cut by the limit)
// gives "" rather than a guess, so the application never acts on a mangled value.
std::string utf8FromUtf16(std::u16string_view text);
// The same for a null-terminated text; a null pointer gives "".
std::string utf8FromUtf16(const char16_t *text);

} // namespace quorvane::host_core
