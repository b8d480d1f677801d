// The Windows-only parts of the host, run under wine (or Windows). One line per case: "PASS <case>" or
// "FAIL <case>: <what happened>"; the exit code is the number of failures.
//
// The registry, colour-change, theme-following and DPI cases change HKEY_CURRENT_USER, so they run
// only under wine, in the private prefix the test driver made.

#include "host_core/data_layout.h"
#include "host_core/utf16_argument.h"
#include "host_core/window_scale.h"
#include "host_win32/com_apartment.h"
#include "host_win32/console_attach.h"
#include "host_win32/dpi_awareness.h"
#include "host_win32/host_start.h"
#include "host_win32/theme_following.h"
#include "host_win32/theme_setting.h"
#include "host_win32/title_bar.h"
#include "host_win32/wide_arguments.h"
#include "../host_core/utf16_cases.h"

#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

int failures = 0;

void report(const std::string &name, bool passed, const std::string &detail = {}) {
    if (passed) {
        std::printf("PASS %s\n", name.c_str());
    } else {
        ++failures;
        std::printf("FAIL %s: %s\n", name.c_str(), detail.c_str());
    }
    std::fflush(stdout);
}

std::string utf8(const std::wstring &text) { return win32::utf8FromWide(text.c_str()); }

std::string quoted(const std::vector<std::string> &list) {
    std::string out = "[";
    for (const auto &item : list) {
        out += (out.size() > 1 ? ", \"" : "\"") + item + "\"";
    }
    return out + "]";
}

bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Runs a command line to its end, its output discarded, and gives its exit code (-1: it could not start).
int runProcess(std::wstring commandLine) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inheritable, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    if (nul != INVALID_HANDLE_VALUE) {
        CloseHandle(nul);
    }
    if (!started) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

const wchar_t *const personalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The theme value as a case wants it: a DWORD, a string, or no value at all. Written with the registry
// calls themselves rather than reg.exe: a child process per case made the cases slow and, on a busy
// machine, flaky.
struct ThemeValue {
    enum class Kind { Missing, Dword, String } kind = Kind::Missing;
    DWORD number = 0;
    std::wstring text;
};

ThemeValue dwordValue(DWORD number) { return {ThemeValue::Kind::Dword, number, {}}; }
ThemeValue stringValue(std::wstring text) { return {ThemeValue::Kind::String, 0, std::move(text)}; }

