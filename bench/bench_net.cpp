// The round trip of one lock-step pad batch (192 bytes with its header) between two members of a
// group, through masu-lobby on loopback, and through the in-process hub for comparison; and how
// many requests masu-lobby answers per second when many clients ask at once.
#include "net/SyncGamepad.h"
#include "net/steam/LobbyServer.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"
#include "net/steam/TcpTransport.h"
#include "net/steam/Wire.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// One peer of the two-member group, with flags and counts that its handlers fill in. The handlers
// capture `this`, so a Member must stay at the address where it was built and must not be moved.
struct Member {
    std::shared_ptr<net::STEAM::Service> service;
    std::unique_ptr<net::STEAM::Matching> matching;
    int received = 0;
    bool opened = false;
    bool joined = false;
    std::shared_ptr<net::IRoomInfoList> rooms;

    explicit Member(std::shared_ptr<net::STEAM::Service> s)
        : service(std::move(s)), matching(std::make_unique<net::STEAM::Matching>(service)) {
        matching->SetOpenHandler([this] { opened = true; });
        // Runs for every room event and keeps only what the waits below test for. A failed join
        // leaves `joined` false, so the wait for it ends at Pump's time limit.
        matching->SetRoomEventHandler([this](net::RoomEvent event, std::uint64_t, std::uint64_t,
                                             std::uint64_t, std::shared_ptr<net::AccountIdList>,
                                             std::shared_ptr<net::IRoomInfoList> list, std::shared_ptr<void>,
                                             std::uint32_t, net::RoomResult result) {
            if (event == net::RoomEvent::Receive) ++received;
            if (event == net::RoomEvent::JoinRoom && result == net::RoomResult::Success) joined = true;
            if (event == net::RoomEvent::SearchRoom) rooms = list;
        });
    }
};

// Updates both members in turn on the calling thread until `done` holds; false after five seconds.
// `done` is tested first, so a condition that already holds costs no update. Both are updated
// because a step of one may wait on the other. The loop spins without sleeping, so no sleep
// interval shows up in the measured round trip.
template <class F> bool Pump(Member& a, Member& b, F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        a.matching->Update();
        b.matching->Update();
        if (std::chrono::steady_clock::now() > until) return false;
    }
    return true;
}

// Brings both members into one room in four steps: open both, create as a, search as b, join as b.
// Each step waits for its event before the next starts, since the search needs a's room to exist
// and the join needs an entry of the search result.
bool FormGroup(Member& a, Member& b) {
    a.matching->Open({});
    b.matching->Open({});
    if (!Pump(a, b, [&] { return a.opened && b.opened; })) return false;
    net::CreateRoomCondition condition;
    // The search below asks for the same 9, so that it matches this room.
    condition.gameMode = 9;
    a.matching->CreateRoom(condition);
    // The creator also learns of its own room through a successful JoinRoom event.
    if (!Pump(a, b, [&] { return a.joined; })) return false;
    net::SearchRoomCondition search;
    search.gameMode = 9;
    b.matching->SearchRoom(&search, -1, 10);
    // A null list means that no answer came yet, while an empty one is an answer without rooms.
    // The count is tested after the wait, so `rooms` is not null there.
    if (!Pump(a, b, [&] { return b.rooms != nullptr; }) || b.rooms->GetCount() == 0) return false;
    b.matching->JoinRoom(b.rooms->GetItem(0), "");
    return Pump(a, b, [&] { return b.joined; });
}

// One iteration is two one-way trips, a to b and then b to a. The second batch leaves only after
// the first wait has ended, so the two never overlap. Expects members already grouped by
// FormGroup.
void RoundTrips(benchmark::State& state, Member& a, Member& b) {
    // The initialiser sets the first byte to 2 and the rest to zero. With the 8 header bytes, a
    // total of 192 leaves 184 for SendData.
    std::uint8_t batch[8 + sizeof(net::SyncGamepad::SyncBase::SendData)] = {2};
    for (auto _ : state) {
        // `received` grows over the whole run, so each wait compares with the count taken just
        // before its send: from 5 it waits for 6.
        int before = b.received;
        a.matching->Othercast(batch, sizeof batch, true);
        Pump(a, b, [&] { return b.received > before; });
        before = a.received;
        b.matching->Othercast(batch, sizeof batch, true);
        Pump(a, b, [&] { return a.received > before; });
    }
}

