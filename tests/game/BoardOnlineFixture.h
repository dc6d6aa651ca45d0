// The board mode online: the process-wide matching layer of the running game in an in-process lobby,
// beside a peer of the online tests' harness.
#pragma once

#include "game/BoardModeFixture.h"
#include "net/OnlinePeers.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"

#include <functional>
#include <memory>

namespace BoardTest {

// The running game's matching layer and one peer in a group that the game's side has created (or,
// with gameOwnsRoom false, that the peer has created and the game has entered).
class OnlineBoard {
public:
    explicit OnlineBoard(bool gameOwnsRoom = true) {
        // An online test that failed before may have left a synchroniser running in the game's
        // process-wide pad layer; the return to the title drops it, and so does a new board.
        net::SyncGamepadInstance().ResetState();
        hub.Adopt(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
        peer.service = std::shared_ptr<net::STEAM::Service>(hub.Connect("peer"));
        peer.matching = std::make_unique<net::STEAM::Matching>(peer.service);
        peer.qx = std::make_unique<net::QXMatching>(*peer.matching, peer.game);
        peer.pad = std::make_unique<net::SyncGamepad>(*peer.qx);
        peer.qx->SetCurrentMain(peer.script);
        Pump();
        net::QXMatching& game = net::QXMatchingInstance();
        game.Open(script, net::QXMatching::Type::Type1);
        peer.qx->Open(peer.script, net::QXMatching::Type::Type1);
        Settle();
        net::CreateRoomCondition condition;
        condition.gameMode = 1;
        condition.participantMax = 4;
        condition.binData.assign(104, 0);
        if (gameOwnsRoom) {
            game.CreateGroup(script, condition);
            Settle();
            peer.qx->SearchGroup(peer.script, nullptr);
            Settle();
            auto rooms = peer.qx->GetFoundGroups();
            if (rooms && rooms->GetCount() == 1) peer.qx->EnterGroup(peer.script, rooms->GetItem(0), "");
        } else {
            peer.qx->CreateGroup(peer.script, condition);
            Settle();
            game.SearchGroup(script, nullptr);
            Settle();
            auto rooms = game.GetFoundGroups();
            if (rooms && rooms->GetCount() == 1) game.EnterGroup(script, rooms->GetItem(0), "");
        }
        Settle();
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
    }
    ~OnlineBoard() {
        GameHarness::beforeFrame = nullptr;
        net::QXMatching& game = net::QXMatchingInstance();
        script->Clear();
        if (game.IsInGroup()) game.LeaveGroup(script);
        Settle();
        game.Close(script);
        Settle();
    }

    bool Grouped() const { return net::QXMatchingInstance().IsInGroup() && peer.qx->IsInGroup(); }
    std::uint64_t SelfId() const { return net::QXMatchingInstance().GetSelfMember()->GetAccountId(); }
    // Every frame of the game also runs the game side's own script and a frame of the peer; the
    // extra step runs first (a test's pad input).
    void Pump(std::function<void()> extra = nullptr) {
        GameHarness::beforeFrame = [this, extra] {
            if (extra) extra();
            script->Run();
            peer.Frame();
        };
    }
    void Settle(int limit = 200) {
        for (int i = 0; i < limit && (!script->Empty() || !peer.script->Empty()); ++i)
            GameHarness::Frame();
    }
    // Two players, one on each machine; the game's on the keyboard.
    TestSupport::BoardRecord Record() const {
        TestSupport::BoardRecord record;
        record.Human(4).Human(6).Online(1);
        record.Player(0).netPlayerId = SelfId();
        record.Player(1).netPlayerId = peer.Id();
        return record;
    }

    net::STEAM::LocalHub hub;
    NetTest::OnlinePeer peer;
    std::shared_ptr<net::CoroutineStack> script = std::make_shared<net::CoroutineStack>();
};

} // namespace BoardTest
