// The round trip of one lock-step pad batch (192 bytes with its header) between two members of a
// group, through masu-lobby on loopback, and through the in-process hub for comparison.
#include "net/SyncGamepad.h"
#include "net/steam/LobbyServer.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"
#include "net/steam/TcpTransport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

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

template <class F> bool Pump(Member& a, Member& b, F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        a.matching->Update();
        b.matching->Update();
        if (std::chrono::steady_clock::now() > until) return false;
    }
    return true;
}

bool FormGroup(Member& a, Member& b) {
    a.matching->Open({});
    b.matching->Open({});
    if (!Pump(a, b, [&] { return a.opened && b.opened; })) return false;
    net::CreateRoomCondition condition;
    condition.gameMode = 9;
    a.matching->CreateRoom(condition);
    if (!Pump(a, b, [&] { return a.joined; })) return false;
    net::SearchRoomCondition search;
    search.gameMode = 9;
    b.matching->SearchRoom(&search, -1, 10);
    if (!Pump(a, b, [&] { return b.rooms != nullptr; }) || b.rooms->GetCount() == 0) return false;
    b.matching->JoinRoom(b.rooms->GetItem(0), "");
    return Pump(a, b, [&] { return b.joined; });
}

void RoundTrips(benchmark::State& state, Member& a, Member& b) {
    std::uint8_t batch[8 + sizeof(net::SyncGamepad::SyncBase::SendData)] = {2};
    for (auto _ : state) {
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
    if (!server.Listen("127.0.0.1", 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> stop{false};
    std::thread thread([&] { server.Run(stop, 1); });
    std::string address = "127.0.0.1:" + std::to_string(server.GetPort());
    {
        Member a(std::make_shared<net::STEAM::Service>(net::STEAM::TcpTransport::Connect(address), "a"));
        Member b(std::make_shared<net::STEAM::Service>(net::STEAM::TcpTransport::Connect(address), "b"));
        if (FormGroup(a, b))
            RoundTrips(state, a, b);
        else
            state.SkipWithError("no group formed");
    }
    stop = true;
    thread.join();
}
BENCHMARK(BM_LockstepBatchRoundTripLobby)->UseRealTime()->Unit(benchmark::kMicrosecond);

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

} // namespace
