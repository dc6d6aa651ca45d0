// Edge cases of the facade's group operations and of the pad synchroniser's nesting.
#include "OnlinePeers.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

using namespace net;
using namespace NetTest;

namespace FacadeEdgeTestLocal {

// A lone facade over its own lobby client, for the group operations.
struct Lone {
    explicit Lone(STEAM::LocalHub& hub, QXMatching::Type type = QXMatching::Type::Type1)
        : service(hub.Connect("lone")), matching(service), qx(matching, game) {
        qx.Open(script, type);
        Frames(3);
    }
    // The facade is updated before the script runs, so a waiting script step sees the state of the
    // same frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            qx.FrameUpdate();
            script->Run();
        }
    }
    // Members are built in this order: matching needs service, and qx needs matching and game. The
    // script comes last but still exists before the constructor body hands it to Open.
    std::shared_ptr<STEAM::Service> service;
    STEAM::Matching matching;
    FakeGame game;
    QXMatching qx;
    std::shared_ptr<CoroutineStack> script = std::make_shared<CoroutineStack>();
};

TEST(FacadeEdgeTest, FriendsOnlyGroupNeedsTheOwnerAsFriend) {
    STEAM::LocalHub hub;
    Lone owner(hub), stranger(hub, QXMatching::Type::Type0), friendly(hub, QXMatching::Type::Type0);
    CreateRoomCondition condition;
    condition.gameMode = 1;
    condition.participantMax = 4;
    // The bytes must exist before one is set; indexing the vector while it is empty would be out
    // of range.
    condition.binData.assign(104, 0);
    condition.binData[84] = 1; // friends only
    owner.qx.CreateGroup(owner.script, condition);
    owner.Frames(3);
    // Only this side lists the owner as a friend. The stranger makes the same search and entry
    // without it, so the list alone explains the different results.
    friendly.service->SetFriends({owner.service->GetSteamID()});
    for (Lone* side : {&stranger, &friendly}) {
        side->qx.SearchGroup(side->script, nullptr);
        side->Frames(3);
        auto rooms = side->qx.GetFoundGroups();
        ASSERT_TRUE(rooms && rooms->GetCount() == 1);
        side->qx.EnterGroup(side->script, rooms->GetItem(0), "");
        // The two sides are stepped in turn, so the owner's facade keeps running while the entry
        // is under way.
        for (int i = 0; i < 6; ++i) {
            side->Frames(1);
            owner.Frames(1);
        }
    }
    // The room is still found by the search; it is the entry that is refused, with -5.
    EXPECT_EQ(stranger.qx.GetEnterResult(), -5);
    EXPECT_FALSE(stranger.qx.IsInGroup());
    EXPECT_EQ(friendly.qx.GetEnterResult(), 0);
}

TEST(FacadeEdgeTest, CloseAfterALostServiceOnlyResetsAndOpenStartsAgain) {
    STEAM::LocalHub hub;
    Lone side(hub);
    hub.Sever(*side.service);
    // The facade takes up the lost service during its frames, so the error is checked after them.
    side.Frames(2);
    EXPECT_EQ(side.qx.GetLastError(), kErrorDisconnected);
    EXPECT_TRUE(side.qx.IsConnectionLost());
    bool closed = false;
    side.matching.SetCloseHandler([&] { closed = true; });
    // False means there is nothing for the script to wait for. The handler set above shows that
    // the close is not passed on to the matching layer.
    EXPECT_FALSE(side.qx.Close(side.script));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(side.qx.IsActive());
    EXPECT_FALSE(side.qx.IsConnectionLost());
    // The reset mode opens the layer again: a new session on the service.
    std::uint64_t before = side.service->GetSteamID();
    side.qx.Open(side.script, QXMatching::Type::Type1);
    side.Frames(3);
    EXPECT_TRUE(side.qx.IsOpened());
    EXPECT_NE(side.service->GetSteamID(), 0u);
    EXPECT_NE(side.service->GetSteamID(), before);
    CreateRoomCondition condition;
    condition.gameMode = 1;
    side.qx.CreateGroup(side.script, condition);
    side.Frames(2);
    EXPECT_TRUE(side.qx.IsInGroup());
}

// The same entry with both sides running: it succeeds on a sound connection and fails (-1) when the
// connection is lost while the entry waits.
TEST(FacadeEdgeTest, EnterWhileTheConnectionIsLostFails) {
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "sound");
        STEAM::LocalHub hub;
        Lone owner(hub), guest(hub);
        CreateRoomCondition condition;
        condition.gameMode = 1;
        condition.participantMax = 2;
        owner.qx.CreateGroup(owner.script, condition);
        owner.Frames(3);
        guest.qx.SearchGroup(guest.script, nullptr);
        guest.Frames(3);
        auto room = guest.qx.GetFoundGroups()->GetItem(0);
        // True means the entry is still waiting, so the loss marked next falls in the middle of
        // it.
        ASSERT_TRUE(guest.qx.EnterGroup(guest.script, room, ""));
        if (lost) guest.qx.MarkConnectionLost();
        for (int i = 0; i < 6; ++i) {
            guest.Frames(1);
            owner.Frames(1);
        }
        EXPECT_TRUE(guest.script->Empty()) << "the entry has ended";
        EXPECT_EQ(guest.qx.GetEnterResult(), lost ? -1 : 0);
    }
}

