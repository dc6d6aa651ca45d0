#include "OnlinePeers.h"

#include <gtest/gtest.h>

#include <map>

using namespace net;
using namespace NetTest;

namespace OnlineTestLocal {

RandomState StateOf(std::uint32_t word, std::uint32_t count) {
    RandomState state;
    std::memcpy(state.data(), &word, 4);
    std::memcpy(state.data() + 4, &count, 4);
    return state;
}

// ---- Group life cycle through the facade ----

TEST(GroupTest, EnterWithPasswordAndOrderlyLeave) {
    OnlineGroup group(1);
    auto& owner = group[0];
    // A second room with a password, made by a newcomer pair.
    auto service = std::shared_ptr<STEAM::Service>(group.hub.Connect("guest"));
    STEAM::Matching matching(service);
    FakeGame game;
    QXMatching guest(matching, game);
    auto script = std::make_shared<CoroutineStack>();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            owner.Frame();
            guest.FrameUpdate();
            script->Run();
        }
    };
    guest.Open(script, QXMatching::Type::Type1);
    run(3);
    ASSERT_TRUE(guest.IsOpened());
    EXPECT_TRUE(owner.qx->IsInGroup());
    EXPECT_TRUE(owner.qx->GetSelfMember()->IsOwner());
    // Only the owner may close entry.
    guest.SearchGroup(script, nullptr);
    run(3);
    auto rooms = guest.GetFoundGroups();
    ASSERT_TRUE(rooms && rooms->GetCount() == 1);
    guest.EnterGroup(script, rooms->GetItem(0), "");
    run(5);
    EXPECT_EQ(guest.GetEnterResult(), 0);
    EXPECT_FALSE(guest.CloseGroupEntry(script));
    auto update = owner.qx->UpdateMemberList();
    ASSERT_EQ(update.joined.size(), 1u);
    EXPECT_EQ(update.joined[0], service->GetSteamID());
    EXPECT_TRUE(owner.qx->UpdateMemberList().joined.empty());
    // The owner's orderly leave waits while the guest is still there.
    owner.qx->LeaveGroupAll(owner.script);
    run(5);
    EXPECT_TRUE(owner.qx->IsInGroup());
    guest.LeaveGroupAll(script);
    run(5);
    EXPECT_FALSE(guest.IsInGroup());
    EXPECT_FALSE(owner.qx->IsInGroup());
    EXPECT_FALSE(owner.qx->IsConnectionLost());
}

TEST(GroupTest, WrongPasswordAndFullRoomGiveEnterResults) {
    STEAM::LocalHub hub;
    struct Side {
        std::shared_ptr<STEAM::Service> service;
        std::unique_ptr<STEAM::Matching> matching;
        FakeGame game;
        std::unique_ptr<QXMatching> qx;
        std::shared_ptr<CoroutineStack> script = std::make_shared<CoroutineStack>();
    };
    std::vector<std::unique_ptr<Side>> sides;
    for (int i = 0; i < 3; ++i) {
        auto side = std::make_unique<Side>();
        side->service = std::shared_ptr<STEAM::Service>(hub.Connect("s"));
        side->matching = std::make_unique<STEAM::Matching>(side->service);
        side->qx = std::make_unique<QXMatching>(*side->matching, side->game);
        side->qx->Open(side->script, QXMatching::Type::Type1);
        sides.push_back(std::move(side));
    }
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            for (auto& side : sides) {
                side->qx->FrameUpdate();
                side->script->Run();
            }
    };
    run(3);
    CreateRoomCondition condition;
    condition.gameMode = 1;
    condition.participantMax = 2;
    condition.hasPassword = 1;
    condition.password = std::string_view("open");
    sides[0]->qx->CreateGroup(sides[0]->script, condition);
    run(3);
    sides[1]->qx->SearchGroup(sides[1]->script, nullptr);
    run(3);
    auto room = sides[1]->qx->GetFoundGroups()->GetItem(0);
    sides[1]->qx->EnterGroup(sides[1]->script, room, "shut");
    run(4);
    EXPECT_EQ(sides[1]->qx->GetEnterResult(), -4);
    EXPECT_FALSE(sides[1]->qx->IsConnectionLost());
    sides[1]->qx->EnterGroup(sides[1]->script, room, "open");
    run(5);
    EXPECT_EQ(sides[1]->qx->GetEnterResult(), 0);
    sides[2]->qx->EnterGroup(sides[2]->script, room, "open");
    run(4);
    EXPECT_EQ(sides[2]->qx->GetEnterResult(), -2);
}

// ---- Barrier ----

class BarrierTest : public ::testing::TestWithParam<int> {};

