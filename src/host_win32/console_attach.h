#pragma once

namespace quorvane::win32 {

// The steps of finding a console for a GUI program, each replaceable so the decisions can be tested
// without touching the test's own console.
struct ConsoleSteps {
    bool (*attachToParent)();          // AttachConsole(ATTACH_PARENT_PROCESS)
    bool (*standardOutputRedirected)(); // the parent already gave us a file or pipe for output
    bool (*debuggerPresent)();
    bool (*allocateConsole)();
    void (*connectStandardStreams)();  // stdout and stderr onto CONOUT$, C and C++ streams in step
};

// The steps that act on the real process.
ConsoleSteps systemConsoleSteps();

enum class ConsoleOutcome { AttachedToParent, NewConsole, None };

// Started from a console, the program writes its few messages there; started under a debugger
// without one, it makes its own. A GUI program's standard streams point nowhere until they are
// connected, so they are connected to the console found, unless the parent redirected them.
ConsoleOutcome attachConsole(const ConsoleSteps &steps = systemConsoleSteps());

} // namespace quorvane::win32
