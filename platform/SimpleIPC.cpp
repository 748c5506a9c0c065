#include "SimpleIPC.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

bool IsValidIpcId(const QString &id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                        u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

QString IpcSocketPath(const QString &id)
{
    // The prefix keeps the ids apart from the other sockets of the runtime
    // folder: a peer's id named the session bus's socket ("bus"), and the
    // aircraft values were written into it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(IpcSocketPrefix + id);
}

// ---------------------------------------------------------------- server

TSimpleIPCServer::TSimpleIPCServer(QObject *owner, const QString &name)
    : QObject(owner), FServer(new QLocalServer(this))
{
    setObjectName(name);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, [this] { Accept(); });
}

TSimpleIPCServer::~TSimpleIPCServer()
{
    StopServer();
}

bool TSimpleIPCServer::Active() const
{
    return FServer->isListening();
}

bool TSimpleIPCServer::StartServer()
{
    StopServer();
    if (!IsValidIpcId(ServerID))
        return false;
    const QString path = IpcSocketPath(ServerID);
    if (QFileInfo::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(50)) {
            probe.abort();
            return false;
        }
        QLocalServer::removeServer(path);
    }
    return FServer->listen(path);
}

void TSimpleIPCServer::StopServer()
{
    if (FServer->isListening())
        FServer->close();
    for (QLocalSocket *s : findChildren<QLocalSocket *>()) {
        // Cut off from the queue first: its end would otherwise hand a line
        // without its line end to the server started next.
        s->disconnect(this);
        s->deleteLater();
    }
    FMessages.clear();
}

void TSimpleIPCServer::Accept()
{
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        if (findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly).size() >= MaxIpcConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        const auto take = [this](QByteArray line) {
            if (line.endsWith('\r'))
                line.chop(1);
            FMessages.push_back(QString::fromUtf8(line));
        };
        auto read = [socket, buffer, take] {
            // Only the bytes new since the last read are searched for a line
            // end, and a peer that sends more than a message can hold without
            // one is cut off: it would fill the memory and hold the window.
            qsizetype from = buffer->size();
            buffer->append(socket->readAll());
            qsizetype end;
            while ((end = buffer->indexOf('\n', from)) >= 0) {
                take(buffer->left(end));
                buffer->remove(0, end + 1);
                from = 0;
            }
            if (buffer->size() > MaxIpcMessageBytes + 1) { // a full line and its CR
                buffer->clear();
                socket->abort();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        // A companion that says goodbye and ends at once may leave out the
        // last line end: what is left is its last message.
        connect(socket, &QLocalSocket::disconnected, this, [buffer, read, take] {
            read();
            if (!buffer->isEmpty() && buffer->size() <= MaxIpcMessageBytes)
                take(*buffer);
            buffer->clear();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        read();
    }
}

bool TSimpleIPCServer::PeekMessage()
{
    if (FMessages.empty())
        return false;
    StringMessage = FMessages.front();
    FMessages.pop_front();
    if (OnMessage)
        OnMessage();
    return true;
}

// ---------------------------------------------------------------- client

TSimpleIPCClient::TSimpleIPCClient(QObject *owner, const QString &name)
    : QObject(owner), FSocket(new QLocalSocket(this))
{
    setObjectName(name);
}

bool TSimpleIPCClient::Active() const
{
    return FSocket->state() == QLocalSocket::ConnectedState;
}

void TSimpleIPCClient::Connect()
{
    Disconnect();
    if (!IsValidIpcId(ServerID))
        return;
    FSocket->connectToServer(IpcSocketPath(ServerID));
    // A local connection is made at once or not at all.
    FSocket->waitForConnected(100);
}

void TSimpleIPCClient::Disconnect()
{
    FSocket->abort();
}

bool TSimpleIPCClient::ServerRunning() const
{
    return Active();
}

bool TSimpleIPCClient::SendStringMessage(const QString &message)
{
    if (!Active())
        return false;
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    FSocket->write(line.toUtf8() + '\n');
    FSocket->flush();
    return true;
}
