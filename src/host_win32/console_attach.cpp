#include "host_win32/console_attach.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace quorvane::win32 {

namespace {

bool attachToParent() { return AttachConsole(ATTACH_PARENT_PROCESS) != FALSE; }

bool standardOutputRedirected() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = GetFileType(output);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

bool debuggerPresent() { return IsDebuggerPresent() != FALSE; }

bool allocateConsole() { return AllocConsole() != FALSE; }

void connectStandardStreams() {
    FILE *stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
}

} // namespace

ConsoleSteps systemConsoleSteps() {
    return {attachToParent, standardOutputRedirected, debuggerPresent, allocateConsole, connectStandardStreams};
}

ConsoleOutcome attachConsole(const ConsoleSteps &steps) {
    if (steps.attachToParent()) {
        if (!steps.standardOutputRedirected()) {
            steps.connectStandardStreams();
        }
        return ConsoleOutcome::AttachedToParent;
    }
    if (steps.debuggerPresent() && steps.allocateConsole()) {
        steps.connectStandardStreams();
        return ConsoleOutcome::NewConsole;
    }
    return ConsoleOutcome::None;
}

} // namespace quorvane::win32
