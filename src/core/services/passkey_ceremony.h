#pragma once

#include "core/services/account_models.h"

#include <QString>

#include <QCoroTask>

namespace quorvane {

// The two passkey ceremonies between the account service and the system's authenticator: registering
// a passkey for the signed-in account, and signing in with one.
class PasskeyCeremony {
public:
    virtual ~PasskeyCeremony() = default;
    virtual QCoro::Task<> registerPasskey(QString token) = 0;
    virtual QCoro::Task<AuthSession> login(QString email) = 0;
};

} // namespace quorvane
