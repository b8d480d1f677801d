#pragma once

#include <QString>

#include <QCoroTask>

namespace quorvane {

// The bytes of the regular files under `path`, counted through its sub-folders without following
// symbolic links; 0 for a folder that does not exist. Blocking: for a worker thread.
qint64 folderBytes(const QString &path);

// folderBytes counted on the global thread pool, so that a large folder never stalls the event loop.
QCoro::Task<qint64> measureFolderBytes(QString path);

} // namespace quorvane