TEST_P(BarrierTest, EveryPeerEndsWithTheOwnersRandomState) {
    OnlineGroup group(GetParam());
    group.SeatPlayers();
    for (std::size_t i = 0; i < group.Size(); ++i)
        group[i].game.random = StateOf(100 + i, 7 * i);
    RandomState ownerState = group[0].game.random;
    int done = 0;
    for (std::size_t i = 0; i < group.Size(); ++i) {
        auto& peer = group[i];
        peer.Run([&peer, &done, line = 0]() mutable {
            if (line == 0) {
                line = 1;
                if (SyncWait(peer.script, *peer.qx)) return true;
            }
            // The owner's numbers drawn while it waited are taken back too.
            ++done;
            return false;
        });
    }
    group.Frames(1);
    group[0].game.Draw();
    ASSERT_TRUE(group.Settle());
    EXPECT_EQ(done, GetParam());
    for (std::size_t i = 0; i < group.Size(); ++i) {
        EXPECT_EQ(group[i].game.random, ownerState) << "peer " << i;
        EXPECT_EQ(group[i].qx->GetSequences().barrier, 1);
        EXPECT_EQ(group[i].game.barrierDepth, 0);
    }
    // Each machine learnt the layout kind of every other machine's player (the keyboard, 7).
    for (int slot = 6; slot < 6 + GetParam() - 1; ++slot)
        EXPECT_EQ(group[0].game.padKinds[slot], 7);
}

INSTANTIATE_TEST_SUITE_P(Members, BarrierTest, ::testing::Values(2, 3, 4));

// Four members: the first guest answers and is cut off, the second answers, the third has not
// reached the barrier yet. Three answers against three members left, but one of the answers is the
// departed member's: nobody may go on until the third guest has answered too.
TEST(BarrierTest, AnswerOfADepartedMemberDoesNotStandForAnother) {
    OnlineGroup group(4);
    group.SeatPlayers();
    int done[4] = {};
    for (std::size_t i = 0; i < 4; ++i)
        group[i].game.random = StateOf(10 + i, i);
    auto wait = [&](std::size_t i) {
        auto& peer = group[i];
        peer.Run([&peer, &done, i, line = 0]() mutable {
            if (line++ == 0 && SyncWait(peer.script, *peer.qx)) return true;
            ++done[i];
            return false;
        });
    };
    wait(0);
    wait(1);
    group.Frames(3);
    group.hub.Sever(*group[1].service);
    group.Frames(3);
    ASSERT_EQ(group[0].qx->GetMemberCount(), 3);
    wait(2);
    group.Frames(6);
    EXPECT_EQ(done[0], 0) << "the owner waits for the third guest";
    EXPECT_EQ(done[2], 0) << "the second guest waits for the third guest";
    wait(3);
    group.Frames(6);
    EXPECT_EQ(done[0], 1);
    EXPECT_EQ(done[2], 1);
    EXPECT_EQ(done[3], 1);
    EXPECT_EQ(group[2].game.random, StateOf(10, 0));
    EXPECT_EQ(group[3].game.random, StateOf(10, 0));
}

// Three members: the owner and the first guest have answered, the second guest leaves without an
// answer (as a machine that passed the last barrier of a game and left at once, its answer still on
// the way, is seen). The two that are left go on together once the departure is seen, with no
// further message to wake them.
TEST(BarrierTest, AMemberThatLeavesWithoutAnsweringHoldsNobodyBack) {
    OnlineGroup group(3);
    group.SeatPlayers();
    int done[3] = {};
    for (std::size_t i = 0; i < 3; ++i)
        group[i].game.random = StateOf(20 + i, i);
    for (std::size_t i = 0; i < 2; ++i) {
        auto& peer = group[i];
        peer.Run([&peer, &done, i, line = 0]() mutable {
            if (line++ == 0 && SyncWait(peer.script, *peer.qx)) return true;
            ++done[i];
            return false;
        });
    }
    group.Frames(6);
    EXPECT_EQ(done[0] + done[1], 0) << "both wait for the second guest";
    group.hub.Sever(*group[2].service);
    group.Frames(6);
    EXPECT_EQ(done[0], 1);
    EXPECT_EQ(done[1], 1);
    EXPECT_EQ(group[1].game.random, StateOf(20, 0)) << "the guest took the owner's numbers";
}

