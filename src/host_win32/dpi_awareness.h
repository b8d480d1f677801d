#pragma once

#include "host_core/window_scale.h"

namespace quorvane::win32 {

enum class DpiAwareness { Unaware, System, PerMonitor, PerMonitorV2 };

// The process's DPI awareness now.
DpiAwareness currentDpiAwareness();

// Makes the process per-monitor DPI aware, version 2 where the system has it (Windows 10 1703 on),
// else version 1. The manifest asks for the same; when it already took effect the calls are refused
// and the awareness stays. Returns the awareness the process ends up with.
DpiAwareness enablePerMonitorDpiAwareness();

// The effective DPI of the monitor nearest to a point; 96 when it cannot be queried.
unsigned monitorDpiNear(int x, int y);

// The main window's outer rectangle in physical pixels, scaled for the monitor nearest its origin.
host_core::PixelRect initialWindowRect(host_core::LogicalPoint origin = host_core::initialWindowOrigin,
                                       host_core::LogicalSize size = host_core::initialWindowSize);

} // namespace quorvane::win32
