#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quorvane::host {

// One argument's bytes as text. Bytes that are not valid UTF-8 give the empty text rather than a
// guess, so the application never acts on a mangled value.
QString argumentFromBytes(const QByteArray &bytes);

// The arguments the application receives: everything after the program path, unchanged.
QStringList applicationArguments(int argc, char **argv);

} // namespace quorvane::host
