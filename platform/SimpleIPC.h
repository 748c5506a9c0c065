// Named local message channels between programs of one user: a server that
// receives text messages under an id, and a client that sends to the server
// of another id.
//
// The transport, for authors of programs that talk to ours:
// - A server with the id N listens on the Unix domain socket named
//   "simpleipc-N" in the user's runtime folder: $XDG_RUNTIME_DIR, or where
//   that is unset Qt's fallback /tmp/runtime-<user name>
//   (QStandardPaths::RuntimeLocation). The socket can be opened by its owner
//   only.
// - An id is 1 to 64 characters, each a letter A-Z or a-z, a digit, "-" or
//   "_"; other ids are refused.
// - A client connects to that socket and writes its messages. A message is
//   one line of UTF-8 text ended by LF (byte 0x0A), at most MaxIpcMessageBytes
//   long; a connection that sends more without a line end is closed. Text
//   left without a line end when the client closes is its last message. One
//   connection may carry any number of messages; the server never answers.
#pragma once

#include "Controls.h"

#include <QObject>
#include <QString>

#include <deque>

class QLocalServer;
class QLocalSocket;

inline constexpr qsizetype MaxIpcMessageBytes = 64 * 1024;
inline constexpr const char *IpcSocketPrefix = "simpleipc-";
// The link serves one companion: connections beyond this many at once are
// closed as they come (idle ones held memory and processor time, and at the
// descriptor limit the server stopped listening for good).
inline constexpr int MaxIpcConnections = 8;

bool IsValidIpcId(const QString &id);
// The socket path of an id (no check of the id).
QString IpcSocketPath(const QString &id);

class TSimpleIPCServer : public QObject {
    Q_OBJECT
public:
    TSimpleIPCServer(QObject *owner, const QString &name);
    ~TSimpleIPCServer() override;

    QString ServerID;
    bool Active() const;
    // Listens under ServerID. False when the id is not valid, or when another
    // running server already answers under it (its socket is left alone). A
    // socket file left behind by a server that has ended is replaced.
    bool StartServer();
    // Closes the socket and drops messages not yet taken.
    void StopServer();

    // Takes the oldest message that has arrived, without waiting: puts it
    // into StringMessage and runs OnMessage. False when none is waiting.
    // Messages arrive while the event loop runs; none is lost between calls.
    bool PeekMessage();
    int PendingMessages() const { return int(FMessages.size()); }
    QString StringMessage;
    TNotifyEvent OnMessage;

private:
    void Accept();
    QLocalServer *FServer;
    std::deque<QString> FMessages;
};

class TSimpleIPCClient : public QObject {
    Q_OBJECT
public:
    TSimpleIPCClient(QObject *owner, const QString &name);

    QString ServerID;
    // Connected to the server of ServerID.
    bool Active() const;
    // Connects to the server of ServerID; stays inactive when the id is not
    // valid or no server answers.
    void Connect();
    void Disconnect();
    // The server still holds the connection.
    bool ServerRunning() const;
    // Sends one message (a line break inside it becomes a blank); false when
    // not connected.
    bool SendStringMessage(const QString &message);

private:
    QLocalSocket *FSocket;
};