// Two members: the guest's link holds the owner's message when the guest answers; the owner passes
// on that answer and leaves at once, so that the guest reads the message in a frame in which it has
// become the owner itself. The message is still the state to take, not a member breaking the
// protocol.
TEST(BarrierTest, TheOwnersStateCountsWhenTheOwnerHasLeftByTheTimeItIsRead) {
    OnlineGroup group(2);
    group.SeatPlayers();
    auto& owner = group[0];
    auto& guest = group[1];
    owner.game.random = StateOf(40, 4);
    guest.game.random = StateOf(41, 1);
    bool guestPassed = false, ownerPassed = false;
    owner.Run([&owner, &ownerPassed, line = 0]() mutable {
        if (line == 0) {
            line = 1;
            if (SyncWait(owner.script, *owner.qx)) return true;
        }
        if (line == 1) {
            line = 2;
            ownerPassed = true;
            if (owner.qx->LeaveGroup(owner.script)) return true;
        }
        return false;
    });
    for (int f = 0; f < 3; ++f)
        owner.Frame();
    for (int f = 0; f < 3; ++f)
        guest.qx->FrameUpdate();
    guest.Run([&guest, &guestPassed, line = 0]() mutable {
        if (line++ == 0 && SyncWait(guest.script, *guest.qx)) return true;
        guestPassed = true;
        return false;
    });
    guest.Frame();
    ASSERT_FALSE(guestPassed);
    for (int f = 0; f < 8 && (!ownerPassed || owner.qx->IsInGroup()); ++f)
        owner.Frame();
    ASSERT_TRUE(ownerPassed);
    ASSERT_FALSE(owner.qx->IsInGroup());
    for (int f = 0; f < 6; ++f)
        guest.Frame();
    EXPECT_TRUE(guestPassed);
    EXPECT_FALSE(guest.qx->IsConnectionLost());
    EXPECT_EQ(guest.game.random, StateOf(40, 4)) << "the guest took the owner's numbers";
}

TEST(BarrierTest, OfflineDoesNothing) {
    FakeGame game;
    STEAM::LocalHub hub;
    auto service = std::shared_ptr<STEAM::Service>(hub.Connect("solo"));
    STEAM::Matching matching(service);
    QXMatching qx(matching, game);
    auto script = std::make_shared<CoroutineStack>();
    EXPECT_FALSE(SyncWait(script, qx));
    EXPECT_TRUE(script->Empty());
}

TEST(BarrierTest, RandomStateFromAnyoneButTheOwnerIsRefused) {
    OnlineGroup group(3);
    group.SeatPlayers();
    // The third member pretends to be the owner.
    HostSendData forged{};
    std::uint8_t bytes[8 + sizeof forged] = {};
    std::memcpy(bytes + 8, &forged, sizeof forged);
    group[2].matching->Othercast(bytes, sizeof bytes, true);
    for (std::size_t i = 0; i < group.Size(); ++i) {
        auto& peer = group[i];
        peer.Run([&peer, line = 0]() mutable {
            if (line == 0) {
                line = 1;
                return SyncWait(peer.script, *peer.qx);
            }
            return false;
        });
    }
    group.Settle();
    group.Frames(3);
    EXPECT_EQ(group[1].game.leaves.size(), 1u);
    EXPECT_EQ(group[1].game.messages.at(0), 3910);
}

// ---- Lock-step pad input ----

// Each peer runs one pad sync for player 0 (seated at peer 0), reading the pad each frame; the
// non-empty words each peer saw are recorded. The host stops on the frame it presses decide; the
// others stop when the replay shows them decide.
struct PadRun {
    std::map<std::size_t, std::vector<std::uint32_t>> seen;
    std::map<std::size_t, int> frames;
};

void StartPadScripts(OnlineGroup& group, PadRun& run, bool strict) {
    for (std::size_t i = 0; i < group.Size(); ++i) {
        auto& peer = group[i];
        peer.Run([&peer, &run, i, strict, line = 0]() mutable {
            switch (line) {
            case 0:
                line = 1;
                if (peer.pad->Start(peer.script, 0, strict)) return true;
                [[fallthrough]];
            case 1: {
                if (peer.pad->SyncInput()) return true;
                int slot = peer.game.PadSlot(0);
                PadButtons buttons = peer.game.GetButtons(slot);
                ++run.frames[i];
                if (!strict && buttons.Empty()) return true;
                run.seen[i].push_back(buttons.hold);
                if (!(buttons.trigger & 0x10)) return true;
                line = 2;
                if (peer.pad->Stop(peer.script)) return true;
                [[fallthrough]];
            }
            default:
                return false;
            }
        });
    }
}

class LockstepTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(LockstepTest, EveryPeerReplaysTheSameWords) {
    auto [members, strict] = GetParam();
    OnlineGroup group(members);
    group.SeatPlayers();
    PadRun run;
    StartPadScripts(group, run, strict);
    // Input of 40 frames: presses, long quiet stretches, then decide.
    std::vector<std::uint32_t> input(40, 0);
    input[2] = 0x1;
    input[3] = 0x1;
    input[9] = 0x8;
    input[23] = 0x2;
    input[24] = 0x4;
    input[39] = 0x10;
    std::size_t next = 0;
    for (int frame = 0; frame < 400 && !(next >= input.size() &&
                                         [&] {
                                             for (std::size_t i = 0; i < group.Size(); ++i)
                                                 if (!group[i].script->Empty()) return false;
                                             return true;
                                         }());
         ++frame) {
        // The pad layer reads the keyboard of the acting player's machine.
        std::uint32_t word = next < input.size() && group[0].pad->IsSyncActive() ? input[next] : 0;
        group[0].game.pads[4] = {word, word, 0, word};
        group.Frames(1);
        if (group[0].pad->IsSyncActive() && !group[0].script->Empty() &&
            run.frames[0] > static_cast<int>(next))
            ++next;
    }
    std::vector<std::uint32_t> expected;
    for (auto word : input)
        if (word || strict) expected.push_back(word);
    for (std::size_t i = 0; i < group.Size(); ++i) {
        EXPECT_TRUE(group[i].script->Empty()) << "peer " << i;
        EXPECT_EQ(run.seen[i], expected) << "peer " << i;
        EXPECT_FALSE(group[i].qx->IsConnectionLost());
        EXPECT_EQ(group[i].qx->GetSequences().pad, 1);
    }
    if (strict) {
        for (std::size_t i = 1; i < group.Size(); ++i)
            EXPECT_EQ(run.frames[i], run.frames[0]);
    }
}

// The acting machine's send buffer is full now and then: every batch still arrives once, in order.
TEST(LockstepResendTest, FullBuffersLoseNothingAndRepeatNothing) {
    OnlineGroup group(3);
    group.SeatPlayers();
    PadRun run;
    StartPadScripts(group, run, true);
    std::vector<std::uint32_t> input(60, 0);
    for (std::size_t k = 0; k < input.size(); ++k)
        input[k] = static_cast<std::uint32_t>(k % 7 == 0 ? 0x4 : 0x100 | (k & 0xF));
    input.back() = 0x10;
    std::size_t next = 0;
    int faults = 0;
    for (int frame = 0;
         frame < 600 && !(group[0].script->Empty() && group[1].script->Empty() && group[2].script->Empty());
         ++frame) {
        std::uint32_t word = next < input.size() ? input[next] : 0x10;
        group[0].game.pads[4] = {word, word, 0, word};
        // Every 7th frame, the second member's copy of the next send finds the buffer full.
        if (frame % 7 == 3) {
            group[0].service->InjectSendResult(STEAM::kResultLimitExceeded, 1, 1);
            ++faults;
        }
        group.Frames(1);
        if (group[0].pad->IsSyncActive() && run.frames[0] > static_cast<int>(next)) ++next;
    }
    EXPECT_GT(faults, 5);
    ASSERT_FALSE(run.seen[0].empty());
    for (std::size_t i = 0; i < group.Size(); ++i) {
        EXPECT_TRUE(group[i].script->Empty()) << "peer " << i;
        EXPECT_EQ(run.seen[i], run.seen[0]) << "peer " << i;
        EXPECT_FALSE(group[i].qx->IsConnectionLost());
    }
    EXPECT_EQ(run.seen[0].back(), 0x10u);
}

INSTANTIATE_TEST_SUITE_P(Groups, LockstepTest,
                         ::testing::Combine(::testing::Values(2, 3, 4), ::testing::Values(false, true)));

// The batches: the first holds 10 frames, quiet batches are not sent, later ones hold 5, and the
// last one carries the end flag.
TEST(LockstepBatchTest, BatchesFollowTheThresholds) {
    OnlineGroup group(2);
    group.SeatPlayers();
    auto& host = group[0];
    auto& client = group[1];
    int hostFrames = 0;
    host.Run([&, line = 0]() mutable {
        if (line == 0) {
            line = 1;
            if (host.pad->Start(host.script, 0, false)) return true;
        }
        host.pad->SyncInput();
        ++hostFrames;
        return true;
    });
    client.Run([&, line = 0]() mutable {
        if (line == 0) {
            line = 1;
            if (client.pad->Start(client.script, 0, false)) return true;
        }
        return true; // reads nothing: the queue shows what arrived
    });
    auto queue = [&]() -> std::size_t {
        auto impl = client.pad->GetImpl();
        return impl ? static_cast<SyncGamepad::SyncClient*>(impl.get())->QueueSize() : 0;
    };
    // Input frames 0-9 pressed, 10-24 quiet, 25-39 pressed; the queue after each input frame.
    std::vector<std::size_t> sizes;
    for (int f = 0; f < 80 && hostFrames < 40; ++f) {
        std::uint32_t word = hostFrames < 10 || hostFrames >= 25 ? 0x1 : 0;
        host.game.pads[4] = {word, word, 0, word};
        int before = hostFrames;
        group.Frames(1);
        if (hostFrames != before) sizes.push_back(queue());
    }
    group.Frames(2);
    ASSERT_EQ(sizes.size(), 40u);
    // What reached the client two frames after each boundary: the first batch of 10, nothing for
    // the quiet 15 frames (a dropped 5 and a dropped 10), then a batch of 10 and one of 5.
    EXPECT_EQ(sizes[12], 10u);
    EXPECT_EQ(sizes[26], 10u);
    EXPECT_EQ(sizes[36], 20u);
    EXPECT_EQ(queue(), 25u);
}