bool setThemeValue(const ThemeValue &value) {
    switch (value.kind) {
    case ThemeValue::Kind::Missing: {
        const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme");
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    case ThemeValue::Kind::Dword:
        return RegSetKeyValueW(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme", REG_DWORD, &value.number,
                               sizeof(value.number)) == ERROR_SUCCESS;
    case ThemeValue::Kind::String:
        return RegSetKeyValueW(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme", REG_SZ, value.text.c_str(),
                               static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    return false;
}

// ---- conversion ----------------------------------------------------------------------------------

void conversionCases() {
    for (const auto &entry : test::utf16Cases()) {
        const auto *text = reinterpret_cast<const wchar_t *>(entry.input.c_str());
        const std::string converted = win32::utf8FromWide(text);
        report(std::string("conversion: ") + entry.name, converted == entry.expected,
               "got " + std::to_string(converted.size()) + " bytes, expected " + std::to_string(entry.expected.size()));
        // The portable conversion the Linux host tests must agree on every case.
        report(std::string("conversion agrees with the host core: ") + entry.name,
               converted == host_core::utf8FromUtf16(entry.input), "the two conversions differ");
    }
    report("conversion: null", win32::utf8FromWide(nullptr).empty(), "not empty");
}

// ---- command line --------------------------------------------------------------------------------

void commandLineCases() {
    struct Case {
        const char *name;
        std::wstring commandLine;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"program path alone", L"quorvane.exe", {}},
        {"--shot alone is unchanged", L"quorvane.exe --shot=x", {"--shot=x"}},
        {"program path with blanks is dropped", L"\"C:\\Program Files\\Quorvane\\quorvane.exe\" --shot=channels",
         {"--shot=channels"}},
        {"quoted arguments with blanks and Chinese text",
         L"quorvane.exe \"--q=a b\" \"\u4E2D\u6587 \u65B0\u95FB\" plain",
         {"--q=a b", utf8(L"\u4E2D\u6587 \u65B0\u95FB"), "plain"}},
        {"escaped quotes and backslashes", L"quorvane.exe \"say \\\"hi\\\"\" C:\\dir\\ \"end\\\\\"",
         {"say \"hi\"", "C:\\dir\\", "end\\"}},
        {"an invalid argument is empty, the others stay",
         std::wstring(L"quorvane.exe a ") + wchar_t(0xD800) + L" b", {"a", "", "b"}},
    };
    for (const auto &entry : cases) {
        const auto arguments = win32::applicationArguments(entry.commandLine.c_str());
        report(std::string("command line: ") + entry.name, arguments == entry.expected,
               "got " + quoted(arguments) + ", expected " + quoted(entry.expected));
    }
    report("command line: none", win32::applicationArguments(nullptr).empty(), "not empty");
}

// ---- title bar -----------------------------------------------------------------------------------

struct AttributeCall {
    HWND window;
    DWORD attribute;
    BOOL value;
    DWORD size;
};
std::vector<AttributeCall> attributeCalls;

HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    attributeCalls.push_back({window, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL *>(value) : -1, size});
    return S_OK;
}

const win32::TitleBarSystem recordingTitleBar{win32::readAppsUseLightTheme, recordAttribute};

std::string describeCalls() {
    std::string out;
    for (const auto &call : attributeCalls) {
        out += "(attribute " + std::to_string(call.attribute) + ", value " + std::to_string(call.value) + ", size " +
               std::to_string(call.size) + ") ";
    }
    return out.empty() ? "no call" : out;
}

// One call with attribute 20 and the BOOL given, or none when expected is -1.
bool calledWith(HWND window, int expected) {
    if (expected < 0) {
        return attributeCalls.empty();
    }
    return attributeCalls.size() == 1 && attributeCalls[0].window == window &&
           attributeCalls[0].attribute == win32::immersiveDarkModeAttribute && attributeCalls[0].size == sizeof(BOOL) &&
           attributeCalls[0].value == expected;
}

void registryCases() {
    struct Case {
        const char *name;
        ThemeValue value;
        bool readable;
        int darkValue; // the BOOL set, -1 for no call
    };
    const std::vector<Case> cases{
        {"DWORD 0: dark", dwordValue(0), true, TRUE},
        {"DWORD 1: light", dwordValue(1), true, FALSE},
        {"DWORD 0xFFFFFFFF: light", dwordValue(0xFFFFFFFF), true, FALSE},
        {"REG_SZ \"0\": failed read, untouched", stringValue(L"0"), false, -1},
        {"missing: failed read, untouched", {}, false, -1},
    };
    const HWND window = reinterpret_cast<HWND>(0x1234);
    for (const auto &entry : cases) {
        const std::string name = std::string("registry: ") + entry.name;
        if (!setThemeValue(entry.value)) {
            report(name, false, "the theme value could not be set");
            continue;
        }
        attributeCalls.clear();
        const bool readable = win32::readAppsUseLightTheme().has_value();
        const bool set = win32::updateTheme(window, recordingTitleBar);
        report(name, readable == entry.readable && set == (entry.darkValue >= 0) && calledWith(window, entry.darkValue),
               std::string("read ") + (readable ? "a value" : "nothing") + ", DWM: " + describeCalls());
    }
}

bool lastMessageConsumed = false;

LRESULT CALLBACK themedWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto result = win32::handleThemeMessage(window, message, wparam, lparam, recordingTitleBar);
    lastMessageConsumed = result.has_value();
    if (result) {
        return *result;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void colourChangeCases() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = themedWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuorvaneThemeTest";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Quorvane", WS_OVERLAPPEDWINDOW, 10, 10, 200,
                                        100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        report("colour change: window", false, "no window could be created");
        return;
    }
    struct Case {
        const char *name;
        ThemeValue value;
        UINT message;
        const wchar_t *setting;
        int darkValue;
        bool consumed; // answered by the title bar, not passed on to the default handling
    };
    const std::vector<Case> cases{
        {"colorisation change to dark", dwordValue(0), win32::colorizationChangedMessage, nullptr, TRUE, true},
        {"colorisation change back to light", dwordValue(1), win32::colorizationChangedMessage, nullptr, FALSE,
         true},
        {"immersive colour set to dark", dwordValue(0), WM_SETTINGCHANGE, L"ImmersiveColorSet", TRUE, false},
        {"other setting changes leave it", dwordValue(1), WM_SETTINGCHANGE, L"intl", -1, false},
        {"colorisation change without a value", {}, win32::colorizationChangedMessage, nullptr, -1, true},
    };
    for (const auto &entry : cases) {
        const std::string name = std::string("colour change: ") + entry.name;
        if (!setThemeValue(entry.value)) {
            report(name, false, "the theme value could not be set");
            continue;
        }
        attributeCalls.clear();
        const LRESULT result = SendMessageW(window, entry.message, 0, reinterpret_cast<LPARAM>(entry.setting));
        report(name, result == 0 && lastMessageConsumed == entry.consumed && calledWith(window, entry.darkValue),
               std::string(lastMessageConsumed ? "consumed" : "passed on") + ", DWM: " + describeCalls());
    }
    DestroyWindow(window);
    UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

void themeFollowingCases() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW; // a procedure that knows nothing of themes, like a toolkit's
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuorvaneToolkitWindow";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Quorvane", WS_OVERLAPPEDWINDOW, 10, 10, 200,
                                        100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        report("theme following: set-up", false, "no window could be created");
        return;
    }
    if (!setThemeValue(dwordValue(0))) {
        report("theme following: set-up", false, "the theme value could not be set");
        DestroyWindow(window);
        return;
    }
    attributeCalls.clear();
    const bool following = win32::followSystemTheme(window, recordingTitleBar);
    report("theme following: the title bar is set at once", following && calledWith(window, TRUE),
           "DWM: " + describeCalls());

    setThemeValue(dwordValue(1));
    attributeCalls.clear();
    SendMessageW(window, win32::colorizationChangedMessage, 0, 0);
    report("theme following: a colour change reaches the toolkit's window", calledWith(window, FALSE),
           "DWM: " + describeCalls());

    win32::stopFollowingSystemTheme(window);
    attributeCalls.clear();
    SendMessageW(window, win32::colorizationChangedMessage, 0, 0);
    report("theme following: stopped, the title bar is left alone", calledWith(window, -1), "DWM: " + describeCalls());

    // Following ends with the window; destroying it while followed must not touch freed state.
    win32::followSystemTheme(window, recordingTitleBar);
    report("theme following: the window can be destroyed while followed", DestroyWindow(window) != FALSE,
           "DestroyWindow failed");
    UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

