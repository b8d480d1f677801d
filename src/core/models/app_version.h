#pragma once

#include <QString>

namespace quorvane {

// The program's version as readers see it ("1.5.10+16"): the build's one version label, which the host
// also hands to the application object and the Windows version record.
inline QString applicationVersion() { return QStringLiteral(QUORVANE_VERSION_LABEL); }

} // namespace quorvane
