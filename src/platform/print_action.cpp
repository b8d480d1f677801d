/*
 * Prints a file by passing its absolute path to the system, through the shell on Windows and
 * through an `lp` process elsewhere. Failures surface as PrintActionException from the awaited
 * task.
 */
#include "platform/print_action.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#else
#include <QProcess>
#include <QStandardPaths>

#include <QCoroProcess>
#endif

#include <memory>

namespace quorvane::platform {

namespace {

#ifndef Q_OS_WIN
// How long `lp` may take to hand the job to the print system before the attempt counts as failed.
constexpr int kLpTimeoutMs = 10000;
#endif

} // namespace

// Makes the path absolute, so it no longer depends on the working directory: "a.pdf" in /tmp
// becomes "/tmp/a.pdf".
QStringList SystemPrintAction::lpArguments(const QString &path) {
    return {QStringLiteral("--"), QFileInfo(path).absoluteFilePath()};
}

QCoro::Task<> SystemPrintAction::printFile(QString path) {
#ifdef Q_OS_WIN
    const std::wstring file = QFileInfo(path).absoluteFilePath().toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"print", file.c_str(), nullptr, nullptr, SW_HIDE));
    // ShellExecuteW returns a number in the guise of a handle: above 32 is success, anything up to
    // 32 is an error code.
    if (result <= 32) {
        throw PrintActionException(QStringLiteral("No program is registered to print PDF files (error %1)").arg(result));
    }
    // Nothing is awaited on Windows; this statement is what makes the function a coroutine there.
    co_return;
#else
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) {
        throw PrintActionException(QStringLiteral("The print command lp is not installed"));
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(lp);
    process->setArguments(lpArguments(path));
    // Joins error output to standard output, so the readAll() below also picks up what lp writes
    // to stderr.
    process->setProcessChannelMode(QProcess::MergedChannels);
    auto coro = qCoro(*process);
    if (!co_await coro.start()) {
        throw PrintActionException(QStringLiteral("lp could not be started: %1").arg(process->errorString()));
    }
    if (!co_await coro.waitForFinished(std::chrono::milliseconds(kLpTimeoutMs))) {
        process->kill();
        throw PrintActionException(QStringLiteral("lp did not answer"));
    }
    // The exit code means something only after a normal exit, so a crash is checked first. The
    // exception prefers lp's own words and falls back to the exit code when it printed nothing.
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process->readAll()).trimmed();
        throw PrintActionException(said.isEmpty() ? QStringLiteral("lp failed (exit code %1)").arg(process->exitCode())
                                                  : said);
    }
#endif
}

} // namespace quorvane::platform