// ---- COM -----------------------------------------------------------------------------------------

bool apartmentIs(APTTYPE wanted) {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    if (FAILED(CoGetApartmentType(&type, &qualifier))) {
        return false;
    }
    return type == wanted || (wanted == APTTYPE_STA && type == APTTYPE_MAINSTA);
}

DWORD WINAPI freshThread(void *) {
    bool inApartment = false;
    bool nestedBalanced = false;
    {
        win32::ComApartment apartment;
        inApartment = apartment.initialized() && apartmentIs(APTTYPE_STA);
        win32::ComApartment nested;
        nestedBalanced = nested.result() == S_FALSE;
    }
    report("COM: a fresh thread becomes a single-threaded apartment", inApartment, "not in a single-threaded apartment");
    report("COM: a second guard on the thread is accepted", nestedBalanced, "unexpected result");
    // Every initialisation was matched: the thread is free to join the multi-threaded apartment now.
    const HRESULT after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    report("COM: the guards leave the thread uninitialised", after == S_OK, "COM was still initialised");
    if (SUCCEEDED(after)) {
        CoUninitialize();
    }
    return 0;
}

DWORD WINAPI multiThreadedThread(void *) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT result = S_OK;
    {
        win32::ComApartment apartment;
        result = apartment.result();
    }
    report("COM: a thread in another apartment is refused", result == RPC_E_CHANGED_MODE, "unexpected result");
    report("COM: a refused guard does not uninitialise the thread", apartmentIs(APTTYPE_MTA),
           "the thread left its apartment");
    CoUninitialize();
    return 0;
}

