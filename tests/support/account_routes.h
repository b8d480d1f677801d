#pragma once

#include "fake_back_end.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace quorvane::testing {

// Scripted answers of the account service for FakeBackEnd.
//
//     account::serveSignIn(backEnd, "token-A");             // POST /api/v1/auth/login signs in
//     account::serveSync(backEnd);                            // uploads succeed
//     runTask(state->signIn("reader@example.com", "pw"));
namespace account {

inline QJsonObject user(const QString &email = QStringLiteral("reader@example.com"),
                        const QString &name = QStringLiteral("Reader"), bool mfaEnabled = false) {
    return QJsonObject{{"id", 1}, {"email", email}, {"name", name}, {"emailVerified", true}, {"mfaEnabled", mfaEnabled}};
}

// A library as the service sends it: bookmarks, history as [{id, readAt}] and deleted ids.
inline QJsonObject library(const QStringList &bookmarks = {}, const QList<QPair<QString, QString>> &history = {},
                           const QStringList &deletedHistory = {}) {
    QJsonArray entries;
    for (const auto &entry : history) {
        entries.append(QJsonObject{{"id", entry.first}, {"readAt", entry.second}});
    }
    return QJsonObject{{"bookmarks", QJsonArray::fromStringList(bookmarks)},
                       {"history", entries},
                       {"deletedHistory", QJsonArray::fromStringList(deletedHistory)}};
}

// The data of a signed-in answer.
inline QJsonObject session(const QString &token, const QJsonObject &library = {}, const QJsonObject &user = account::user()) {
    return QJsonObject{{"token", token}, {"user", user}, {"library", library}};
}

inline FakeBackEnd::Reply sessionReply(const QString &token, const QJsonObject &library = {},
                                       const QJsonObject &user = account::user()) {
    return FakeBackEnd::envelopeReply(session(token, library, user));
}

// POST /api/v1/auth/login answers a session with `token`.
inline void serveSignIn(FakeBackEnd &backEnd, const QString &token, const QJsonObject &library = {},
                        const QJsonObject &user = account::user()) {
    backEnd.on("POST", QStringLiteral("/api/v1/auth/login"), sessionReply(token, library, user));
}

// GET /api/v1/auth/me answers the account with `library`.
inline void serveMe(FakeBackEnd &backEnd, const QJsonObject &library = {}, const QJsonObject &user = account::user()) {
    backEnd.on("GET", QStringLiteral("/api/v1/auth/me"),
               FakeBackEnd::envelopeReply(QJsonObject{{"user", user}, {"library", library}}));
}

// POST /api/v1/sync succeeds (after `delay`, to hold an upload open).
inline void serveSync(FakeBackEnd &backEnd, std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    FakeBackEnd::Reply reply = FakeBackEnd::envelopeReply(QJsonObject{});
    reply.delay = delay;
    backEnd.on("POST", QStringLiteral("/api/v1/sync"), reply);
}

// Every other account route answers a plain success.
inline void serveAccountDefaults(FakeBackEnd &backEnd) {
    for (const char *path : {"/api/v1/auth/logout", "/api/v1/sync/bookmarks", "/api/v1/sync/history",
                             "/api/v1/push/devices"}) {
        backEnd.on("POST", QString::fromLatin1(path), FakeBackEnd::envelopeReply(QJsonObject{}));
    }
    serveSync(backEnd);
}

} // namespace account
} // namespace quorvane::testing
