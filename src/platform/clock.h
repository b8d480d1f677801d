#pragma once

#include <QDateTime>

namespace quorvane::platform {

// The time of day as the program sees it. Logic that depends on "now" takes a Clock so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace quorvane::platform