TEST(LockstepBatchTest, ShortSyncSendsOneBatchWithTheEndMark) {
    OnlineGroup group(2);
    group.SeatPlayers();
    auto& host = group[0];
    auto& client = group[1];
    int hostFrames = 0;
    host.Run([&, line = 0]() mutable {
        switch (line) {
        case 0:
            line = 1;
            if (host.pad->Start(host.script, 0, false)) return true;
            [[fallthrough]];
        case 1:
            host.pad->SyncInput();
            if (++hostFrames < 3) return true;
            line = 2;
            if (host.pad->Stop(host.script)) return true;
            [[fallthrough]];
        default:
            return false;
        }
    });
    std::size_t queued = 0;
    client.Run([&, line = 0]() mutable {
        if (line == 0) {
            line = 1;
            if (client.pad->Start(client.script, 0, false)) return true;
        }
        auto impl = client.pad->GetImpl();
        if (impl) queued = std::max(queued, static_cast<SyncGamepad::SyncClient*>(impl.get())->QueueSize());
        return !host.script->Empty();
    });
    for (int f = 0; f < 20; ++f) {
        host.game.pads[4] = {0x20, 0x20, 0, 0x20};
        group.Frames(1);
    }
    EXPECT_EQ(hostFrames, 3);
    EXPECT_EQ(queued, 4u); // three entries and the end mark
}

TEST(LockstepTest, ComputerPlayerOnlyMeetsAtABarrier) {
    OnlineGroup group(2);
    group.SeatPlayers();
    for (std::size_t i = 0; i < group.Size(); ++i)
        group[i].game.players[0].com = 1;
    for (std::size_t i = 0; i < group.Size(); ++i) {
        auto& peer = group[i];
        peer.Run([&peer, line = 0]() mutable {
            if (line == 0) {
                line = 1;
                return peer.pad->Start(peer.script, 0, false);
            }
            return false;
        });
    }
    ASSERT_TRUE(group.Settle());
    EXPECT_FALSE(group[0].pad->GetImpl());
    EXPECT_FALSE(group[0].pad->SyncInput());
    EXPECT_EQ(group[0].qx->GetSequences().barrier, 1);
}

// ---- One-shot values ----

TEST(OneshotTest, ValueArrivesOnceAndEveryoneAcknowledges) {
    OnlineGroup group(3);
    group.SeatPlayers();
    std::map<std::size_t, std::vector<PadButtons>> seen;
    for (std::size_t i = 0; i < group.Size(); ++i) {
        auto& peer = group[i];
        peer.Run([&peer, &seen, i, line = 0, waited = 0]() mutable {
            switch (line) {
            case 0:
                line = 1;
                if (peer.pad->OneshotStart(peer.script)) return true;
                [[fallthrough]];
            case 1: {
                peer.pad->OneshotReceive();
                // Player 1 (peer 1's) answers on its third frame of waiting.
                if (i == 1 && ++waited == 3) peer.game.pads[4] = {0x10, 0x10, 0, 0x10};
                int slot = peer.game.PadSlot(1);
                PadButtons buttons = peer.game.GetButtons(slot);
                peer.game.pads[slot] = {};
                if (!(buttons.trigger & 0x10)) return true;
                seen[i].push_back(buttons);
                peer.pad->OneshotSend(1, 0x10);
                line = 2;
                if (peer.pad->OneshotStop(peer.script)) return true;
                [[fallthrough]];
            }
            default:
                return false;
            }
        });
    }
    ASSERT_TRUE(group.Settle(300));
    for (std::size_t i = 0; i < group.Size(); ++i) {
        ASSERT_EQ(seen[i].size(), 1u) << "peer " << i;
        EXPECT_EQ(seen[i][0], (PadButtons{0x10, 0x10, 0, 0x10}));
        EXPECT_EQ(group[i].qx->GetSequences().oneshot, 1);
        EXPECT_FALSE(group[i].qx->IsConnectionLost());
        EXPECT_EQ(group[i].qx->ReceivedCount(), 0u);
    }
}

// ---- Decision syncs ----

