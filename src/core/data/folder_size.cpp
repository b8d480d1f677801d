#include "core/data/folder_size.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace quorvane {

qint64 folderBytes(const QString &path) {
    if (path.isEmpty()) {
        return 0;
    }
    qint64 total = 0;
    QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        total += files.fileInfo().size();
    }
    return total;
}

QCoro::Task<qint64> measureFolderBytes(QString path) {
    // The worker gets its own copy of the path and hands back a number: nothing of this thread is shared.
    QFuture<qint64> counted = QtConcurrent::run([path] { return folderBytes(path); });
    co_return co_await counted;
}

} // namespace quorvane
