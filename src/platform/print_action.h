#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <stdexcept>

namespace quorvane::platform {

// The print action could not be started, or the system refused the job at once.
class PrintActionException : public std::runtime_error {
public:
    explicit PrintActionException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Hands a saved file to the operating system's print action for its type. The task ends once the
// system has taken the job; nothing waits for the printer.
class PrintAction {
public:
    virtual ~PrintAction() = default;
    virtual QCoro::Task<> printFile(QString path) = 0;
};

// Linux: the CUPS `lp` command, started with an argument list (no shell), found on PATH.
// Windows: the shell's "print" verb on the file's path.
class SystemPrintAction final : public PrintAction {
public:
    QCoro::Task<> printFile(QString path) override;

    // The arguments given to `lp` for one file: "--" ends the options, so a file name that begins with
    // "-" stays a file name.
    static QStringList lpArguments(const QString &path);
};

} // namespace quorvane::platform
