#pragma once

#include "host_win32/com_apartment.h"
#include "host_win32/console_attach.h"
#include "host_win32/dpi_awareness.h"

#include <string>
#include <vector>

namespace quorvane::win32 {

// The Windows host's first steps, in order, kept for the program's life: find a console for its
// messages, enter COM as a single-threaded apartment, become per-monitor DPI aware before any window
// exists, and take the arguments from the process's command line. Construct it first thing in the
// entry point; it leaves COM again when it goes.
class HostStart {
public:
    HostStart();

    ConsoleOutcome console() const { return _console; }
    const ComApartment &com() const { return _com; }
    DpiAwareness dpiAwareness() const { return _dpiAwareness; }
    // Without the program path, each argument in UTF-8.
    const std::vector<std::string> &arguments() const { return _arguments; }

private:
    ConsoleOutcome _console;
    ComApartment _com;
    DpiAwareness _dpiAwareness;
    std::vector<std::string> _arguments;
};

} // namespace quorvane::win32
