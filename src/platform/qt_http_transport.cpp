#include "platform/qt_http_transport.h"

#include "platform/address_scope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>
#include <QTimer>

#include <QCoroFuture>

#include <algorithm>

#include <coroutine>
#include <memory>
#include <utility>

namespace quorvane::platform {

namespace {

bool carriesCredentials(const QList<HttpHeader> &headers) {
    for (const auto &header : headers) {
        if (header.first.compare("Authorization", Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

bool sameOrigin(const QUrl &a, const QUrl &b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

// Whether a redirect from `from` to `to` may be followed: never from https to http, only to the same
// origin when the request carries credentials, and never from a public address into this machine or
// its private network.
bool redirectAllowed(const QUrl &from, const QUrl &to, bool credentials) {
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        return false;
    }
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && scheme == QLatin1String("http")) {
        return false;
    }
    if (credentials && !sameOrigin(from, to)) {
        return false;
    }
    return isPrivateHost(to) <= isPrivateHost(from);
}

// The end of a reply, awaited. The waiting coroutine is resumed from the event loop, never from inside
// the reply's own `finished` emission: `abort()` emits it synchronously, and a coroutine resumed there
// would destroy the reply (and the timer that called abort()) while their code is still on the stack.
class ReplyEnd {
    struct State {
        bool finished = false;
        std::coroutine_handle<> waiter;
    };

public:
    explicit ReplyEnd(QNetworkReply *reply) : _state(std::make_shared<State>()) {
        QObject::connect(reply, &QNetworkReply::finished, reply, [state = _state] {
            state->finished = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state] {
                    if (const auto waiter = std::exchange(state->waiter, {})) {
                        waiter.resume();
                    }
                },
                Qt::QueuedConnection);
        });
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : _state(std::move(state)) {}
        Awaiter(const Awaiter &) = delete;
        Awaiter &operator=(const Awaiter &) = delete;
        // A frame destroyed while suspended is never resumed.
        ~Awaiter() { _state->waiter = {}; }

        bool await_ready() const noexcept { return _state->finished; }
        void await_suspend(std::coroutine_handle<> handle) { _state->waiter = handle; }
        void await_resume() const noexcept {}

    private:
        std::shared_ptr<State> _state;
    };

    Awaiter operator co_await() const { return Awaiter(_state); }

private:
    std::shared_ptr<State> _state;
};

// Owns a reply for one request: aborted and deleted (later) when the request ends. The manager deletes
// its replies with itself, so the reply may be gone by then; the pointer tells.
class OwnedReply {
public:
    explicit OwnedReply(QNetworkReply *reply) : _reply(reply) {}
    OwnedReply(const OwnedReply &) = delete;
    OwnedReply &operator=(const OwnedReply &) = delete;
    ~OwnedReply() {
        if (_reply) {
            _reply->disconnect();
            _reply->abort();
            _reply->deleteLater();
        }
    }
    QNetworkReply *get() const { return _reply; }

private:
    QPointer<QNetworkReply> _reply;
};

int inFlight = 0;

// Counts the requests under way for as long as its frame lives.
struct InFlight {
    InFlight() { ++inFlight; }
    ~InFlight() { --inFlight; }
};

QString displayAddress(const QUrl &url) { return url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo); }

// Loading the TLS backend and OpenSSL and building the default configuration takes milliseconds of
// work that would otherwise land on the UI thread with the first https request; it runs once, on a
// worker. Both calls are thread-safe and leave process-wide state behind.
//
// The worker starts at the next turn of the event loop, not at once: loading the libraries holds the
// dynamic loader's lock, which the UI thread also needs to start threads and set up thread-local data
// while it builds and shows its first views in the same turn.
QFuture<void> tlsReady() {
    static const QFuture<void> ready = [] {
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> future = promise->future();
        promise->start();
        QTimer::singleShot(0, [promise] {
            QThreadPool::globalInstance()->start([promise] {
                QSslSocket::supportsSsl();
                QSslConfiguration::defaultConfiguration();
                promise->finish();
            });
        });
        return future;
    }();
    return ready;
}

} // namespace

void QtHttpTransport::prepareTls() { tlsReady(); }

QtHttpTransport::QtHttpTransport() = default;

QtHttpTransport::~QtHttpTransport() = default;

QNetworkAccessManager &QtHttpTransport::manager() {
    if (!_manager) {
        _manager = std::make_unique<QNetworkAccessManager>();
        _manager->setAutoDeleteReplies(false);
    }
    return *_manager;
}

int QtHttpTransport::requestsInFlight() { return inFlight; }

QCoro::Task<HttpResponse> QtHttpTransport::send(HttpRequest request) {
    const InFlight counted;
    QElapsedTimer sent;
    sent.start();
    if (request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        co_await tlsReady();
    }

    QNetworkRequest networkRequest(request.url);
    for (const auto &header : request.headers) {
        networkRequest.setRawHeader(header.first, header.second);
    }
    const bool credentials = carriesCredentials(request.headers);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    networkRequest.setTransferTimeout(0);

    const OwnedReply reply(manager().sendCustomRequest(networkRequest, request.method, request.body));
    QNetworkReply *const r = reply.get();
    ReplyEnd end(r);

    // What ended the request early. Handlers only record it and abort; the coroutine looks at it once
    // the reply has finished.
    enum class Stop { None, Timeout, TooLarge, Redirect };
    const auto stop = std::make_shared<Stop>(Stop::None);
    const auto abortFor = [stop, r](Stop why) {
        if (*stop == Stop::None) {
            *stop = why;
        }
        r->abort();
    };

    const qint64 limit = request.maxBodyBytes;
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [r, limit, abortFor] {
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        if (limit > 0 && length.isValid() && length.toLongLong() > limit) {
            abortFor(Stop::TooLarge);
        }
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, [r, limit, abortFor] {
        if (limit > 0 && r->bytesAvailable() > limit) {
            abortFor(Stop::TooLarge);
        }
    });
    QUrl current = request.url;
    QObject::connect(r, &QNetworkReply::redirected, r, [r, &current, credentials, abortFor](const QUrl &target) {
        const QUrl next = current.resolved(target);
        if (!redirectAllowed(current, next, credentials)) {
            abortFor(Stop::Redirect);
            return;
        }
        current = next;
        emit r->redirectAllowed();
    });

    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, r, [abortFor] { abortFor(Stop::Timeout); });
    // The wait for TLS counts towards the request's time.
    deadline.start(std::max(std::chrono::milliseconds(0), request.timeout - std::chrono::milliseconds(sent.elapsed())));

