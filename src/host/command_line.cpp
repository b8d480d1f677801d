#include "host/command_line.h"

#include <QStringDecoder>

namespace quorvane::host {

QString argumentFromBytes(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

QStringList applicationArguments(int argc, char **argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(argumentFromBytes(QByteArray(argv[i])));
    }
    return arguments;
}

} // namespace quorvane::host
