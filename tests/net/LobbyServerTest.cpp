// The lobby server on loopback: in this process over real sockets, and as its own program with two
// client programs beside it.
#include "net/steam/LobbyServer.h"
#include "MatchingPeers.h"
#include "net/steam/TcpTransport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace net;

namespace {

class ServerThread {
public:
    ServerThread() {
        std::string error;
        EXPECT_TRUE(server.Listen("127.0.0.1", 0, error)) << error;
        thread = std::thread([this] { server.Run(stop, 5); });
    }
    ~ServerThread() {
        stop = true;
        thread.join();
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(server.GetPort()); }
    STEAM::LobbyServer server;
    std::atomic<bool> stop{false};
    std::thread thread;
};

std::unique_ptr<NetTest::MatchingPeer> TcpPeer(const std::string& address, const std::string& name) {
    auto peer = std::make_unique<NetTest::MatchingPeer>();
    peer->service = std::make_shared<STEAM::Service>(STEAM::TcpTransport::Connect(address), name);
    peer->matching = std::make_unique<STEAM::Matching>(peer->service);
    auto* raw = peer.get();
    peer->matching->SetRoomEventHandler(
        [raw](RoomEvent event, std::uint64_t subject, std::uint64_t owner, std::uint64_t self,
              std::shared_ptr<AccountIdList>, std::shared_ptr<IRoomInfoList> rooms,
              std::shared_ptr<void> data, std::uint32_t size, RoomResult result) {
            NetTest::RecordedEvent e{event, subject, owner, self, {}, rooms, {}, result};
            if (data)
                e.data.assign(static_cast<std::uint8_t*>(data.get()),
                              static_cast<std::uint8_t*>(data.get()) + size);
            raw->events.push_back(std::move(e));
        });
    peer->matching->SetErrorHandler([raw](MatchingError error) { raw->errors.push_back(error); });
    peer->matching->SetOpenHandler([raw] { raw->opened = true; });
    return peer;
}

// Pumps until the condition holds; false after two seconds.
template <class F> bool PumpUntil(std::vector<NetTest::MatchingPeer*> peers, F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        for (auto* peer : peers)
            peer->matching->Update();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(LobbyServerTest, GroupAndMessagesOverLoopback) {
    ServerThread server;
    auto a = TcpPeer(server.Address(), "alice");
    auto b = TcpPeer(server.Address(), "bob");
    std::vector<NetTest::MatchingPeer*> both{a.get(), b.get()};
    a->matching->Open(OpenCondition{});
    b->matching->Open(OpenCondition{});
    ASSERT_TRUE(PumpUntil(both, [&] { return a->opened && b->opened; }));
    CreateRoomCondition condition;
    condition.gameMode = 3;
    condition.participantMax = 2;
    condition.binData = {1, 2, 3};
    a->matching->CreateRoom(condition);
    ASSERT_TRUE(PumpUntil(both, [&] { return !a->Of(RoomEvent::JoinRoom).empty(); }));
    SearchRoomCondition search;
    search.gameMode = 3;
    b->matching->SearchRoom(&search, -1, 10);
    ASSERT_TRUE(PumpUntil(both, [&] { return !b->Of(RoomEvent::SearchRoom).empty(); }));
    auto rooms = b->Of(RoomEvent::SearchRoom)[0].rooms;
    ASSERT_EQ(rooms->GetCount(), 1);
    std::uint8_t blob[3] = {};
    rooms->GetItem(0)->GetBinData(blob, 3);
    EXPECT_EQ(blob[2], 3);
    b->matching->JoinRoom(rooms->GetItem(0), "");
    ASSERT_TRUE(PumpUntil(both, [&] { return !b->Of(RoomEvent::JoinRoom).empty(); }));
    EXPECT_EQ(b->Of(RoomEvent::JoinRoom)[0].result, RoomResult::Success);
    // Messages stay in order.
    for (std::uint8_t i = 0; i < 20; ++i)
        a->matching->Othercast(&i, 1, true);
    ASSERT_TRUE(PumpUntil(both, [&] { return b->Of(RoomEvent::Receive).size() == 20; }));
    auto got = b->Of(RoomEvent::Receive);
    for (std::uint8_t i = 0; i < 20; ++i)
        EXPECT_EQ(got[i].data, std::vector<std::uint8_t>{i});
    // The owner goes away: the member hears of it and owns the room.
    a.reset();
    ASSERT_TRUE(PumpUntil({b.get()}, [&] { return !b->Of(RoomEvent::HostChanged).empty(); }));
    EXPECT_EQ(b->matching->GetCurrentRoom()->GetOwnerId(), b->Id());
}

TEST(LobbyServerTest, UnreachableServiceFailsTheOpenWithError2) {
    std::uint16_t port;
    {
        // A port that was free a moment ago: nothing listens there now.
        STEAM::LobbyServer probe;
        std::string error;
        ASSERT_TRUE(probe.Listen("127.0.0.1", 0, error));
        port = probe.GetPort();
    }
    auto peer = TcpPeer("127.0.0.1:" + std::to_string(port), "nobody");
    peer->matching->Open(OpenCondition{});
    ASSERT_TRUE(PumpUntil({peer.get()}, [&] { return !peer->errors.empty(); }));
    EXPECT_EQ(peer->errors[0], kErrorNoRelay);
    EXPECT_FALSE(peer->opened);
}

int RawConnect(std::uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// True when the server closed the connection within a second.
bool ClosedByServer(int fd) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    char buffer[256];
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return true;
        }
    }
    return false;
}

