#include "host_win32/dpi_awareness.h"

#include <windows.h>

#include <shellscalingapi.h>

namespace quorvane::win32 {

DpiAwareness currentDpiAwareness() {
    const DPI_AWARENESS_CONTEXT context = GetThreadDpiAwarenessContext();
    if (AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
        return DpiAwareness::PerMonitorV2;
    }
    switch (GetAwarenessFromDpiAwarenessContext(context)) {
    case DPI_AWARENESS_PER_MONITOR_AWARE:
        return DpiAwareness::PerMonitor;
    case DPI_AWARENESS_SYSTEM_AWARE:
        return DpiAwareness::System;
    default:
        return DpiAwareness::Unaware;
    }
}

DpiAwareness enablePerMonitorDpiAwareness() {
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) &&
        currentDpiAwareness() < DpiAwareness::PerMonitor) {
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    }
    return currentDpiAwareness();
}

unsigned monitorDpiNear(int x, int y) {
    const HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (monitor == nullptr || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0) {
        return host_core::baseDpi;
    }
    return dpiX;
}

host_core::PixelRect initialWindowRect(host_core::LogicalPoint origin, host_core::LogicalSize size) {
    return host_core::scaledWindowRect(origin, size, monitorDpiNear(origin.x, origin.y));
}

} // namespace quorvane::win32