TEST(DecisionTest, ReceiverFollowsTheOperatingMachine) {
    OnlineGroup group(2);
    group.SeatPlayers();
    auto& sender = group[0];
    auto& receiver = group[1];
    sender.game.target = 4;   // the operator's own keyboard
    receiver.game.target = 6; // the operator's player seen from the other machine
    std::vector<int> keys;
    int value = 0;
    sender.Run([&, line = 0]() mutable {
        switch (line) {
        case 0:
            line = 1;
            if (sender.pad->SyncButtonStart(sender.script)) return true;
            [[fallthrough]];
        case 1: {
            auto* sync = sender.pad->GetSyncButton();
            sync->SendKey(1);
            sync->SendKey(0);
            sync->SendTextEnd();
            sync->SendValue(false);
            line = 2;
            if (sender.pad->SyncButtonStop(sender.script)) return true;
            [[fallthrough]];
        }
        default:
            return false;
        }
    });
    receiver.Run([&, line = 0]() mutable {
        switch (line) {
        case 0:
            line = 1;
            if (receiver.pad->SyncButtonStart(receiver.script)) return true;
            [[fallthrough]];
        case 1: {
            auto* sync = receiver.pad->GetSyncButton();
            if (!sync) return false;
            if (sync->PollKey(1)) keys.push_back(1);
            if (sync->PollKey(0)) keys.push_back(0);
            if (!value) value = sync->PollValue();
            if (!value) return true;
            line = 2;
            if (receiver.pad->SyncButtonStop(receiver.script)) return true;
            [[fallthrough]];
        }
        default:
            return false;
        }
    });
    ASSERT_TRUE(group.Settle());
    EXPECT_EQ(value, 2);
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], 1);
    EXPECT_EQ(sender.qx->GetSequences().decision, receiver.qx->GetSequences().decision);
    EXPECT_EQ(sender.qx->GetSequences().value, receiver.qx->GetSequences().value);
    EXPECT_FALSE(receiver.qx->IsConnectionLost());
}

// A screen every machine shows is operated by the owner's first player, also where the owner's
// machine seats two humans; the next human takes over from a computer player.
TEST(OwnerOperationTest, TheOwnersFirstPlayerOperates) {
    OnlineGroup group(2);
    const std::uint64_t owner = group[0].Id(), member = group[1].Id();
    struct Case {
        const char* what;
        std::vector<FakePlayer> players;
        int operatorPlayer;
    } const cases[] = {
        {"two humans at the owner", {{member, 6}, {owner, 4}, {owner, 1}}, 1},
        {"the owner's first player a computer", {{owner, -1, 1}, {owner, 4}, {member, 6}}, 1},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < group.Size(); ++i) {
            FakeGame& game = group[i].game;
            game.players = c.players;
            game.currentPlayer = 2;
            group[i].pad->BeginOwnerOperation();
            EXPECT_EQ(game.currentPlayer, c.operatorPlayer) << c.what << ", peer " << i;
            EXPECT_EQ(game.target, c.players[std::size_t(c.operatorPlayer)].padSlot)
                << c.what << ", peer " << i;
            group[i].pad->EndOwnerOperation();
            EXPECT_EQ(game.currentPlayer, 2) << c.what << ", peer " << i;
        }
    }
}

// ---- Lost peers ----

TEST(LostPeerTest, EveryoneReturnsWithTheRightReason) {
    OnlineGroup group(3);
    group.SeatPlayers();
    for (std::size_t i = 0; i < group.Size(); ++i)
        group[i].checkMembers = true;
    // Everybody waits at a barrier that peer 2 never reaches: it drops off the service.
    for (std::size_t i = 0; i < 2; ++i) {
        auto& peer = group[i];
        peer.Run([&peer, line = 0]() mutable {
            if (line == 0) {
                line = 1;
                return SyncWait(peer.script, *peer.qx);
            }
            return false;
        });
    }
    group[2].Run([&peer = group[2]] { return !peer.qx->CheckConnectionLost(); });
    group.Frames(2);
    group.hub.Sever(*group[2].service);
    group.Frames(10);
    // The members still there: a member left while its player was in play (reason 2).
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(group[i].game.messages, std::vector<int>{3910}) << "peer " << i;
        EXPECT_EQ(group[i].game.leaves, std::vector<NextMode>{NextMode::Reset}) << "peer " << i;
        EXPECT_FALSE(group[i].qx->IsInGroup());
    }
    // The lost one: its connection broke (reason 0).
    EXPECT_EQ(group[2].game.messages, std::vector<int>{3910});
    EXPECT_EQ(group[2].game.leaves, std::vector<NextMode>{NextMode::Reset});
    EXPECT_EQ(group[2].qx->GetLastError(), kErrorDisconnected);
}

