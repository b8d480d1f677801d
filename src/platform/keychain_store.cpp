#include "platform/keychain_store.h"

#include <qt6keychain/keychain.h>

#include <coroutine>
#include <utility>

#include <memory>

namespace quorvane::platform {

namespace {

// Waits for a job's finished signal, delivered through the event loop: the job may emit it while
// start() is still running, and the waiting coroutine destroys the job, which must not happen inside
// the job's own signal.
struct Finished {
    struct State {
        bool done = false;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) { state->waiter = handle; }
    void await_resume() const noexcept {}
};

// Runs a prepared job to its end. The job is owned here, so a coroutine destroyed while waiting takes
// it along (and its connection with it).
template <typename Job>
QCoro::Task<std::unique_ptr<Job>> finish(std::unique_ptr<Job> job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    Finished finished;
    QObject::connect(
        job.get(), &QKeychain::Job::finished, job.get(),
        [state = finished.state] {
            state->done = true;
            if (auto waiter = std::exchange(state->waiter, {})) {
                waiter.resume();
            }
        },
        Qt::QueuedConnection);
    job->start();
    co_await finished;
    co_return job;
}

SecureStoreException failure(const QKeychain::Job &job, const char *what) {
    // QtKeychain's error text names the backend's problem, never the value.
    return SecureStoreException(QStringLiteral("%1: %2").arg(QLatin1StringView(what), job.errorString()));
}

} // namespace

KeychainStore::KeychainStore(QString service) : _service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainStore::read(QString key) {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(_service);
    job->setKey(key);
    job = co_await finish(std::move(job));
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        throw failure(*job, "Reading from the keychain failed");
    }
    co_return job->textData();
}

QCoro::Task<> KeychainStore::write(QString key, QString value) {
    auto job = std::make_unique<QKeychain::WritePasswordJob>(_service);
    job->setKey(key);
    job->setTextData(value);
    job = co_await finish(std::move(job));
    if (job->error() != QKeychain::NoError) {
        throw failure(*job, "Writing to the keychain failed");
    }
}

QCoro::Task<> KeychainStore::remove(QString key) {
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(_service);
    job->setKey(key);
    job = co_await finish(std::move(job));
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        throw failure(*job, "Removing from the keychain failed");
    }
}

} // namespace quorvane::platform
