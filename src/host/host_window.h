#pragma once

#include <QWidget>

namespace quorvane::host {

// The top-level window: "Quorvane" at 10,10 with 1440×940 logical pixels (Qt applies the screen's
// scale). It stays hidden until the application reports its first frame.
class HostWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint initialOrigin{10, 10};
    static constexpr QSize initialSize{1440, 940};

    HostWindow();
    void showFirstFrame();
};

} // namespace quorvane::host