void comCases() {
    for (auto *body : {freshThread, multiThreadedThread}) {
        const HANDLE thread = CreateThread(nullptr, 0, body, nullptr, 0, nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

// ---- host start --------------------------------------------------------------------------------

// In a child process started with known arguments: the host's first steps as the entry point runs them.
int checkHostStart() {
    const win32::HostStart start;
    const std::vector<std::string> expected{"--check-host-start", "--shot=channels", "a b",
                                            utf8(L"\u4E2D\u6587")};
    return start.com().initialized() && apartmentIs(APTTYPE_STA) &&
                   start.dpiAwareness() >= win32::DpiAwareness::PerMonitor && start.arguments() == expected
               ? 0
               : 1;
}

void hostStartCases() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const int result = runProcess(std::wstring(L"\"") + self +
                                  L"\" --check-host-start --shot=channels \"a b\" \u4E2D\u6587");
    report("host start: COM apartment, DPI awareness and the arguments without the program path", result == 0,
           "exit " + std::to_string(result));
}

// ---- console -------------------------------------------------------------------------------------

struct ConsoleScript {
    bool attach, redirected, debugger, allocate;
};
ConsoleScript script;
int allocations = 0;
int connections = 0;

void consoleCases() {
    struct Case {
        const char *name;
        ConsoleScript script;
        win32::ConsoleOutcome outcome;
        int allocations;
        int connections;
    };
    using win32::ConsoleOutcome;
    const std::vector<Case> cases{
        {"parent console, output not redirected", {true, false, false, false}, ConsoleOutcome::AttachedToParent, 0, 1},
        {"parent console, output redirected", {true, true, true, true}, ConsoleOutcome::AttachedToParent, 0, 0},
        {"no parent console, no debugger", {false, false, false, true}, ConsoleOutcome::None, 0, 0},
        {"no parent console, under a debugger", {false, false, true, true}, ConsoleOutcome::NewConsole, 1, 1},
        {"no console can be made", {false, false, true, false}, ConsoleOutcome::None, 1, 0},
    };
    const win32::ConsoleSteps steps{
        [] { return script.attach; },
        [] { return script.redirected; },
        [] { return script.debugger; },
        [] {
            ++allocations;
            return script.allocate;
        },
        [] { ++connections; },
    };
    for (const auto &entry : cases) {
        script = entry.script;
        allocations = connections = 0;
        const auto outcome = win32::attachConsole(steps);
        report(std::string("console: ") + entry.name,
               outcome == entry.outcome && allocations == entry.allocations && connections == entry.connections,
               "outcome " + std::to_string(int(outcome)) + ", " + std::to_string(allocations) + " allocations, " +
                   std::to_string(connections) + " connections");
    }
}

// ---- DPI -----------------------------------------------------------------------------------------

// In a child process (the DPI is read when a process starts): is the window rectangle the expected one?
int checkWindowRect(const wchar_t *expected) {
    win32::enablePerMonitorDpiAwareness();
    const host_core::PixelRect rect = win32::initialWindowRect();
    wchar_t actual[64];
    std::swprintf(actual, 64, L"%d,%d,%d,%d", rect.x, rect.y, rect.width, rect.height);
    return std::wcscmp(actual, expected) == 0 ? 0 : 1;
}

void dpiCases() {
    const auto awareness = win32::enablePerMonitorDpiAwareness();
    report("DPI: the process is per-monitor aware", awareness >= win32::DpiAwareness::PerMonitor,
           "awareness " + std::to_string(int(awareness)));
    const char *const names[]{"unaware", "system", "per-monitor v1", "per-monitor v2"};
    std::printf("     (awareness reached: %s)\n", names[int(awareness)]);

    struct Case {
        unsigned dpi;
        const wchar_t *rect;
    };
    const Case cases[]{{96, L"10,10,1440,940"}, {120, L"12,12,1800,1175"}, {144, L"15,15,2160,1410"},
                       {168, L"17,17,2520,1645"}};
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    for (const auto &entry : cases) {
        const std::string name = "DPI: window at " + std::to_string(entry.dpi) + " dpi";
        const DWORD logPixels = entry.dpi;
        const bool set = RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD,
                                         &logPixels, sizeof(logPixels)) == ERROR_SUCCESS;
        const int result = set ? runProcess(std::wstring(L"\"") + self + L"\" --check-window-rect=" + entry.rect) : -1;
        report(name, result == 0, set ? "the window rectangle differs" : "the DPI could not be set");
    }
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels");
}

// ---- version record and manifest -----------------------------------------------------------------

std::wstring versionString(const std::vector<char> &data, const wchar_t *name) {
    void *value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!VerQueryValueW(data.data(), path.c_str(), &value, &length) || length == 0) {
        return {};
    }
    return static_cast<const wchar_t *>(value);
}

