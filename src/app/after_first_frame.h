#pragma once

#include <QWidget>

#include <functional>

namespace quorvane::app {

// Runs `action` once the window's first frame is on screen (its first expose has been painted), or at
// once when the window is missing or has no native window yet to watch. For start-up work that must
// not delay that frame.
void runAfterFirstFrame(QWidget *window, std::function<void()> action);

} // namespace quorvane::app
