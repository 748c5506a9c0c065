// The local message channel: ids, the user-only socket, messages as lines,
// and a socket that is still in use or left behind.
#include "SimpleIPC.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString UniqueId(const char *what)
{
    return QStringLiteral("zavtest_%1_%2").arg(QString::fromLatin1(what)).arg(QCoreApplication::applicationPid());
}

}  // namespace

TEST(SimpleIPC, IdsAreShortWordsOfLettersDigitsDashAndUnderscore)
{
    const struct {
        const char *id;
        bool valid;
    } cases[] = {
        {"4711", true},        {"abc-DEF_09", true}, {"", false},          {"../x", false},
        {"a/b", false},        {"a b", false},       {"ä", false},         {"a.b", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidIpcId(QString::fromUtf8(c.id)), c.valid) << c.id;
    EXPECT_TRUE(IsValidIpcId(QString(64, 'x')));
    EXPECT_FALSE(IsValidIpcId(QString(65, 'x')));

    TSimpleIPCServer server(nullptr, "server");
    server.ServerID = QStringLiteral("../escape");
    EXPECT_FALSE(server.StartServer());
    EXPECT_FALSE(server.Active());
}

TEST(SimpleIPC, LinesArriveInOrderAndOnlyTheUserMayConnect)
{
    TSimpleIPCServer server(nullptr, "server");
    server.ServerID = UniqueId("lines");
    ASSERT_TRUE(server.StartServer());
    const QFileInfo socket(IpcSocketPath(server.ServerID));
    ASSERT_TRUE(socket.exists());
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(socket.permissions() & others, QFile::Permissions()) << std::oct << int(socket.permissions());

    QStringList received;
    server.OnMessage = [&] { received << server.StringMessage; };
    EXPECT_FALSE(server.PeekMessage());

    TSimpleIPCClient client(nullptr, "client");
    client.ServerID = server.ServerID;
    client.Connect();
    ASSERT_TRUE(client.Active());
    EXPECT_TRUE(client.SendStringMessage(QStringLiteral("SET_VST=12,50000")));
    EXPECT_TRUE(client.SendStringMessage(QStringLiteral("Grüße")));
    // A line split over two writes and one ended by CR LF.
    QLocalSocket raw;
    raw.connectToServer(IpcSocketPath(server.ServerID));
    ASSERT_TRUE(raw.waitForConnected(1000));
    raw.write("CLIENT_");
    raw.flush();
    QTest::qWait(20);
    raw.write("ONLINE\r\n");
    raw.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.PendingMessages() == 3; }, 2000));
    // A peer that closes after its last line without a line end.
    raw.write("CLIENT_CLOSED");
    raw.flush();
    raw.disconnectFromServer();

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.PendingMessages() == 4; }, 2000));
    while (server.PeekMessage()) {
    }
    EXPECT_EQ(received,
              (QStringList{"SET_VST=12,50000", QString::fromUtf8("Grüße"), "CLIENT_ONLINE", "CLIENT_CLOSED"}));

    server.StopServer();
    EXPECT_FALSE(server.Active());
    EXPECT_FALSE(QFileInfo::exists(socket.filePath()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.ServerRunning(); }, 2000));
    EXPECT_FALSE(client.SendStringMessage(QStringLiteral("RECHNEN")));
}

TEST(SimpleIPC, APeerSendingMoreThanAMessageWithoutALineEndIsCutOff)
{
    TSimpleIPCServer server(nullptr, "server");
    server.ServerID = UniqueId("flood");
    ASSERT_TRUE(server.StartServer());
    QLocalSocket flood;
    flood.connectToServer(IpcSocketPath(server.ServerID));
    ASSERT_TRUE(flood.waitForConnected(1000));
    flood.write("SET_E=1\n" + QByteArray(MaxIpcMessageBytes + 10, 'x'));
    flood.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(server.PendingMessages(), 1); // the line before it arrived

    // A line of the full length is taken, its CR and LF in separate writes.
    QLocalSocket full;
    full.connectToServer(IpcSocketPath(server.ServerID));
    ASSERT_TRUE(full.waitForConnected(1000));
    full.write(QByteArray(MaxIpcMessageBytes, 'y') + '\r');
    full.flush();
    QTest::qWait(50);
    full.write("\n");
    full.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.PendingMessages() == 2; }, 2000));
    EXPECT_EQ(full.state(), QLocalSocket::ConnectedState);

    // The server goes on for others.
    TSimpleIPCClient client(nullptr, "client");
    client.ServerID = server.ServerID;
    client.Connect();
    ASSERT_TRUE(client.Active());
    client.SendStringMessage(QStringLiteral("RECHNEN"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.PendingMessages() == 3; }, 2000));
}

