// Whole online peers in one process: each has its own lobby client, matching object, facade, pad
// synchroniser, a small game (players, pads, random state) and a script stack, all pumped frame by
// frame in the order of the game's frame loop.
#pragma once

#include "net/GameLink.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NetTest {

struct FakePlayer {
    std::uint64_t netId = 0;
    int padSlot = -1;
    int com = 0;
    int autoControlled = 0;
    int departure = 0;
};

class FakeGame : public net::IGameLink {
public:
    std::vector<FakePlayer> players;
    net::RandomState random{};
    net::PadButtons pads[net::kPadSlots]{};
    std::int32_t styles[net::kPadSlots]{};
    std::int32_t layout[net::kPadSlots]{0, 1, 2, 3, 7, -1, -1, -1, -1};
    std::int32_t padKinds[net::kPadSlots]{};
    int inputMode = 0;
    bool inBoardGame = false;
    int currentPlayer = 0;
    int target = 0;
    std::vector<int> messages;         // text ids shown when abandoning
    std::vector<net::NextMode> leaves; // modes switched to
    int barrierDepth = 0;

    // A simple generator whose state is the 8 bytes the barrier carries.
    std::uint32_t Draw() {
        std::uint32_t word, count;
        std::memcpy(&word, random.data(), 4);
        std::memcpy(&count, random.data() + 4, 4);
        word = word * 1103515245u + 12345u;
        ++count;
        std::memcpy(random.data(), &word, 4);
        std::memcpy(random.data() + 4, &count, 4);
        return word >> 1;
    }

    int PlayerCount() const override { return static_cast<int>(players.size()); }
    std::uint64_t NetPlayerId(int p) const override { return players.at(p).netId; }
    int PadSlot(int p) const override { return players.at(p).padSlot; }
    int Com(int p) const override { return players.at(p).com; }
    void SetCom(int p, int com) override { players.at(p).com = com; }
    int AutoControlled(int p) const override { return players.at(p).autoControlled; }
    int CurrentPlayer() const override { return currentPlayer; }
    void SetCurrentPlayer(int p) override { currentPlayer = p; }
    void SetDepartureMark(int p, int mark) override { players.at(p).departure = mark; }
    int DepartureMark(int p) const override { return players.at(p).departure; }
    net::RandomState GetRandomState() const override { return random; }
    void SetRandomState(const net::RandomState& state) override { random = state; }
    net::PadButtons GetButtons(int slot) const override {
        return InRange(slot) ? pads[slot] : net::PadButtons{};
    }
    void SetButtons(int slot, const net::PadButtons& b) override {
        if (InRange(slot)) pads[slot] = b;
    }
    std::int32_t GetStyle(int slot) const override { return InRange(slot) ? styles[slot] : -1; }
    void SetStyle(int slot, std::int32_t style) override {
        if (InRange(slot)) styles[slot] = style;
    }
    std::int32_t GetButtonLayoutType(int slot) const override { return InRange(slot) ? layout[slot] : -1; }
    std::int32_t GetControllerType(int slot) const override { return InRange(slot) ? padKinds[slot] : -1; }
    void ResetPadRecord(int slot, std::int32_t kind) override {
        pads[slot] = {};
        padKinds[slot] = kind;
    }
    int InputMode() const override { return inputMode; }
    void SetInputMode(int mode) override { inputMode = mode; }
    int TargetPad() const override { return target; }
    void SetTarget(int pad, bool) override { target = pad; }
    bool InBoardGame() const override { return inBoardGame; }
    void SetBarrierActive(bool active) override { barrierDepth += active ? 1 : -1; }
    std::shared_ptr<net::Coroutine> ShowAbandonMessage(int textId) override {
        messages.push_back(textId);
        return nullptr;
    }
    void LeaveGame(net::NextMode next) override { leaves.push_back(next); }

private:
    static bool InRange(int slot) { return slot >= 0 && slot < net::kPadSlots; }
};

struct OnlinePeer {
    std::shared_ptr<net::STEAM::Service> service;
    std::unique_ptr<net::STEAM::Matching> matching;
    FakeGame game;
    std::unique_ptr<net::QXMatching> qx;
    std::unique_ptr<net::SyncGamepad> pad;
    std::shared_ptr<net::CoroutineStack> script = std::make_shared<net::CoroutineStack>();
    bool checkMembers = false;

    std::uint64_t Id() const { return service->GetSteamID(); }
    // One frame of the game loop.
    void Frame() {
        qx->FrameUpdate();
        pad->FrameStep();
        if (checkMembers && qx->IsInGroup()) qx->CheckMemberDepartures();
        script->Run();
    }
    // Runs a step function as a script coroutine (true while running).
    void Run(std::function<bool()> step) { script->Start(net::MakeCoroutine(std::move(step))); }
};

class OnlineGroup {
public:
    explicit OnlineGroup(int count);
    OnlinePeer& operator[](std::size_t i) { return *m_peers[i]; }
    std::size_t Size() const { return m_peers.size(); }
    void Frames(int count = 1) {
        for (int f = 0; f < count; ++f)
            for (auto& peer : m_peers)
                peer->Frame();
    }
    // Frames until every script stack is empty; false when that takes more than `limit` frames.
    bool Settle(int limit = 200) {
        for (int f = 0; f < limit; ++f) {
            bool busy = false;
            for (auto& peer : m_peers)
                busy |= !peer->script->Empty();
            if (!busy) return true;
            Frames();
        }
        return false;
    }
    // Gives every member one human player on its keyboard slot (4); the others see them in 6, 7, 8.
    void SeatPlayers();
    net::STEAM::LocalHub hub;

private:
    std::vector<std::unique_ptr<OnlinePeer>> m_peers;
};

} // namespace NetTest
