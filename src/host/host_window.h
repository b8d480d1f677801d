#pragma once

#include "host_core/window_scale.h"

#include <QWidget>

namespace quorvane::host {

// The top-level window: "Quorvane" at 10,10 with 1440×940 logical pixels (Qt applies the screen's
// scale). It stays hidden until the application reports its first frame.
class HostWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint initialOrigin{host_core::initialWindowOrigin.x, host_core::initialWindowOrigin.y};
    static constexpr QSize initialSize{host_core::initialWindowSize.width, host_core::initialWindowSize.height};

    HostWindow();
    void showFirstFrame();

    // For start-up measurements: close the window as soon as its first frame is on screen.
    void setCloseAfterFirstFrame(bool close) { _closeAfterFirstFrame = close; }

signals:
    void firstFrameShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool _closeAfterFirstFrame = false;
    bool _frameShown = false;
};

} // namespace quorvane::host
