#pragma once

#include "platform/timers.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace quorvane::ui {

// Snack bars last this long unless the caller gives another duration.
inline constexpr std::chrono::milliseconds kSnackBarDuration{4000};

// The order and timing of snack bars, one at a time: a message becomes current, stays for its duration
// (counted from when it became current) and then expires; whoever shows it plays the exit and calls
// next(), which brings the following message. Time comes from the injected Timers.
class SnackBarQueue : public QObject {
    Q_OBJECT
public:
    struct Message {
        QString text;
        std::chrono::milliseconds duration = kSnackBarDuration;
    };

    // `timers` outlives the queue.
    explicit SnackBarQueue(platform::Timers *timers, QObject *parent = nullptr);

    void enqueue(Message message);
    // The message on show, also while it expires.
    const std::optional<Message> &current() const { return _current; }
    bool isExpired() const { return _expired; }
    qsizetype waiting() const { return _waiting.size(); }

    // Ends the current message now, as if its time were up.
    void expireCurrent();
    // The current message is gone from the screen: the next one, if any, becomes current.
    void next();
    // Drops every waiting message and expires the current one.
    void clear();

signals:
    // A message became current.
    void shown();
    // The current message's time is up (or it was ended early); call next() once it is off the screen.
    void expired();

private:
    void showNext();

    platform::Timers *_timers;
    QList<Message> _waiting;
    std::optional<Message> _current;
    bool _expired = false;
    std::unique_ptr<platform::TimerHandle> _timer;
};

} // namespace quorvane::ui
