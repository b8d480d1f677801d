#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvane::platform {

// The system's save-file dialog. It never blocks the event loop: the task completes when the reader
// closes the dialog, with the chosen path, or none when the reader cancelled.
class SaveDialog {
public:
    struct Request {
        QString suggestedName; // file name proposed in the dialog, with its extension
        QString filterLabel;   // e.g. "PDF"
        QString extension;     // e.g. "pdf", without the dot
    };

    virtual ~SaveDialog() = default;
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(Request request) = 0;
};

} // namespace quorvane::platform