TEST(FacadeEdgeTest, BarrierUsesTheGamesRandomGeneratorByDefault) {
    OnlineGroup group(2);
    // Both peers share this process's one generator, so give the owner's draw a visible effect.
    CRandom::SetInstance(std::make_shared<CRandom>(5));
    struct Plain : IGameLink {
    } plain;
    // Plain overrides nothing, so the owner's barrier runs on the defaults of IGameLink, while the
    // other peer keeps its fake game.
    group[0].qx->SetGame(plain);
    CRandom::State before;
    CRandom::GetInstance()->GetState(before);
    group[0].Run([&peer = group[0], line = 0]() mutable {
        if (line++ == 0) {
            bool waiting = SyncWait(peer.script, *peer.qx);
            // The draw has to come after SyncWait has begun. The barrier then ends with the
            // generator's state and counter as they were before it, which the comparison below
            // checks.
            CRandom::GetInstance()->Step(); // drawn while the barrier runs: taken back
            return waiting;
        }
        return false;
    });
    group[1].Run(
        [&peer = group[1], line = 0]() mutable { return line++ == 0 && SyncWait(peer.script, *peer.qx); });
    ASSERT_TRUE(group.Settle());
    CRandom::State after;
    CRandom::GetInstance()->GetState(after);
    EXPECT_EQ(after.state, before.state);
    EXPECT_EQ(after.counter, before.counter);
    // plain is destroyed before group, so the facade gets its own game back first. The generator
    // is process-wide and is dropped too, so that the seeded one does not reach later tests.
    group[0].qx->SetGame(group[0].game);
    CRandom::SetInstance(nullptr);
}

// A pad sync started inside another, and a decision sync inside a pad sync: each time the outer pad
// sync begins again afterwards, for its own player, after a barrier of its own.
TEST(PadNestingTest, InnerSyncsGiveTheOuterOneBack) {
    OnlineGroup group(2);
    group.SeatPlayers();
    std::vector<std::vector<std::string>> logs(2);
    for (std::size_t i = 0; i < 2; ++i) {
        auto& peer = group[i];
        auto& log = logs[i];
        peer.game.target = i == 0 ? 4 : 6;
        peer.Run([&peer, &log, line = 0]() mutable {
            // Names the running pad sync by its player, such as "pad1", or gives "-" when none is
            // active. The player index is read only while a sync is active.
            auto active = [&] {
                auto* sync = static_cast<SyncGamepad::SyncBase*>(peer.pad->GetImpl().get());
                return peer.pad->IsSyncActive() ? "pad" + std::to_string(sync->GetPlayerIndex())
                                                : std::string("-");
            };
            // A resumable script: line is moved on before each call. If the call returns true, the
            // script waits and re-enters at the next case; if false, it falls through to that case
            // at once. Either way each state is logged once, after the step has finished.
            switch (line) {
            case 0:
                line = 1;
                if (peer.pad->Start(peer.script, 0, false)) return true;
                [[fallthrough]];
            case 1:
                log.push_back(active());
                line = 2;
                if (peer.pad->Start(peer.script, 1, true)) return true;
                [[fallthrough]];
            case 2:
                log.push_back(active());
                line = 3;
                if (peer.pad->Stop(peer.script)) return true;
                [[fallthrough]];
            case 3:
                log.push_back(active());
                line = 4;
                if (peer.pad->SyncButtonStart(peer.script)) return true;
                [[fallthrough]];
            case 4:
                log.push_back(peer.pad->IsSyncButtonActive() ? "button" : "-");
                line = 5;
                if (peer.pad->SyncButtonStop(peer.script)) return true;
                [[fallthrough]];
            case 5:
                log.push_back(active());
                line = 6;
                if (peer.pad->Stop(peer.script)) return true;
                [[fallthrough]];
            default:
                log.push_back(active());
                return false;
            }
        });
    }
    ASSERT_TRUE(group.Settle(400));
    // In order: player 0 starts, player 1 starts inside it, its stop gives player 0 back, the
    // decision sync runs, its stop gives player 0 back again, and the last stop leaves nothing.
    const std::vector<std::string> expected{"pad0", "pad1", "pad0", "button", "pad0", "-"};
    EXPECT_EQ(logs[0], expected);
    EXPECT_EQ(logs[1], expected);
    for (std::size_t i = 0; i < 2; ++i) {
        // Four pad syncs begin: player 0, player 1, then player 0 again after each of the two
        // inner syncs. Each has its own barrier, so both counters reach 4.
        EXPECT_EQ(group[i].qx->GetSequences().pad, 4);
        EXPECT_EQ(group[i].qx->GetSequences().barrier, 4);
        EXPECT_FALSE(group[i].qx->IsConnectionLost());
    }
}

TEST(PadNestingTest, OfflineEverythingIsDone) {
    STEAM::LocalHub hub;
    Lone side(hub);
    SyncGamepad pad(side.qx);
    // This side never creates or enters a group, so each call returns false, meaning no wait, and
    // nothing is left on the script stack.
    EXPECT_FALSE(pad.Start(side.script, 0, false));
    EXPECT_FALSE(pad.Stop(side.script));
    EXPECT_FALSE(pad.SyncInput());
    EXPECT_FALSE(pad.OneshotStart(side.script));
    EXPECT_FALSE(pad.SyncButtonStart(side.script));
    EXPECT_TRUE(side.script->Empty());
}

} // namespace FacadeEdgeTestLocal
