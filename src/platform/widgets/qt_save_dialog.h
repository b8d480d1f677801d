#pragma once

#include "platform/save_dialog.h"

#include <QPointer>
#include <QWidget>

namespace quorvane::platform {

// The save dialog as a QFileDialog, shown window-modal over the active window with open() (never
// exec()) and awaited through its finished() signal.
class QtSaveDialog final : public SaveDialog {
public:
    QCoro::Task<std::optional<QString>> chooseSavePath(Request request) override;
};

} // namespace quorvane::platform
