#pragma once

#include "platform/http_transport.h"

#include <QByteArray>
#include <QString>

namespace quorvane::tools {

// What the screenshot tool's back end answers on one path.
struct CannedAnswer {
    int status = 200;
    QByteArray body;
    bool silent = false; // never answers (until the request's own time-out): a screen caught loading
};

// Scripts the answer to every request for `path` (the address's path, e.g. "/api/v1/translation/languages").
// A factory scripts what its screen asks for before it builds the screen; unscripted requests fail at
// once, as if nothing listened.
void setCannedAnswer(const QString &path, CannedAnswer answer);

// The HTTP client of the tool's back-end clients: scripted answers, refusals otherwise.
class CannedHttpTransport final : public platform::HttpTransport {
public:
    QCoro::Task<platform::HttpResponse> send(platform::HttpRequest request) override;
};

} // namespace quorvane::tools
