#pragma once

#include "core/models/history_entry.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvane {

// The signed-in account as the account service describes it.
struct AccountProfile {
    QString email;
    QString name;
    bool emailVerified = false;
    bool mfaEnabled = false;

    friend bool operator==(const AccountProfile &, const AccountProfile &) = default;
};

// The library as the account service holds it: bookmarks in order (no repeats), the history as an
// insertion-ordered map id → read time (one entry per id), and the ids whose history was deleted.
struct SyncLibrary {
    QStringList bookmarks;
    QList<HistoryEntry> history;
    QStringList deletedHistory;

    // Reads `data.library`. Lists may be null or missing; another type throws JsonTypeException. History
    // elements that are not objects, lack an id or have no parsable readAt are skipped; a repeated id
    // keeps its first place and takes the later time (an equal time keeps the first).
    static SyncLibrary fromJson(const QJsonObject &map);

    friend bool operator==(const SyncLibrary &, const SyncLibrary &) = default;
};

// A signed-in session: the token for Bearer authorization, the account and its library.
struct AuthSession {
    QString token;
    AccountProfile profile;
    SyncLibrary library;
};

// A second factor being set up: shown to the reader once, kept nowhere.
struct MfaSetup {
    QString secret;
    QString otpauthUri;
    QStringList recoveryCodes;
};

// One registered passkey.
struct PasskeyInfo {
    qint64 id = 0;
    QString name;
    QDateTime createdAt; // invalid when the service gave no readable time
};

// The options of a passkey ceremony, handed to the authenticator as they are.
struct PasskeyOptions {
    QJsonObject publicKey;
    std::optional<QString> challengeId; // sign-in only
};

// A read time compared as an instant in microseconds.
qint64 microsecondsSinceEpoch(const HistoryEntry &entry);

} // namespace quorvane
