// masu-netpeer: a small online client for tests and trials. Two of them, one "owner" and one
// "member", find each other through masu-lobby, form a group, meet at a barrier and then take
// turns: each one's player acts for a number of input frames through the lock-step pad sync while
// the other replays. At the end each prints a digest of every pad word it consumed and of its
// random state; equal digests mean both ran the same game.
//
// The owner may open a friends-only group (--friends-only 1), each client under a name of its own
// (--name, the role by default) with the lists of a Friends.ini file (--friends). A member that
// expects to be refused (--expect-refused 1) prints "refused" and the enter result when the group
// turns it away, and fails when it gets in.
//
//   masu-netpeer --lobby HOST:PORT --role owner|member [--frames N] [--seed S] [--timeout-ms T]
//                [--name NAME] [--friends FILE] [--friends-only 0|1] [--expect-refused 0|1]
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "net/steam/Matching.h"
#include "net/steam/TcpTransport.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Player {
    std::uint64_t id = 0;
    int slot = -1;
};

class PeerGame : public net::IGameLink {
public:
    Player players[2];
    net::RandomState random{};
    net::PadButtons pads[net::kPadSlots]{};
    std::int32_t styles[net::kPadSlots]{};
    std::int32_t kinds[net::kPadSlots]{};
    bool left = false;
    int reason = -1;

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
    int PlayerCount() const override { return players[0].id ? 2 : 0; }
    std::uint64_t NetPlayerId(int p) const override { return players[p].id; }
    int PadSlot(int p) const override { return players[p].slot; }
    net::RandomState GetRandomState() const override { return random; }
    void SetRandomState(const net::RandomState& state) override { random = state; }
    net::PadButtons GetButtons(int slot) const override { return Ok(slot) ? pads[slot] : net::PadButtons{}; }
    void SetButtons(int slot, const net::PadButtons& b) override {
        if (Ok(slot)) pads[slot] = b;
    }
    std::int32_t GetStyle(int slot) const override { return Ok(slot) ? styles[slot] : -1; }
    void SetStyle(int slot, std::int32_t style) override {
        if (Ok(slot)) styles[slot] = style;
    }
    std::int32_t GetButtonLayoutType(int slot) const override { return slot == 4 ? 7 : -1; }
    std::int32_t GetControllerType(int slot) const override { return Ok(slot) ? kinds[slot] : -1; }
    void ResetPadRecord(int slot, std::int32_t kind) override {
        if (!Ok(slot)) return;
        pads[slot] = {};
        kinds[slot] = kind;
    }
    void LeaveGame(net::NextMode) override { left = true; }

private:
    static bool Ok(int slot) { return slot >= 0 && slot < net::kPadSlots; }
};