void resourceCases() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const DWORD size = GetFileVersionInfoSizeW(self, nullptr);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoW(self, 0, size, data.data())) {
        report("version record: readable", false, "GetFileVersionInfo failed");
        return;
    }
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixedLength = 0;
    VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixedLength);
    const DWORD high = MAKELONG(QUORVANE_VERSION_MINOR, QUORVANE_VERSION_MAJOR);
    const DWORD low = MAKELONG(QUORVANE_VERSION_TWEAK, QUORVANE_VERSION_PATCH);
    report("version record: numeric file and product version",
           fixed != nullptr && fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low &&
               fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
           "numbers differ");

    WORD *translation = nullptr;
    UINT translationLength = 0;
    VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation),
                   &translationLength);
    report("version record: US English, Windows-1252",
           translation != nullptr && translationLength >= 4 && translation[0] == 0x0409 && translation[1] == 1252,
           "other language or code page");

    const std::string label = QUORVANE_VERSION_LABEL;
    const std::string product(host_core::productName);
    const struct {
        const wchar_t *name;
        std::string expected;
    } strings[]{{L"FileVersion", label},
                {L"ProductVersion", label},
                {L"CompanyName", std::string(host_core::companyName)},
                {L"ProductName", product},
                {L"InternalName", product},
                {L"OriginalFilename", std::string(host_core::executableFileName)}};
    for (const auto &entry : strings) {
        const std::string value = utf8(versionString(data, entry.name));
        report("version record: " + utf8(entry.name) + " \"" + value + "\"", value == entry.expected,
               "expected \"" + entry.expected + "\"");
    }
    report("version record: a file description", !versionString(data, L"FileDescription").empty(), "missing");

    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const std::string manifest =
        loaded ? std::string(static_cast<const char *>(LockResource(loaded)), SizeofResource(nullptr, found)) : "";
    report("manifest: embedded", !manifest.empty(), "no manifest resource");
    const struct {
        const char *name;
        const char *text;
    } parts[]{{"runs as the invoker", "level=\"asInvoker\""},
              {"per-monitor DPI awareness v2", ">PerMonitorV2<"},
              {"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}};
    for (const auto &part : parts) {
        report(std::string("manifest: ") + part.name, manifest.find(part.text) != std::string::npos, "not declared");
    }
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc == 2 && std::wcsncmp(argv[1], L"--check-window-rect=", 20) == 0) {
        return checkWindowRect(argv[1] + 20);
    }
    if (argc > 1 && std::wcscmp(argv[1], L"--check-host-start") == 0) {
        return checkHostStart();
    }
    conversionCases();
    commandLineCases();
    consoleCases();
    comCases();
    resourceCases();
    hostStartCases();
    if (underWine()) {
        registryCases();
        colourChangeCases();
        themeFollowingCases();
        dpiCases();
    } else {
        std::printf("SKIP registry, colour change, theme following and DPI cases: they change the user's settings\n");
    }
    std::printf("%d failed\n", failures);
    return failures;
}