TEST(LobbyServerTest, MalformedClientsAreDropped) {
    ServerThread server;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    auto frame = [](std::vector<std::uint8_t> body) {
        std::vector<std::uint8_t> out(4);
        auto length = static_cast<std::uint32_t>(body.size());
        std::memcpy(out.data(), &length, 4);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    const Case cases[] = {
        {"frame longer than allowed", {0xFF, 0xFF, 0xFF, 0x7F, 1}},
        {"request before hello", frame({STEAM::Wire::CreateLobby, 2, 2, 0, 0, 0, 0, 0})},
        {"unknown request", frame({200})},
        {"name longer than allowed", frame({STEAM::Wire::Hello, 0xFF, 0xFF, 0, 0})},
        {"trailing bytes", frame({STEAM::Wire::Hello, 0, 0, 0, 0, 9})},
    };
    for (auto& c : cases) {
        int fd = RawConnect(server.server.GetPort());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(c.bytes.size()));
        EXPECT_TRUE(ClosedByServer(fd)) << c.name;
        close(fd);
    }
}

// ---- The server and two clients as programs of their own ----

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;
};

Child Spawn(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    return {pid, pipeFds[0], {}};
}

void Drain(Child& child) {
    char buffer[512];
    ssize_t got;
    while ((got = read(child.out, buffer, sizeof buffer)) > 0)
        child.text.append(buffer, static_cast<std::size_t>(got));
}

// Waits for the child to end within the time; its exit status, or -1.
int Wait(Child& child, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        Drain(child);
        int status = 0;
        if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
            Drain(child);
            child.pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    child.pid = -1;
    return -1;
}

TEST(LobbyProcessTest, TwoClientProgramsPlayInLockStep) {
    const std::string dir = MASU_BUILD_DIR;
    Child lobby = Spawn({dir + "/masu-lobby", "--port", "0"});
    ASSERT_GT(lobby.pid, 0);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (lobby.text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        Drain(lobby);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto colon = lobby.text.rfind(':');
    ASSERT_NE(colon, std::string::npos) << lobby.text;
    std::string address = "127.0.0.1:" + std::to_string(std::atoi(lobby.text.c_str() + colon + 1));
    std::vector<Child> peers;
    for (const char* role : {"owner", "member"})
        peers.push_back(Spawn({dir + "/masu-netpeer", "--lobby", address, "--role", role, "--frames", "150",
                               "--seed", "12345", "--timeout-ms", "20000"}));
    std::vector<int> status;
    for (auto& peer : peers)
        status.push_back(Wait(peer, std::chrono::seconds(25)));
    kill(lobby.pid, SIGTERM);
    EXPECT_EQ(Wait(lobby, std::chrono::seconds(5)), 0);
    close(lobby.out);
    for (std::size_t i = 0; i < peers.size(); ++i) {
        EXPECT_EQ(status[i], 0) << peers[i].text;
        close(peers[i].out);
    }
    ASSERT_EQ(peers[0].text.rfind("digest ", 0), 0u) << peers[0].text;
    EXPECT_EQ(peers[0].text, peers[1].text);
}

} // namespace