TEST(LostPeerTest, ReturnWhileAPadSyncStopWaitsLeavesNothingDangling) {
    OnlineGroup group(2);
    group.SeatPlayers();
    group[1].checkMembers = true;
    // The replaying machine stops its pad sync and waits for the end mark that never comes.
    group[1].Run([&peer = group[1], line = 0]() mutable {
        switch (line) {
        case 0:
            line = 1;
            if (peer.pad->Start(peer.script, 0, false)) return true;
            [[fallthrough]];
        case 1:
            line = 2;
            if (peer.pad->Stop(peer.script)) return true;
            [[fallthrough]];
        default:
            return false;
        }
    });
    group[0].Run([&peer = group[0], line = 0]() mutable {
        if (line++ == 0) return peer.pad->Start(peer.script, 0, false);
        return true;
    });
    group.Frames(8);
    ASSERT_FALSE(group[1].script->Empty());
    group.hub.Sever(*group[0].service);
    group.Frames(4);
    EXPECT_EQ(group[1].game.leaves, std::vector<NextMode>{NextMode::Reset});
    EXPECT_FALSE(group[1].pad->GetImpl());
    // The mode switch drops the frozen scripts.
    group[1].script->Clear();
}

TEST(LostPeerTest, OnlyOnePlayerLeftEndsTheGame) {
    OnlineGroup group(2);
    group.SeatPlayers();
    group[0].checkMembers = true;
    // The member's departure was expected: its player bears a departure mark, which turns to "left"
    // and keeps the game going until the game hands the player over to the computer.
    group[0].game.players[1].departure = 1;
    group.Frames(1);
    group.hub.Sever(*group[1].service);
    group.Frames(5);
    EXPECT_EQ(group[0].game.players[1].departure, -1);
    EXPECT_TRUE(group[0].game.messages.empty());
    group[0].game.players[1].netId = 0;
    group[0].game.players[1].departure = 0;
    group.Frames(5);
    EXPECT_EQ(group[0].game.messages, std::vector<int>{3908});
    EXPECT_EQ(group[0].game.leaves, std::vector<NextMode>{NextMode::Title});
}

TEST(LostPeerTest, MembersLeavingDuringTheEndingEndNothing) {
    OnlineGroup group(2);
    group.SeatPlayers();
    group[0].checkMembers = true;
    // The ending marks every departure as expected before the members leave.
    for (auto& player : group[0].game.players)
        player.departure = 1;
    group.Frames(1);
    group.hub.Sever(*group[1].service);
    group.Frames(5);
    EXPECT_TRUE(group[0].game.messages.empty());
    EXPECT_TRUE(group[0].game.leaves.empty());
}

// A member whose departure the game expects leaves while a message to it waits for a resend, and
// the owner then sends to it directly: the sends skip it and the game goes on.
TEST(LostPeerTest, SendsToAMemberWhoHasJustLeftEndNothing) {
    OnlineGroup group(3);
    group.SeatPlayers();
    group[0].checkMembers = true;
    group[0].game.players[2].departure = 1;
    const std::uint64_t leaver = group[2].Id();
    constexpr std::int32_t kKind = 12;
    const std::uint8_t payload[] = {7, 7, 7};
    auto& owner = group[0];
    bool ended = false;
    owner.Run([&, line = 0]() mutable {
        switch (line) {
        case 0:
            line = 1;
            // The first member's copy finds the send buffer full: both copies wait for a resend.
            owner.service->InjectSendResult(STEAM::kResultLimitExceeded, 1);
            if (owner.qx->SendData(owner.script, kKind, payload, sizeof payload)) return true;
            [[fallthrough]];
        case 1:
            if (owner.qx->CheckConnectionLost()) return false;
            line = 2;
            if (owner.qx->SendDataTo(owner.script, leaver, kKind, payload, sizeof payload)) return true;
            [[fallthrough]];
        default:
            ended = !owner.qx->CheckConnectionLost();
            return false;
        }
    });
    owner.Frame();
    group.hub.Sever(*group[2].service);
    ASSERT_TRUE(group.Settle());
    group.Frames(3);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(owner.qx->IsConnectionLost());
    EXPECT_TRUE(owner.game.messages.empty());
    EXPECT_TRUE(owner.game.leaves.empty());
    EXPECT_EQ(owner.game.players[2].departure, -1);
    EXPECT_TRUE(group[1].qx->TakeReceivedData(kKind));
    EXPECT_FALSE(group[1].qx->TakeReceivedData(kKind));
}

// ---- Hostile messages ----

struct Hostile {
    const char* name;
    std::size_t sender; // peer 0 acts, peer 1 replays, peer 2 has no business here
    std::vector<std::uint8_t> message;
};

