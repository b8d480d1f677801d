#include "host_win32/host_start.h"

#include "host_win32/wide_arguments.h"

#include <windows.h>

namespace quorvane::win32 {

HostStart::HostStart()
    : _console(attachConsole()), _dpiAwareness(enablePerMonitorDpiAwareness()),
      _arguments(applicationArguments(GetCommandLineW())) {}

} // namespace quorvane::win32
