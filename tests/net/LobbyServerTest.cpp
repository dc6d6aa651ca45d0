// The lobby server on loopback: in this process over real sockets, and as its own program with two
// client programs beside it. Hostile clients (slow, flooding, guessing, never reading) are played
// by plain sockets; real clients are Matching objects over TcpTransport.
#include "net/steam/LobbyServer.h"
#include "MatchingPeers.h"
#include "net/steam/TcpTransport.h"
#include "net/steam/Wire.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace net;

namespace LobbyServerTestLocal {

class ServerThread {
public:
    explicit ServerThread(STEAM::LobbyConfig config = {}) : server(std::move(config)) {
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
    // Linked as the game links: a new link whenever an open finds the old one broken.
    peer->service = std::make_shared<STEAM::Service>(
        [address]() -> std::unique_ptr<STEAM::Transport> { return STEAM::TcpTransport::Connect(address); },
        name, true);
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

// Pumps until the condition holds; false after the time limit.
template <class F>
bool PumpUntil(std::vector<NetTest::MatchingPeer*> peers, F done,
               std::chrono::milliseconds limit = std::chrono::seconds(2)) {
    auto until = std::chrono::steady_clock::now() + limit;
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

// ---- Hostile clients ----

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace Wire = STEAM::Wire;

// A lobby client on a plain socket, for what the real client never does. `pump` runs while it
// waits, for a server driven on the test's own thread.
class RawClient {
public:
    // A small `receiveBuffer` makes a client that does not read fill up soon.
    explicit RawClient(std::uint16_t port, int receiveBuffer = 0, int sendBuffer = 0) {
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        if (sendBuffer > 0) setsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) m_closed = true;
        int one = 1;
        setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        fcntl(m_socket, F_SETFL, O_NONBLOCK);
    }
    ~RawClient() { close(m_socket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Sends all the bytes, waiting at most two seconds for room; false when that fails.
    bool Send(const std::vector<std::uint8_t>& bytes) {
        std::size_t done = 0;
        auto until = Clock::now() + 2s;
        while (done < bytes.size() && Clock::now() < until) {
            ssize_t sent = ::send(m_socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent > 0) {
                done += static_cast<std::size_t>(sent);
            } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                Wait(POLLOUT);
            } else {
                return false;
            }
        }
        return done == bytes.size();
    }
    // Reads what has arrived, without waiting; true while the connection is open.
    bool Read() {
        std::uint8_t buffer[16384];
        while (!m_closed) {
            ssize_t got = recv(m_socket, buffer, sizeof buffer, 0);
            if (got > 0) {
                m_in.Append(buffer, static_cast<std::size_t>(got));
            } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                break;
            } else if (got == 0 || errno != EINTR) {
                m_closed = true;
            }
        }
        std::vector<std::uint8_t> body;
        while (m_in.Next(body))
            m_frames.push_back(std::move(body));
        return !m_closed;
    }
    // The frames that arrived up to the first of the type, that one included; nothing when none came
    // within the time.
    std::optional<std::vector<std::vector<std::uint8_t>>> Until(std::uint8_t type,
                                                                std::chrono::milliseconds limit = 2s) {
        auto until = Clock::now() + limit;
        for (;;) {
            Read();
            for (std::size_t i = 0; i < m_frames.size(); ++i) {
                if (m_frames[i][0] != type) continue;
                std::vector<std::vector<std::uint8_t>> taken(m_frames.begin(), m_frames.begin() + i + 1);
                m_frames.erase(m_frames.begin(), m_frames.begin() + i + 1);
                return taken;
            }
            if (m_closed || Clock::now() >= until) return std::nullopt;
            Wait();
        }
    }
    // The first frame of the type; a reader positioned after its type byte.
    std::optional<std::vector<std::uint8_t>> Next(std::uint8_t type, std::chrono::milliseconds limit = 2s) {
        auto frames = Until(type, limit);
        if (!frames) return std::nullopt;
        return frames->back();
    }
    // True when the server has closed the connection within the time.
    bool ClosedWithin(std::chrono::milliseconds limit) {
        auto until = Clock::now() + limit;
        while (Read() && Clock::now() < until)
            Wait();
        return m_closed;
    }
    void Forget() { m_frames.clear(); }

    // Says hello; the account, or 0 when no welcome came.
    std::uint64_t Hello() {
        if (!Send(Wire::Writer(Wire::Hello).Text("raw").Finish())) return 0;
        auto welcome = Next(Wire::Welcome);
        return welcome ? Field<std::uint64_t>(*welcome, 0) : 0;
    }
    // Creates a lobby; its id, or 0.
    std::uint64_t Create(const std::string& password) {
        if (!Send(Wire::Writer(Wire::CreateLobby).U8(2).U16(8).Text(password).Finish())) return 0;
        auto created = Next(Wire::LobbyCreated);
        return created ? Field<std::uint64_t>(*created, 4) : 0;
    }
    static std::vector<std::uint8_t> JoinFrame(std::uint64_t lobby, const std::string& password) {
        return Wire::Writer(Wire::JoinLobby).U64(lobby).Text(password).Finish();
    }
    // Asks to join; the enter response, or 0 when none came.
    std::uint32_t Join(std::uint64_t lobby, const std::string& password) {
        if (!Send(JoinFrame(lobby, password))) return 0;
        auto answer = Next(Wire::LobbyEnter);
        return answer ? Field<std::uint32_t>(*answer, 8) : 0;
    }
    // A little-endian field of a frame body, `offset` bytes after its type byte.
    template <class T> static T Field(const std::vector<std::uint8_t>& body, std::size_t offset) {
        T value{};
        if (body.size() >= 1 + offset + sizeof(T)) std::memcpy(&value, body.data() + 1 + offset, sizeof(T));
        return value;
    }

    std::function<void()> pump;

private:
    void Wait(short events = POLLIN) {
        if (pump) pump();
        pollfd p{m_socket, events, 0};
        ::poll(&p, 1, pump ? 0 : 2);
    }
    int m_socket = -1;
    bool m_closed = false;
    Wire::FrameBuffer m_in;
    std::vector<std::vector<std::uint8_t>> m_frames;
};

TEST(LobbyServerTest, SlowConnectionsAreDroppedWhileARealClientJoins) {
    STEAM::LobbyConfig config;
    config.maxClients = 8;
    config.helloReserve = 3;
    config.helloDeadline = 400ms;
    config.idleLimit = 800ms;
    ServerThread server(config);
    // Ten connections for the five places of clients that have not said hello: half of them stay
    // silent, half send half a frame header.
    struct Stranger {
        std::unique_ptr<RawClient> client;
        Clock::time_point connected;
        std::optional<Clock::time_point> closed;
    };
    std::vector<Stranger> strangers;
    for (int i = 0; i < 10; ++i) {
        strangers.push_back({std::make_unique<RawClient>(server.server.GetPort()), Clock::now(), {}});
        if (i % 2) {
            ASSERT_TRUE(strangers.back().client->Send({5, 0}));
        }
    }
    auto watch = [&] {
        for (auto& s : strangers)
            if (!s.closed && !s.client->Read()) s.closed = Clock::now();
        return std::all_of(strangers.begin(), strangers.end(), [](auto& s) { return s.closed.has_value(); });
    };
    auto real = TcpPeer(server.Address(), "real");
    real->service->SetKeepAliveInterval(100ms);
    real->matching->Open(OpenCondition{});
    ASSERT_TRUE(PumpUntil({real.get()}, [&] { return watch(), real->opened || !real->errors.empty(); }));
    ASSERT_TRUE(real->opened);
    // Newcomers made room by dropping the oldest strangers at once: no more than five were ever
    // held, the real client among them until its hello.
    watch();
    EXPECT_GE(std::count_if(strangers.begin(), strangers.end(), [](auto& s) { return s.closed.has_value(); }),
              6);
    CreateRoomCondition condition;
    condition.gameMode = 5;
    condition.participantMax = 4;
    real->matching->CreateRoom(condition);
    ASSERT_TRUE(PumpUntil({real.get()}, [&] { return watch(), !real->Of(RoomEvent::JoinRoom).empty(); }));
    ASSERT_TRUE(PumpUntil({real.get()}, watch, 3s));
    for (auto& s : strangers)
        EXPECT_LE(*s.closed - s.connected, config.helloDeadline + 500ms);

    // A client that says hello and falls silent goes at the idle limit; the real client sitting in
    // its room keeps its link alive and stays.
    RawClient silent(server.server.GetPort());
    auto hello = Clock::now();
    ASSERT_NE(silent.Hello(), 0u);
    std::optional<Clock::time_point> gone;
    ASSERT_TRUE(PumpUntil(
        {real.get()},
        [&] {
            if (silent.Read()) return false;
            gone = Clock::now();
            return true;
        },
        3s));
    EXPECT_GE(*gone - hello, config.idleLimit);
    EXPECT_LE(*gone - hello, config.idleLimit + 500ms);
    PumpUntil(
        {real.get()}, [] { return false; }, 2 * config.idleLimit);
    EXPECT_TRUE(real->errors.empty());
    EXPECT_TRUE(real->matching->GetCurrentRoom());
    SearchRoomCondition search;
    search.gameMode = 5;
    real->matching->SearchRoom(&search, -1, 10);
    ASSERT_TRUE(PumpUntil({real.get()}, [&] { return !real->Of(RoomEvent::SearchRoom).empty(); }));
    EXPECT_EQ(real->Of(RoomEvent::SearchRoom)[0].rooms->GetCount(), 1);
}

TEST(LobbyServerTest, ALinkDroppedWhileUnreadIsMadeAgainAtTheNextOpen) {
    STEAM::LobbyConfig config;
    config.idleLimit = 300ms;
    ServerThread server(config);
    auto peer = TcpPeer(server.Address(), "later");
    peer->matching->Open(OpenCondition{});
    ASSERT_TRUE(PumpUntil({peer.get()}, [&] { return peer->opened; }));
    std::uint64_t first = peer->Id();
    // Online play ends without closing the link, and nothing reads it while the server drops it.
    std::this_thread::sleep_for(config.idleLimit + 400ms);
    peer->opened = false;
    peer->matching->Open(OpenCondition{});
    ASSERT_TRUE(PumpUntil({peer.get()}, [&] { return peer->opened || !peer->errors.empty(); }));
    EXPECT_TRUE(peer->errors.empty());
    EXPECT_NE(peer->Id(), first);
}

TEST(LobbyServerTest, WrongPasswordsAreSlowedThenTheConnectionDropped) {
    STEAM::LobbyConfig config;
    config.wrongPasswordDelay = 150ms;
    config.wrongPasswordsPerClient = 4;
    ServerThread server(config);
    auto owner = TcpPeer(server.Address(), "owner");
    owner->matching->Open(OpenCondition{});
    ASSERT_TRUE(PumpUntil({owner.get()}, [&] { return owner->opened; }));
    CreateRoomCondition condition;
    condition.gameMode = 6;
    condition.participantMax = 4;
    condition.hasPassword = 1;
    condition.password = std::string_view("sesame");
    owner->matching->CreateRoom(condition);
    ASSERT_TRUE(PumpUntil({owner.get()}, [&] { return !owner->Of(RoomEvent::JoinRoom).empty(); }));
    std::uint64_t lobby = owner->matching->GetCurrentRoom()->GetId();

    // Eight guesses at once: one is taken after each delay (150, 300, 600 ms), and the fourth wrong
    // one ends the connection.
    RawClient guesser(server.server.GetPort());
    ASSERT_NE(guesser.Hello(), 0u);
    std::vector<std::uint8_t> guesses;
    for (int i = 0; i < 8; ++i) {
        auto frame = RawClient::JoinFrame(lobby, "guess" + std::to_string(i));
        guesses.insert(guesses.end(), frame.begin(), frame.end());
    }
    auto start = Clock::now();
    ASSERT_TRUE(guesser.Send(guesses));
    std::vector<Clock::duration> answers;
    ASSERT_TRUE(PumpUntil(
        {owner.get()},
        [&] {
            bool open = guesser.Read();
            while (auto answer = guesser.Next(Wire::LobbyEnter, 0ms)) {
                EXPECT_EQ(RawClient::Field<std::uint32_t>(*answer, 8), STEAM::LobbyCore::kEnterWrongPassword);
                answers.push_back(Clock::now() - start);
            }
            return !open;
        },
        4s));
    auto closed = Clock::now() - start;
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_GE(answers[1], 150ms);
    EXPECT_GE(answers[2], 450ms);
    EXPECT_GE(closed, 1050ms);

    // A real player who mistypes once still gets in with the right password.
    auto player = TcpPeer(server.Address(), "player");
    player->matching->Open(OpenCondition{});
    ASSERT_TRUE(PumpUntil({owner.get(), player.get()}, [&] { return player->opened; }));
    SearchRoomCondition search;
    search.gameMode = 6;
    player->matching->SearchRoom(&search, -1, 10);
    ASSERT_TRUE(
        PumpUntil({owner.get(), player.get()}, [&] { return !player->Of(RoomEvent::SearchRoom).empty(); }));
    auto rooms = player->Of(RoomEvent::SearchRoom)[0].rooms;
    ASSERT_EQ(rooms->GetCount(), 1);
    player->matching->JoinRoom(rooms->GetItem(0), "sesamE");
    ASSERT_TRUE(
        PumpUntil({owner.get(), player.get()}, [&] { return !player->Of(RoomEvent::JoinRoom).empty(); }));
    EXPECT_EQ(player->Of(RoomEvent::JoinRoom)[0].result, RoomResult::PasswordUnmatch);
    player->matching->JoinRoom(rooms->GetItem(0), "sesame");
    ASSERT_TRUE(
        PumpUntil({owner.get(), player.get()}, [&] { return player->Of(RoomEvent::JoinRoom).size() == 2; }));
    EXPECT_EQ(player->Of(RoomEvent::JoinRoom)[1].result, RoomResult::Success);
    EXPECT_TRUE(player->errors.empty());
}

TEST(LobbyServerTest, ALobbyTakesNoPasswordForAWhileAfterTooManyWrongOnes) {
    STEAM::LobbyConfig config;
    config.wrongPasswordDelay = 1ms;
    config.wrongPasswordsPerLobby = 3;
    config.lobbyLockout = 500ms;
    ServerThread server(config);
    RawClient owner(server.server.GetPort()), otherOwner(server.server.GetPort());
    ASSERT_NE(owner.Hello(), 0u);
    ASSERT_NE(otherOwner.Hello(), 0u);
    std::uint64_t lobby = owner.Create("sesame");
    std::uint64_t other = otherOwner.Create("other");
    ASSERT_NE(lobby, 0u);
    ASSERT_NE(other, 0u);
    auto join = [&](std::uint64_t id, const std::string& password) {
        RawClient client(server.server.GetPort());
        return client.Hello() ? client.Join(id, password) : 0;
    };
    // Three guessers, each on a fresh connection with one guess, lock the lobby: then even the
    // right password is refused there, while other lobbies take theirs.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(join(lobby, "guess"), STEAM::LobbyCore::kEnterWrongPassword);
    auto locked = Clock::now();
    EXPECT_EQ(join(lobby, "sesame"), STEAM::LobbyCore::kEnterError);
    EXPECT_EQ(join(other, "other"), STEAM::LobbyCore::kEnterSuccess);
    std::this_thread::sleep_until(locked + config.lobbyLockout + 100ms);
    EXPECT_EQ(join(lobby, "sesame"), STEAM::LobbyCore::kEnterSuccess);
}

TEST(LobbyServerTest, FloodingClientsDoNotKeepAFreshOneFromItsWelcome) {
    ServerThread server;
    // Three clients send keep-alives as fast as their sockets take them (a large send buffer keeps
    // them ahead of the server), for at most six seconds.
    std::vector<std::unique_ptr<RawClient>> flooders;
    for (int i = 0; i < 3; ++i) {
        flooders.push_back(std::make_unique<RawClient>(server.server.GetPort(), 0, 4 << 20));
        ASSERT_NE(flooders.back()->Hello(), 0u);
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> floods;
    for (auto& flooder : flooders)
        floods.emplace_back([&stop, client = flooder.get()] {
            std::vector<std::uint8_t> batch;
            auto keepAlive = Wire::Writer(Wire::KeepAlive).Finish();
            for (int i = 0; i < 8192; ++i)
                batch.insert(batch.end(), keepAlive.begin(), keepAlive.end());
            auto until = Clock::now() + 6s;
            while (!stop && Clock::now() < until && client->Send(batch)) {
            }
        });
    std::this_thread::sleep_for(300ms);
    // A newcomer is welcomed and answered within two seconds each.
    RawClient fresh(server.server.GetPort());
    std::uint64_t account = fresh.Hello();
    bool answered = fresh.Send(Wire::Writer(Wire::RequestLobbyList).U32(10).U8(0).U8(0).Finish()) &&
                    fresh.Next(Wire::LobbyMatchList).has_value();
    stop = true;
    for (auto& flood : floods)
        flood.join();
    EXPECT_NE(account, 0u);
    EXPECT_TRUE(answered);
}

TEST(LobbyServerTest, ASearchOverAFullServerGetsAnAnswer) {
    ServerThread server;
    const std::uint16_t port = server.server.GetPort();
    // 62 lobbies, each owner trying to publish 64 values of 1 KiB.
    std::vector<std::unique_ptr<RawClient>> owners;
    const std::string value(1024, 'v');
    for (int i = 0; i < 62; ++i) {
        auto owner = std::make_unique<RawClient>(port);
        ASSERT_NE(owner->Hello(), 0u) << i;
        std::uint64_t lobby = owner->Create("");
        ASSERT_NE(lobby, 0u) << i;
        auto batch = Wire::Writer(Wire::SetLobbyData).U64(lobby).Text("GameMode").Text("3").Finish();
        for (int k = 0; k < 64; ++k) {
            auto frame = Wire::Writer(Wire::SetLobbyData)
                             .U64(lobby)
                             .Text("key" + std::to_string(k))
                             .Text(value)
                             .Finish();
            batch.insert(batch.end(), frame.begin(), frame.end());
        }
        // Joining its own lobby again is answered once the data requests before it were handled.
        auto join = RawClient::JoinFrame(lobby, "");
        batch.insert(batch.end(), join.begin(), join.end());
        ASSERT_TRUE(owner->Send(batch));
        owners.push_back(std::move(owner));
    }
    for (auto& owner : owners)
        ASSERT_TRUE(owner->Next(Wire::LobbyEnter));
    RawClient searcher(port);
    ASSERT_NE(searcher.Hello(), 0u);
    auto search = [&](std::uint32_t results) {
        return Wire::Writer(Wire::RequestLobbyList)
            .U32(results)
            .U8(1)
            .Text("GameMode")
            .Text("3")
            .U8(0)
            .U8(0)
            .Finish();
    };
    ASSERT_TRUE(searcher.Send(search(100)));
    auto answer = searcher.Until(Wire::LobbyMatchList);
    ASSERT_TRUE(answer) << "no answer";
    std::size_t bytes = 0;
    for (auto& frame : *answer) {
        bytes += 4 + frame.size();
        if (frame[0] == Wire::LobbySnapshot) {
            EXPECT_LE(frame.size(), Wire::kMaxLobbyData + 1024);
        }
    }
    EXPECT_LE(bytes, Wire::kMaxAnswer);
    auto& list = answer->back();
    auto count = RawClient::Field<std::uint16_t>(list, 0);
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 62);
    ASSERT_EQ(list.size(), 1 + 2 + 8u * count + 1);
    EXPECT_EQ(list.back(), Wire::kListCut);
    // A list that the searcher's own count ends is not cut.
    ASSERT_TRUE(searcher.Send(search(5)));
    answer = searcher.Until(Wire::LobbyMatchList);
    ASSERT_TRUE(answer);
    EXPECT_EQ(RawClient::Field<std::uint16_t>(answer->back(), 0), 5);
    EXPECT_EQ(answer->back().back(), 0);

    // The real client takes the cut list as an answer like any other.
    auto real = TcpPeer(server.Address(), "real");
    real->matching->Open(OpenCondition{});
    ASSERT_TRUE(PumpUntil({real.get()}, [&] { return real->opened; }));
    SearchRoomCondition condition;
    condition.gameMode = 3;
    real->matching->SearchRoom(&condition, -1, 100);
    ASSERT_TRUE(PumpUntil({real.get()}, [&] { return !real->Of(RoomEvent::SearchRoom).empty(); }));
    auto found = real->Of(RoomEvent::SearchRoom)[0];
    EXPECT_EQ(found.result, RoomResult::Success);
    EXPECT_EQ(found.rooms->GetCount(), count);
    EXPECT_TRUE(real->errors.empty());
}

// A lobby of an owner, a member that reads and `idle` members that never read once they are in; the
// owner keeps changing the description, which sends every member a snapshot of about 6 KiB. The
// server runs on this thread. Gives the most the server ever held queued, or nothing on a failure.
std::optional<std::size_t> PeakQueuedWithIdleMembers(const STEAM::LobbyConfig& config, int idle) {
    STEAM::LobbyServer server(config);
    std::string error;
    if (!server.Listen("127.0.0.1", 0, error)) return std::nullopt;
    auto join = [&](int receiveBuffer) {
        auto client = std::make_unique<RawClient>(server.GetPort(), receiveBuffer);
        client->pump = [&] { server.RunOnce(0); };
        return client;
    };
    auto owner = join(0);
    std::uint64_t lobby = owner->Hello() ? owner->Create("") : 0;
    if (lobby == 0) return std::nullopt;
    std::vector<std::unique_ptr<RawClient>> members;
    for (int i = 0; i <= idle; ++i) {
        members.push_back(join(i == 0 ? 0 : 4096));
        if (!members.back()->Hello() || members.back()->Join(lobby, "") != STEAM::LobbyCore::kEnterSuccess)
            return std::nullopt;
    }
    auto set = [&](const std::string& key, char fill) {
        return owner->Send(
            Wire::Writer(Wire::SetLobbyData).U64(lobby).Text(key).Text(std::string(1000, fill)).Finish());
    };
    for (int k = 0; k < 6; ++k)
        if (!set("key" + std::to_string(k), 'a')) return std::nullopt;
    std::size_t peak = 0;
    for (int i = 0; i < 4000 && server.ClientCount() > 2; ++i) {
        if (!set("key0", static_cast<char>('a' + i % 26))) return std::nullopt;
        server.RunOnce(0);
        peak = std::max(peak, server.QueuedBytes());
        owner->Read();
        owner->Forget();
        members[0]->Read();
        members[0]->Forget();
    }
    // Every member that does not read was dropped; the two that read are still there.
    EXPECT_EQ(server.ClientCount(), 2u);
    for (std::size_t i = 1; i < members.size(); ++i)
        EXPECT_TRUE(members[i]->ClosedWithin(1s)) << i;
    EXPECT_TRUE(owner->Read());
    EXPECT_TRUE(members[0]->Read());
    return peak;
}

TEST(LobbyServerTest, QueuesOfClientsThatDoNotReadAreBoundedEachAndTogether) {
    STEAM::LobbyConfig config;
    config.maxQueuedPerClient = 256 * 1024;
    config.maxQueuedTotal = 512 * 1024;
    // One member that does not read meets its own bound (the others' queues add a snapshot or two).
    auto one = PeakQueuedWithIdleMembers(config, 1);
    ASSERT_TRUE(one);
    EXPECT_LE(*one, config.maxQueuedPerClient + 32 * 1024);
    // Six of them meet the bound of all queues together, each still below its own.
    auto six = PeakQueuedWithIdleMembers(config, 6);
    ASSERT_TRUE(six);
    EXPECT_LE(*six, config.maxQueuedTotal);
    EXPECT_GT(*six, config.maxQueuedPerClient + 32 * 1024);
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

// The address that a lobby program started with port 0 prints on its first line, or "" when it
// printed none within 5 seconds.
std::string LobbyAddress(Child& lobby) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (lobby.text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        Drain(lobby);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto colon = lobby.text.rfind(':');
    if (colon == std::string::npos) return "";
    return "127.0.0.1:" + std::to_string(std::atoi(lobby.text.c_str() + colon + 1));
}

TEST(LobbyProcessTest, TwoClientProgramsPlayInLockStep) {
    const std::string dir = MASU_BUILD_DIR;
    Child lobby = Spawn({dir + "/masu-lobby", "--port", "0"});
    ASSERT_GT(lobby.pid, 0);
    const std::string address = LobbyAddress(lobby);
    ASSERT_NE(address, "") << lobby.text;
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

// A friends-only group between programs, each with its own Friends.ini: a stranger who finds the
// group is turned away, and a friend of the owner's joins and plays the game with the owner.
TEST(LobbyProcessTest, AFriendsOnlyGroupTakesAFriendAndRefusesAStranger) {
    const std::string dir = MASU_BUILD_DIR;
    TestSupport::TempDir folder;
    const auto lists = [&folder](const std::string& who, const std::string& text) {
        const std::string path = (folder.Path() / (who + ".ini")).string();
        std::ofstream(path) << text;
        return path;
    };
    const std::string alice = lists("Alice", "[Friends]\nBob\n");
    const std::string bob = lists("Bob", "[Friends]\nAlice\n");
    const std::string dave = lists("Dave", "[Friends]\nCarol\n");
    Child lobby = Spawn({dir + "/masu-lobby", "--port", "0"});
    ASSERT_GT(lobby.pid, 0);
    const std::string address = LobbyAddress(lobby);
    ASSERT_NE(address, "") << lobby.text;
    const auto peer = [&](const std::string& role, const std::string& name, const std::string& friends,
                          std::vector<std::string> more) {
        std::vector<std::string> args{dir + "/masu-netpeer", "--lobby", address, "--role", role,
                                      "--frames", "150", "--seed", "12345", "--timeout-ms", "20000",
                                      "--name", name, "--friends", friends};
        args.insert(args.end(), more.begin(), more.end());
        return Spawn(args);
    };
    Child owner = peer("owner", "Alice", alice, {"--friends-only", "1"});
    // The stranger finds the group and is turned away before the friend comes.
    Child stranger = peer("member", "Dave", dave, {"--expect-refused", "1"});
    const int strangerStatus = Wait(stranger, std::chrono::seconds(25));
    Child friendly = peer("member", "Bob", bob, {});
    const int friendStatus = Wait(friendly, std::chrono::seconds(25));
    const int ownerStatus = Wait(owner, std::chrono::seconds(25));
    kill(lobby.pid, SIGTERM);
    EXPECT_EQ(Wait(lobby, std::chrono::seconds(5)), 0);
    close(lobby.out);
    EXPECT_EQ(strangerStatus, 0) << stranger.text;
    EXPECT_EQ(stranger.text.rfind("refused ", 0), 0u) << stranger.text;
    EXPECT_EQ(friendStatus, 0) << friendly.text;
    EXPECT_EQ(ownerStatus, 0) << owner.text;
    ASSERT_EQ(owner.text.rfind("digest ", 0), 0u) << owner.text;
    EXPECT_EQ(owner.text, friendly.text) << "the owner and the friend played the same game";
    for (Child* child : {&owner, &stranger, &friendly})
        close(child->out);
}

} // namespace LobbyServerTestLocal