std::uint32_t InputWord(std::uint32_t seed, int round, int frame) {
    std::uint32_t x = seed * 2654435761u ^ static_cast<std::uint32_t>(round * 7919 + frame * 104729);
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // Mostly quiet, now and then a direction.
    return (x % 5 == 0) ? (1u << (x % 4)) : 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string lobby = "127.0.0.1:27600", role, name, friends;
    bool friendsOnly = false, expectRefused = false;
    int frames = 120;
    std::uint32_t seed = 1;
    long timeoutMs = 30000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--lobby")
            lobby = value;
        else if (key == "--role")
            role = value;
        else if (key == "--frames")
            frames = std::atoi(value.c_str());
        else if (key == "--seed")
            seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == "--timeout-ms")
            timeoutMs = std::atol(value.c_str());
        else if (key == "--name")
            name = value;
        else if (key == "--friends")
            friends = value;
        else if (key == "--friends-only")
            friendsOnly = value == "1";
        else if (key == "--expect-refused")
            expectRefused = value == "1";
    }
    if ((role != "owner" && role != "member") || frames < 1 || frames > 100000) {
        std::fprintf(stderr,
                     "usage: masu-netpeer --lobby HOST:PORT --role owner|member [--frames N] [--seed S]\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    bool owner = role == "owner";
    auto service = std::make_shared<net::STEAM::Service>(net::STEAM::TcpTransport::Connect(lobby),
                                                         name.empty() ? role : name);
    net::STEAM::Matching matching(service);
    if (!friends.empty()) matching.SetFriendListFile([friends] { return friends; });
    bool refused = false;
    int enterResult = 0;
    PeerGame game;
    net::QXMatching qx(matching, game);
    net::SyncGamepad pad(qx);
    auto script = std::make_shared<net::CoroutineStack>();
    qx.SetCurrentMain(script);

    int line = 0, round = 0, inputFrame = 0, waitFrames = 0;
    bool failed = false;
    std::uint64_t digest = 1469598103934665603ull;
    auto fold = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            digest ^= (value >> (8 * i)) & 0xFF;
            digest *= 1099511628211ull;
        }
    };
    std::weak_ptr<net::IBehaviour> self = script;
    script->Start(net::MakeCoroutine([&]() -> bool {
        auto b = self.lock();
        if (qx.CheckConnectionLost()) {
            failed = true;
            return false;
        }
        switch (line) {
        case 0:
            line = 1;
            // The friend lists take part in the game's own kind of matching.
            if (qx.Open(b, friends.empty() ? net::QXMatching::Type::Type1 : net::QXMatching::Type::Type0))
                return true;
            [[fallthrough]];
        case 1:
            if (!qx.IsOpened()) {
                failed = true;
                return false;
            }
            line = 2;
            if (owner) {
                net::CreateRoomCondition condition;
                condition.gameMode = 0x4d;
                // A friends-only group keeps a place free, so that a stranger is turned away for
                // not being a friend rather than for a full group.
                condition.participantMax = friendsOnly ? 3 : 2;
                condition.binData.assign(104, 0);
                if (friendsOnly) condition.binData[84] = 1;
                if (qx.CreateGroup(b, condition)) return true;
            } else {
                net::SearchRoomCondition search;
                search.gameMode = 0x4d;
                if (qx.SearchGroup(b, &search)) return true;
            }
            [[fallthrough]];
        case 2:
            if (!owner && !qx.IsInGroup()) {
                auto rooms = qx.GetFoundGroups();
                if (!rooms || rooms->GetCount() == 0) {
                    // Not there yet: look again a little later.
                    if (++waitFrames % 20 == 0) line = 1;
                    return true;
                }
                line = 3;
                if (qx.EnterGroup(b, rooms->GetItem(0), "")) return true;
            }
            line = 3;
            [[fallthrough]];
        case 3:
            if (!owner && expectRefused) {
                enterResult = qx.GetEnterResult();
                refused = !qx.IsInGroup() && enterResult != 0;
                if (!refused)
                    std::fprintf(stderr, "masu-netpeer: the group took in a member it was to refuse\n");
                failed = !refused;
                return false;
            }
            if (!qx.IsInGroup() || (!owner && qx.GetEnterResult() != 0)) {
                failed = true;
                return false;
            }
            if (qx.GetMemberCount() < 2) return true;
            {
                auto members = qx.GetCurrentRoom()->GetMembers();
                for (auto& member : members) {
                    int index = member->IsOwner() ? 0 : 1;
                    game.players[index].id = member->GetAccountId();
                    game.players[index].slot = member->IsSelf() ? 4 : 6;
                }
                // Different states at first: the barrier hands the owner's to both.
                std::uint32_t start = owner ? seed : seed ^ 0xFFFFu;
                std::memcpy(game.random.data(), &start, 4);
            }
            line = 4;
            if (net::SyncWait(b, qx)) return true;
            [[fallthrough]];
        case 4:
        start_round:
            inputFrame = 0;
            line = 5;
            if (pad.Start(b, round, false)) return true;
            [[fallthrough]];
        case 5: {
            if (pad.SyncInput()) return true;
            net::PadButtons buttons = game.GetButtons(game.PadSlot(round));
            if (!buttons.Empty()) {
                fold(buttons.hold);
                if (buttons.hold & 0x1) fold(game.Draw());
            }
            if (!(buttons.trigger & 0x10)) return true;
            line = 6;
            if (pad.Stop(b)) return true;
            [[fallthrough]];
        }
        case 6:
            if (++round < 2) goto start_round;
            line = 7;
            if (net::SyncWait(b, qx)) return true;
            [[fallthrough]];
        case 7:
            line = 8;
            if (qx.LeaveGroupAll(b)) return true;
            [[fallthrough]];
        default:
            return false;
        }
    }));

    auto started = std::chrono::steady_clock::now();
    while (!script->Empty() && !game.left) {
        if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(timeoutMs)) {
            std::fprintf(stderr, "masu-netpeer: timed out at step %d\n", line);
            return 1;
        }
        qx.FrameUpdate();
        // The acting player's machine reads its keyboard.
        if (line == 5 && game.players[round].slot == 4 && pad.IsSyncActive()) {
            std::uint32_t word = inputFrame + 1 >= frames ? 0x10u : InputWord(seed, round, inputFrame);
            game.pads[4] = {word, word, 0, word};
            ++inputFrame;
        } else {
            game.pads[4] = {};
        }
        pad.FrameStep();
        script->Run();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (failed || game.left) {
        std::fprintf(stderr, "masu-netpeer: the online game was abandoned at step %d\n", line);
        return 1;
    }
    if (refused) {
        std::printf("refused %d\n", enterResult);
        std::fflush(stdout);
        return 0;
    }
    std::uint32_t word;
    std::memcpy(&word, game.random.data(), 4);
    fold(word);
    std::printf("digest %016llx\n", static_cast<unsigned long long>(digest));
    std::fflush(stdout);
    return 0;
}