void BM_LockstepBatchRoundTripLobby(benchmark::State& state) {
    net::STEAM::LobbyServer server;
    std::string error;
    // Port 0 lets the system pick a free port, which GetPort then gives for the address. Listening
    // comes before the thread starts, so the early return leaves no thread to join.
    if (!server.Listen("127.0.0.1", 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> stop{false};
    std::thread thread([&] { server.Run(stop, 1); });
    std::string address = "127.0.0.1:" + std::to_string(server.GetPort());
    {
        // The inner block destroys both members while the server thread is still running; only
        // then is it told to stop.
        Member a(std::make_shared<net::STEAM::Service>(net::STEAM::TcpTransport::Connect(address), "a"));
        Member b(std::make_shared<net::STEAM::Service>(net::STEAM::TcpTransport::Connect(address), "b"));
        if (FormGroup(a, b))
            RoundTrips(state, a, b);
        else
            state.SkipWithError("no group formed");
    }
    // `stop` must be set before the join, or Run would have no signal to return. The join must
    // come before the end of the function, since destroying a joinable std::thread ends the
    // process.
    stop = true;
    thread.join();
}
// Real time is used because the server's share of the work happens on another thread, which the
// CPU time of this one would leave out.
BENCHMARK(BM_LockstepBatchRoundTripLobby)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same exchange without sockets or a server thread started here. The hub is declared first, so
// it is destroyed after both members that are connected to it.
void BM_LockstepBatchRoundTripInProcess(benchmark::State& state) {
    net::STEAM::LocalHub hub;
    Member a(std::shared_ptr<net::STEAM::Service>(hub.Connect("a")));
    Member b(std::shared_ptr<net::STEAM::Service>(hub.Connect("b")));
    if (!FormGroup(a, b)) {
        state.SkipWithError("no group formed");
        return;
    }
    RoundTrips(state, a, b);
}
BENCHMARK(BM_LockstepBatchRoundTripInProcess)->Unit(benchmark::kMicrosecond);

// ---- Requests per second of masu-lobby with many clients ----

// A lobby client on a plain socket: sends whole frames and counts the answers of one kind.
class RawClient {
public:
    // Connects while the socket still blocks, so the outcome is known when the constructor
    // returns. On failure m_socket is -1, which callers test through Socket().
    explicit RawClient(std::uint16_t port) {
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(m_socket);
            m_socket = -1;
            return;
        }
        int one = 1;
        // Without this option the system may hold back a small frame while earlier data is
        // unacknowledged, and that delay would be measured too.
        setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Set only after connecting. Read depends on it: it drains the socket until recv reports
        // that nothing is left, where a blocking socket would hang.
        fcntl(m_socket, F_SETFL, O_NONBLOCK);
    }
    ~RawClient() {
        if (m_socket >= 0) close(m_socket);
    }
    // A copy would close the same descriptor a second time.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    int Socket() const { return m_socket; }
    // Sends the whole frame even when the system takes it in pieces: if 100 of 160 bytes go out,
    // the next call starts at offset 100. False without a socket or on an error other than a full
    // send buffer.
    bool Send(const std::vector<std::uint8_t>& frame) {
        std::size_t done = 0;
        while (m_socket >= 0 && done < frame.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error result instead of a
            // SIGPIPE that would end the process.
            ssize_t sent = ::send(m_socket, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
            if (sent > 0) {
                done += static_cast<std::size_t>(sent);
            } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // The send buffer is full: wait until the socket is writable, at most 100 ms at a
                // time, then try again.
                pollfd p{m_socket, POLLOUT, 0};
                ::poll(&p, 1, 100);
            } else {
                return false;
            }
        }
        return m_socket >= 0;
    }
    // Reads what arrived; false when the server closed the connection.
    bool Read() {
        std::uint8_t buffer[16384];
        for (;;) {
            ssize_t got = recv(m_socket, buffer, sizeof buffer, 0);
            if (got > 0) {
                m_in.Append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            // Running out of data is the normal way out of the loop. Zero bytes, meaning that the
            // other side closed, and other errors return false before the frames are counted.
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            return false;
        }
        std::vector<std::uint8_t> body;
        // One read can bring several frames or part of one. The buffer is a member, so a frame's
        // beginning stays there for a later Read.
        while (m_in.Next(body)) {
            // The first byte is the kind of event; as an index it runs from 0 to 255 and so fits
            // the 256 counters.
            ++m_counts[body[0]];
            if (body[0] == net::STEAM::Wire::LobbyCreated) {
                net::STEAM::Wire::Reader in(body.data() + 1, body.size() - 1);
                // Read only to step over the 32-bit field that stands before the lobby id.
                in.U32();
                m_lobby = in.U64();
            }
        }
        return !m_in.Broken();
    }
    int Count(std::uint8_t event) const { return m_counts[event]; }
    // The lobby this client created last.
    std::uint64_t Lobby() const { return m_lobby; }

private:
    int m_socket = -1;
    net::STEAM::Wire::FrameBuffer m_in;
    int m_counts[256] = {};
    std::uint64_t m_lobby = 0;
};

// Reads every client until `done` holds; false after five seconds or when a client was dropped.
template <class F> bool ReadUntil(std::vector<std::unique_ptr<RawClient>>& clients, F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<pollfd> fds;
    // fds[i] belongs to clients[i]; the loop below relies on the two sharing one order.
    for (auto& client : clients)
        fds.push_back({client->Socket(), POLLIN, 0});
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        // The 100 ms limit brings control back to the deadline test even when no client receives
        // anything.
        if (::poll(fds.data(), fds.size(), 100) < 0) return false;
        // Any set bit counts, not just POLLIN: poll also reports errors and hang-ups, and Read
        // then finds the closed connection.
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (fds[i].revents && !clients[i]->Read()) return false;
    }
    return true;
}

// Every client asks for the lobby list (a game-mode filter over eight published lobbies) and each
// round waits for all the answers; items are answered requests.
void BM_LobbyServerSearchRequests(benchmark::State& state) {
    using namespace net::STEAM::Wire;
    // The first argument is the number of clients, the second the number of searches each sends
    // per round: {48, 8} makes 384 requests a round.
    const auto clientCount = static_cast<std::size_t>(state.range(0));
    const int inFlight = static_cast<int>(state.range(1));
    net::STEAM::LobbyServer server;
    std::string error;
    if (!server.Listen("127.0.0.1", 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> stop{false};
    std::thread thread([&] { server.Run(stop, 1); });
    {
        std::vector<std::unique_ptr<RawClient>> clients;
        bool ready = true;
        for (std::size_t i = 0; i < clientCount && ready; ++i) {
            clients.push_back(std::make_unique<RawClient>(server.GetPort()));
            ready = clients.back()->Socket() >= 0 &&
                    clients.back()->Send(Writer(Hello).Text("c" + std::to_string(i)).Finish());
        }
        // `ready &&` skips the wait once a step has failed, so a failure does not cost another
        // five seconds.
        ready = ready && ReadUntil(clients, [&] {
                    for (auto& client : clients)
                        if (client->Count(Welcome) == 0) return false;
                    return true;
                });
        // Eight lobbies with a description of the size the game publishes.
        for (std::size_t i = 0; i < 8 && i < clients.size() && ready; ++i)
            ready = clients[i]->Send(Writer(CreateLobby).U8(2).U16(4).Text("").Finish());
        ready = ready && ReadUntil(clients, [&] {
                    for (std::size_t i = 0; i < 8 && i < clients.size(); ++i)
                        if (clients[i]->Count(LobbyCreated) == 0) return false;
                    return true;
                });
        if (!ready) {
            state.SkipWithError("the clients did not get in");
        } else {
            for (std::size_t i = 0; i < 8 && i < clients.size(); ++i) {
                std::uint64_t lobby = clients[i]->Lobby();
                clients[i]->Send(Writer(SetLobbyData).U64(lobby).Text("GameMode").Text("9").Finish());
                clients[i]->Send(
                    Writer(SetLobbyData).U64(lobby).Text("BinData").Text(std::string(140, 'A')).Finish());
            }
            // Built once outside the measured loop, since every client sends the same bytes.
            const auto search =
                Writer(RequestLobbyList).U32(50).U8(1).Text("GameMode").Text("9").U8(0).U8(0).Finish();
            // The clients' counts are never reset, so the target grows with the round: with 8 in
            // flight, round 3 waits for 24 answers per client.
            int round = 0;
            for (auto _ : state) {
                ++round;
                // All clients send their searches before any answer is read, so the requests of a
                // round pile up at the server.
                for (auto& client : clients)
                    for (int k = 0; k < inFlight; ++k)
                        client->Send(search);
                bool answered = ReadUntil(clients, [&] {
                    for (auto& client : clients)
                        if (client->Count(LobbyMatchList) < round * inFlight) return false;
                    return true;
                });
                if (!answered) {
                    state.SkipWithError("a search went unanswered");
                    break;
                }
            }
            state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                                    static_cast<std::int64_t>(clientCount) * inFlight);
        }
    }
    // The clients are closed by now; the thread has to end before `server` and `stop`, which it
    // uses by reference, go away.
    stop = true;
    thread.join();
}
BENCHMARK(BM_LobbyServerSearchRequests)
    ->Args({8, 1})
    ->Args({48, 1})
    ->Args({48, 8})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
