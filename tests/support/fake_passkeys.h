#pragma once

#include "core/async/completion.h"
#include "core/services/passkey_service.h"

#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>

namespace quorvane::testing {

// A scripted passkey authenticator: it records the options it is given and answers `credential`, or
// throws `failure`; with `hold` set it answers only once the completion resolves.
//
//     auto passkeys = std::make_shared<FakePasskeys>();
//     PasskeyService service(client, passkeys->factory(), "quorvane.com", {});
struct FakePasskeys {
    int made = 0;
    QList<QJsonObject> registerOptions;
    QList<QJsonObject> authenticateOptions;
    QJsonObject credential{{"id", "cred-1"}, {"rawId", "cred-1"}, {"type", "public-key"}};
    std::optional<platform::PasskeyException> failure;
    std::optional<Completion<>> hold;

    PasskeyService::AuthenticatorFactory factory(const std::shared_ptr<FakePasskeys> &self) {
        return [self]() -> std::unique_ptr<platform::PasskeyAuthenticator> {
            ++self->made;
            return std::make_unique<Authenticator>(self);
        };
    }

    class Authenticator final : public platform::PasskeyAuthenticator {
    public:
        explicit Authenticator(std::shared_ptr<FakePasskeys> script) : _script(std::move(script)) {}
        QCoro::Task<QJsonObject> registerCredential(QJsonObject options) override {
            _script->registerOptions.append(options);
            co_return co_await answer();
        }
        QCoro::Task<QJsonObject> authenticate(QJsonObject options) override {
            _script->authenticateOptions.append(options);
            co_return co_await answer();
        }

    private:
        QCoro::Task<QJsonObject> answer() {
            const std::shared_ptr<FakePasskeys> script = _script;
            if (script->hold) {
                Completion<> hold = *script->hold;
                co_await hold;
            }
            if (script->failure) {
                throw *script->failure;
            }
            // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
            QJsonObject answer = script->credential;
            co_return answer;
        }
        std::shared_ptr<FakePasskeys> _script;
    };
};

} // namespace quorvane::testing