std::vector<std::uint8_t> PadBatch(std::int32_t player, std::uint32_t count, std::int32_t style = 7,
                                   std::int32_t end = 0) {
    SyncGamepad::SyncBase::SendData batch{};
    batch.player = player;
    batch.count = count;
    batch.style = style;
    batch.end = end;
    std::vector<std::uint8_t> bytes(8 + sizeof batch, 0);
    std::int32_t kind = QXMatching::MakeKind(0, QXMatching::TagPad);
    std::memcpy(bytes.data(), &kind, 4);
    std::memcpy(bytes.data() + 8, &batch, sizeof batch);
    return bytes;
}

std::vector<std::uint8_t> UnsequencedWithSequence() {
    std::vector<std::uint8_t> bytes(9, 0);
    std::int32_t kind = QXMatching::MakeKind(3, 12);
    std::memcpy(bytes.data(), &kind, 4);
    return bytes;
}

class HostileTest : public ::testing::TestWithParam<int> {};

TEST_P(HostileTest, RefusedAsALostConnection) {
    const Hostile cases[] = {
        {"count above a batch", 0, PadBatch(0, 11)},
        {"input for a player of another machine", 2, PadBatch(0, 1)},
        {"batch naming another player", 0, PadBatch(1, 1)},
        {"player number out of range", 0, PadBatch(9, 1)},
        {"pad kind out of range", 0, PadBatch(0, 1, 99)},
        {"end flag neither 0 nor 1", 0, PadBatch(0, 1, 7, 5)},
        {"shorter than a header", 2, std::vector<std::uint8_t>(5, 0)},
        {"unknown kind", 2, UnsequencedWithSequence()},
    };
    const Hostile& hostile = cases[GetParam()];
    OnlineGroup group(3);
    group.SeatPlayers();
    for (std::size_t i = 0; i < group.Size(); ++i) {
        auto& peer = group[i];
        // Peer 0's script never reads input, so the only batch peer 1 sees is the forged one.
        peer.Run([&peer, i, line = 0]() mutable {
            if (line == 0) {
                line = 1;
                if (peer.pad->Start(peer.script, 0, false)) return true;
            }
            if (i == 1) peer.pad->SyncInput();
            return true;
        });
    }
    group.Frames(6);
    ASSERT_TRUE(group[1].pad->IsSyncActive());
    group[hostile.sender].matching->Othercast(hostile.message.data(),
                                              static_cast<std::uint32_t>(hostile.message.size()), true);
    group.Frames(6);
    EXPECT_EQ(group[1].game.leaves, std::vector<NextMode>{NextMode::Reset}) << hostile.name;
    EXPECT_EQ(group[1].game.messages, std::vector<int>{3910}) << hostile.name;
    EXPECT_EQ(group[1].game.pads[6], PadButtons{}) << hostile.name;
}

INSTANTIATE_TEST_SUITE_P(Messages, HostileTest, ::testing::Range(0, 8));

TEST(HostileTest, OversizedMessageIsNotCarriedAndTheSenderIsTold) {
    OnlineGroup group(2);
    std::vector<std::uint8_t> payload(STEAM::Wire::kMaxMessage, 0);
    RoomResult result = RoomResult::Success;
    bool called = false;
    group[1].qx->PostData(12, payload.data(), static_cast<std::uint32_t>(payload.size()), [&](RoomResult r) {
        result = r;
        called = true;
    });
    group.Frames(3);
    EXPECT_EQ(group[0].qx->ReceivedCount(), 0u);
    EXPECT_TRUE(called);
    EXPECT_EQ(result, RoomResult::Failure);
}

TEST(HostileOneshotTest, ValueForSomeoneElsesPlayerIsRefused) {
    OnlineGroup group(3);
    group.SeatPlayers();
    for (std::size_t i = 0; i < group.Size(); ++i) {
        auto& peer = group[i];
        peer.Run([&peer, line = 0]() mutable {
            if (line == 0) {
                line = 1;
                if (peer.pad->OneshotStart(peer.script)) return true;
            }
            peer.pad->OneshotReceive();
            return true;
        });
    }
    group.Frames(6);
    // Peer 2 answers in the name of peer 1's player.
    OneshotSendData forged{1, 7, 0x10};
    std::vector<std::uint8_t> bytes(8 + sizeof forged, 0);
    std::int32_t kind = QXMatching::MakeKind(0, QXMatching::TagOneshot);
    std::memcpy(bytes.data(), &kind, 4);
    std::memcpy(bytes.data() + 8, &forged, sizeof forged);
    group[2].matching->Othercast(bytes.data(), static_cast<std::uint32_t>(bytes.size()), true);
    group.Frames(6);
    EXPECT_EQ(group[0].game.leaves, std::vector<NextMode>{NextMode::Reset});
    EXPECT_EQ(group[0].game.pads[7], PadButtons{});
}

} // namespace OnlineTestLocal