TEST(SimpleIPC, ConnectionsBeyondTheLimitAreClosed)
{
    // Thousands of idle connections held memory and processor time, and at
    // the descriptor limit the server stopped listening for good.
    TSimpleIPCServer server(nullptr, "server");
    server.ServerID = UniqueId("many");
    ASSERT_TRUE(server.StartServer());
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    for (int i = 0; i <= MaxIpcConnections; ++i) {
        peers.push_back(std::make_unique<QLocalSocket>());
        peers.back()->connectToServer(IpcSocketPath(server.ServerID));
        ASSERT_TRUE(peers.back()->waitForConnected(1000));
        QTest::qWait(10);
    }
    QLocalSocket &extra = *peers.back();
    ASSERT_TRUE(QTest::qWaitFor([&] { return extra.state() == QLocalSocket::UnconnectedState; }, 2000));
    for (int i = 0; i < MaxIpcConnections; ++i)
        EXPECT_EQ(peers[size_t(i)]->state(), QLocalSocket::ConnectedState) << i;
    peers.front()->write("RECHNEN\n");
    peers.front()->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.PendingMessages() == 1; }, 2000));

    // A connection that ends makes room for the next one.
    peers.front()->disconnectFromServer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peers.front()->state() == QLocalSocket::UnconnectedState; }, 2000));
    QTest::qWait(200); // the server's side ends in its event loop
    QLocalSocket next;
    next.connectToServer(IpcSocketPath(server.ServerID));
    ASSERT_TRUE(next.waitForConnected(1000));
    QTest::qWait(100);
    EXPECT_EQ(next.state(), QLocalSocket::ConnectedState);
}

TEST(SimpleIPC, ASocketInUseIsLeftAloneAStaleOneIsReplaced)
{
    const QString id = UniqueId("taken");
    QLocalServer other;
    ASSERT_TRUE(other.listen(IpcSocketPath(id)));
    TSimpleIPCServer server(nullptr, "server");
    server.ServerID = id;
    EXPECT_FALSE(server.StartServer());
    EXPECT_TRUE(other.isListening());
    other.close();

    // A plain file where the socket was, as a crashed server leaves it.
    QFile stale(IpcSocketPath(id));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_TRUE(server.StartServer());
    EXPECT_TRUE(server.Active());
}

TEST(SimpleIPC, AClientReachesNoSocketOfAnotherServiceInTheRuntimeFolder)
{
    // An id is a name in a folder the desktop's own services share ("bus"
    // is the session bus's socket): the link's sockets stand apart there.
    const QString id = UniqueId("service");
    const QString servicePath =
        QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(id);
    QLocalServer service;
    ASSERT_TRUE(service.listen(servicePath));
    TSimpleIPCClient client(nullptr, "client");
    client.ServerID = id;
    client.Connect();
    EXPECT_FALSE(client.Active());
    EXPECT_FALSE(service.hasPendingConnections());
    // Nor does a server of that id take the service's place.
    TSimpleIPCServer server(nullptr, "server");
    server.ServerID = id;
    EXPECT_TRUE(server.StartServer());
    EXPECT_TRUE(service.isListening());
    EXPECT_TRUE(QFileInfo::exists(servicePath));
}

TEST(SimpleIPC, AClientWithoutServerStaysInactive)
{
    TSimpleIPCClient client(nullptr, "client");
    client.ServerID = UniqueId("nobody");
    client.Connect();
    EXPECT_FALSE(client.Active());
    EXPECT_FALSE(client.SendStringMessage(QStringLiteral("RECHNEN")));
    client.ServerID = QStringLiteral("a/b");
    client.Connect();
    EXPECT_FALSE(client.Active());
}
