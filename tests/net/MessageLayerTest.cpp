// The message layer of the facade against a scripted matching interface: what it sends, in which
// order, and what it keeps of what arrives.
#include "ScriptedMatching.h"
#include "net/QXMatching.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace net;
using namespace NetTest;

namespace MessageLayerTestLocal {

// Lays a message out as it travels: the kind in bytes 0-3 in the machine's own byte order, bytes
// 4-7 left zero, one payload byte at offset 8. On a little-endian machine Message(15, 1) is 0F 00
// 00 00, four zeros, then 01.
std::vector<std::uint8_t> Message(std::int32_t kind, std::uint8_t payload) {
    std::vector<std::uint8_t> bytes(9, 0);
    std::memcpy(bytes.data(), &kind, 4);
    bytes[8] = payload;
    return bytes;
}

// Each test starts with an opened facade in a room of members 1, 2 and 3 and raises the network's
// events itself through `matching`. `matching` and `game` are declared before `qx` because it is
// built on them and has to be destroyed first.
class MessageLayerTest : public ::testing::Test {
protected:
    MessageLayerTest() {
        matching.room->members = {std::make_shared<ScriptedMember>(1, true, true),
                                  std::make_shared<ScriptedMember>(2, false, false),
                                  std::make_shared<ScriptedMember>(3, false, false)};
        qx.Open(script, QXMatching::Type::Type1);
        // Drops whatever Open left on the stack, so that the tests find only their own coroutines
        // there.
        script->Clear();
    }
    ScriptedMatching matching;
    IGameLink game;
    QXMatching qx{matching, game};
    std::shared_ptr<CoroutineStack> script = std::make_shared<CoroutineStack>();
};

TEST_F(MessageLayerTest, QueuedSendsLeaveOneAfterAnotherAndCompleteInOrder) {
    std::vector<int> done;
    qx.PostData(10, "a", 1, [&](RoomResult) { done.push_back(1); });
    qx.PostData(12, "b", 1, [&](RoomResult) { done.push_back(2); });
    qx.PostDataTo(3, "c", 1, [&](RoomResult) { done.push_back(3); });
    ASSERT_EQ(matching.casts.size(), 1u);
    EXPECT_FALSE(qx.IsSendIdle());
    // The completion alone lets the next queued send out; no FrameUpdate is needed here.
    matching.Event(RoomEvent::Othercast, RoomResult::Success);
    ASSERT_EQ(matching.casts.size(), 2u);
    EXPECT_EQ(matching.KindOf(1), 12);
    matching.Event(RoomEvent::Othercast, RoomResult::Success);
    ASSERT_EQ(matching.casts.size(), 3u);
    EXPECT_EQ(matching.casts[2].event, RoomEvent::Unicast);
    EXPECT_EQ(matching.casts[2].target, 3u);
    EXPECT_EQ(matching.KindOf(2), 19);
    matching.Event(RoomEvent::Unicast, RoomResult::Success);
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(qx.IsSendIdle());
}

TEST_F(MessageLayerTest, FullBuffersAreResentInOrderToTheMembersStillWaiting) {
    std::vector<RoomResult> results;
    qx.PostData(10, "a", 1, [&](RoomResult r) { results.push_back(r); });
    // A coroutine send and the queued one both meet a full buffer; member 2 had the first already.
    qx.SendData(script, 11, "b", 1);
    // The last list names the members whose copy did not leave. Kind 10 lacks only member 3 and
    // kind 11 lacks 2 and 3, so the resends below are multicasts to {3} and then to {2, 3}.
    matching.Event(RoomEvent::Othercast, RoomResult::SendBufferFull, 1, Message(10, 'a'), {3});
    matching.Event(RoomEvent::Othercast, RoomResult::SendBufferFull, 1, Message(11, 'b'), {2, 3});
    // A full buffer is no result for the caller: the callback runs once, with Success, when the
    // resend gets through.
    EXPECT_TRUE(results.empty());
    matching.casts.clear();
    qx.FrameUpdate();
    ASSERT_EQ(matching.casts.size(), 1u);
    EXPECT_EQ(matching.casts[0].event, RoomEvent::Multicast);
    EXPECT_EQ(matching.multicastTargets, std::vector<NetworkAccountId>{3});
    EXPECT_EQ(matching.KindOf(0), 10);
    // Nothing else leaves while that resend is on its way; a full buffer again keeps it first.
    qx.FrameUpdate();
    EXPECT_EQ(matching.casts.size(), 1u);
    matching.Event(RoomEvent::Othercast, RoomResult::SendBufferFull, 1, Message(10, 'a'), {3});
    qx.FrameUpdate();
    ASSERT_EQ(matching.casts.size(), 2u);
    EXPECT_EQ(matching.KindOf(1), 10);
    matching.Event(RoomEvent::Multicast, RoomResult::Success);
    EXPECT_EQ(results, std::vector<RoomResult>{RoomResult::Success});
    qx.FrameUpdate();
    ASSERT_EQ(matching.casts.size(), 3u);
    EXPECT_EQ(matching.KindOf(2), 11);
    EXPECT_EQ(matching.multicastTargets, (std::vector<NetworkAccountId>{2, 3}));
    matching.Event(RoomEvent::Multicast, RoomResult::Success);
    EXPECT_TRUE(qx.IsSendIdle());
    script->Run();
    EXPECT_TRUE(script->Empty());
    EXPECT_FALSE(qx.IsConnectionLost());
}

TEST_F(MessageLayerTest, FailedSendMarksTheConnectionLost) {
    qx.SendData(script, 11, "b", 1);
    matching.Event(RoomEvent::Othercast, RoomResult::Failure);
    script->Run();
    EXPECT_TRUE(qx.IsConnectionLost());
}

TEST_F(MessageLayerTest, ReceiveKeepsMembersMessagesOnly) {
    matching.Event(RoomEvent::Receive, RoomResult::Success, 2, Message(15, 1));
    matching.Event(RoomEvent::Receive, RoomResult::Success, 3, Message(15, 2));
    // Not a member of the room.
    matching.Event(RoomEvent::Receive, RoomResult::Success, 99, Message(15, 3));
    EXPECT_EQ(qx.ReceivedCount(), 2u);
    // Taking removes the oldest message of the kind: sender 2 comes first, then 3, then an empty
    // pointer.
    auto first = qx.TakeReceivedAs<std::uint8_t>(15);
    auto second = qx.TakeReceivedAs<std::uint8_t>(15);
    EXPECT_EQ(first.first, 2u);
    EXPECT_EQ(*first.second, 1);
    EXPECT_EQ(second.first, 3u);
    EXPECT_FALSE(qx.TakeReceivedAs<std::uint8_t>(15).second);
    EXPECT_FALSE(qx.IsConnectionLost());
}

TEST_F(MessageLayerTest, PayloadsAreCutOrZeroFilledToTheRecord) {
    matching.Event(RoomEvent::Receive, RoomResult::Success, 2, Message(16, 0xAB));
    auto taken = qx.TakeReceivedAs<std::uint32_t>(16);
    ASSERT_TRUE(taken.second);
    // The single payload byte AB is filled up to AB 00 00 00, which reads as 0xAB on a
    // little-endian machine.
    EXPECT_EQ(*taken.second, 0xABu);
    // A bare header of 8 bytes with kind 24 in its lowest byte. Having no payload is no reason to
    // refuse it: the record comes back present and all zero.
    std::vector<std::uint8_t> signal(8, 0);
    signal[0] = 24;
    matching.Event(RoomEvent::Receive, RoomResult::Success, 2, signal);
    auto empty = qx.TakeReceivedAs<std::uint64_t>(24);
    ASSERT_TRUE(empty.second);
    EXPECT_EQ(*empty.second, 0u);
}

TEST_F(MessageLayerTest, StaleSequencesAreDroppedAndTheListIsBounded) {
    matching.Event(RoomEvent::Receive, RoomResult::Success, 2, Message(QXMatching::MakeKind(0, 1), 0));
    matching.Event(RoomEvent::Receive, RoomResult::Success, 2, Message(QXMatching::MakeKind(1, 1), 0));
    qx.DropStale(0, 1, 1);
    EXPECT_EQ(qx.ReceivedCount(), 1u);
    EXPECT_FALSE(qx.TakeReceivedData(QXMatching::MakeKind(0, 1)));
    EXPECT_TRUE(qx.TakeReceivedData(QXMatching::MakeKind(1, 1)));
    // An unsequenced kind nobody takes keeps its latest messages only.
    for (int i = 0; i < 100; ++i)
        matching.Event(RoomEvent::Receive, RoomResult::Success, 2, Message(14, static_cast<std::uint8_t>(i)));
    EXPECT_EQ(qx.ReceivedCount(), QXMatching::kMaxPerKind);
    // Payloads run from 0 to 99 and the oldest are pushed out, so with a bound of n the first one
    // left is 100 - n. Taking it also frees one place in the list.
    EXPECT_EQ(*qx.TakeReceivedAs<std::uint8_t>(14).second, 100 - QXMatching::kMaxPerKind);
    EXPECT_FALSE(qx.IsConnectionLost());
    // Current sequenced messages beyond the bound are a flood.
    for (std::int32_t seq = 0; qx.ReceivedCount() < QXMatching::kMaxReceived; ++seq)
        matching.Event(RoomEvent::Receive, RoomResult::Success, 2, Message(QXMatching::MakeKind(seq, 2), 0));
    // Each sequence number makes a kind of its own, so the per-kind bound does not thin these out.
    // Filling the list exactly to kMaxReceived is still allowed; the next message is not stored
    // and marks the connection lost.
    EXPECT_FALSE(qx.IsConnectionLost());
    matching.Event(RoomEvent::Receive, RoomResult::Success, 2, Message(QXMatching::MakeKind(5000, 2), 0));
    EXPECT_TRUE(qx.IsConnectionLost());
    EXPECT_EQ(qx.ReceivedCount(), QXMatching::kMaxReceived);
}

TEST_F(MessageLayerTest, NothingIsSentWhileLeaving) {
    // No LeaveRoom event follows, so the leave stays under way for the rest of the test.
    qx.LeaveGroup(script);
    bool called = false;
    EXPECT_FALSE(qx.SendData(script, 11, "b", 1));
    qx.PostData(10, "a", 1, [&](RoomResult) { called = true; });
    EXPECT_TRUE(matching.casts.empty());
    EXPECT_FALSE(called);
}

TEST_F(MessageLayerTest, GoToTitleRunsOnce) {
    struct Game : IGameLink {
        int leaves = 0;
        void LeaveGame(NextMode) override { ++leaves; }
    } counting;
    qx.SetGame(counting);
    qx.SetCurrentMain(script);
    qx.GoToTitle(QXMatching::MemberLeft);
    EXPECT_TRUE(qx.IsGoingToTitle());
    // Further calls during the return, before and after a frame, add nothing: three calls end in
    // one LeaveGame.
    qx.GoToTitle(QXMatching::LostConnection);
    qx.FrameUpdate();
    qx.GoToTitle(QXMatching::LostConnection);
    qx.FrameUpdate();
    // The first return leaves the group and waits for it.
    matching.Event(RoomEvent::LeaveRoom, RoomResult::Success);
    script->Run();
    EXPECT_EQ(counting.leaves, 1);
    // `counting` dies with this test body while the fixture's `qx` lives on, so the facade must be
    // pointed back at `game` first.
    qx.SetGame(game);
}

} // namespace MessageLayerTestLocal