    co_await end;
    deadline.stop();
    if (!reply.get()) {
        // The manager went (with the transport) after the reply had finished.
        throw HttpTransportException(HttpTransportException::Kind::Network,
                                     QStringLiteral("The request to %1 was cancelled").arg(displayAddress(request.url)));
    }

    switch (*stop) {
    case Stop::Timeout:
        throw HttpTransportException(HttpTransportException::Kind::Timeout,
                                     QStringLiteral("Request to %1 timed out after %2 ms")
                                         .arg(displayAddress(request.url), QString::number(request.timeout.count())));
    case Stop::TooLarge:
        throw HttpTransportException(HttpTransportException::Kind::TooLarge,
                                     QStringLiteral("The answer from %1 is larger than %2 bytes")
                                         .arg(displayAddress(request.url), QString::number(limit)));
    case Stop::Redirect:
        throw HttpTransportException(HttpTransportException::Kind::Network,
                                     QStringLiteral("A redirect from %1 was refused").arg(displayAddress(current)));
    case Stop::None:
        break;
    }

    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        throw HttpTransportException(HttpTransportException::Kind::Network, r->errorString());
    }

    HttpResponse response;
    response.status = status.toInt();
    response.body = r->readAll();
    if (limit > 0 && response.body.size() > limit) {
        throw HttpTransportException(HttpTransportException::Kind::TooLarge,
                                     QStringLiteral("The answer from %1 is larger than %2 bytes")
                                         .arg(displayAddress(request.url), QString::number(limit)));
    }
    for (const auto &pair : r->rawHeaderPairs()) {
        response.headers.append({pair.first, pair.second});
    }
    co_return response;
}

} // namespace quorvane::platform
