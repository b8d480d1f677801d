#pragma once

#include "app/app_entry.h"

#include <QCoroTask>

namespace quorvane::app {

// The application's start-up: builds the state, applies the start view and shows the root view in the
// host's window.
QCoro::Task<> main(QuorvaneHostContext context);

} // namespace quorvane::app
