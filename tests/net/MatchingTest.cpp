/*
 * Runs the matching layer between several peers in one process and checks the events, results and
 * lobby data they end up with. The fixture owns one hub and the peers connected to it. A test adds
 * peers, starts a request on one of them, pumps updates for a few frames and then reads what was
 * recorded. Most results arrive only during Update, so the number of frames is part of each
 * scenario, and some tests update a single peer to hold the others back. The last two tests check
 * the Base64 and name functions without a hub.
 */
#include "MatchingPeers.h"
#include "net/steam/Base64.h"
#include "net/steam/LobbyData.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace net;
using namespace NetTest;

namespace MatchingTestLocal {

class MatchingTest : public ::testing::Test {
protected:
    // The reference stays valid when more peers are added, because the vector holds pointers and
    // only those move when it grows. The two frames update the peers added earlier as well.
    MatchingPeer& Add(const std::string& name) {
        peers.push_back(MakeMatchingPeer(hub, name));
        auto& peer = *peers.back();
        peer.matching->Open(OpenCondition{});
        Pump(2);
        return peer;
    }
    // Updates the peers in the order they were added. When a later peer acts, the earlier ones
    // have already had their turn and can react only in the next frame.
    void Pump(int frames = 1) {
        for (int f = 0; f < frames; ++f)
            for (auto& peer : peers)
                peer->matching->Update();
    }
    // Describes a room that FindRoom can find, since both use game mode 1. Without a password the
    // password fields keep their defaults.
    CreateRoomCondition Condition(int max, const char* password = nullptr) {
        CreateRoomCondition c;
        c.gameMode = 1;
        c.participantMax = static_cast<std::uint16_t>(max);
        c.participantMin = 2;
        // 104 is not a multiple of three, so the encoded form needs padding, which the create test
        // relies on.
        c.binData.resize(104);
        // The values wrap at 256, so index 36 gives 252 and index 37 gives 3. All 104 bytes
        // differ, which makes a shifted or swapped byte show up.
        for (int i = 0; i < 104; ++i)
            c.binData[i] = static_cast<std::uint8_t>(i * 7);
        if (password) {
            c.hasPassword = 1;
            c.password = password;
        }
        return c;
    }
    // Searches as the given peer and returns the first room found, or null if there is none. The
    // search also leaves a SearchRoom event in that peer's record.
    std::shared_ptr<IRoomInfo> FindRoom(MatchingPeer& peer) {
        SearchRoomCondition search;
        search.gameMode = 1;
        peer.matching->SearchRoom(&search, -1, 100);
        Pump(2);
        auto found = peer.Of(RoomEvent::SearchRoom);
        // Earlier searches stay recorded, so only the last event belongs to this one.
        if (found.empty() || !found.back().rooms || found.back().rooms->GetCount() == 0) return nullptr;
        return found.back().rooms->GetItem(0);
    }
    // Creates a room on the first peer and lets the others join it.
    void FormGroup(int max = 4) {
        // Only peers added before this call take part. The first becomes the owner.
        peers[0]->matching->CreateRoom(Condition(max));
        Pump(2);
        for (std::size_t i = 1; i < peers.size(); ++i) {
            auto room = FindRoom(*peers[i]);
            ASSERT_TRUE(room);
            peers[i]->matching->JoinRoom(room, "");
            // Each join is given time to finish before the next peer starts, so the join order is
            // the order of the peers.
            Pump(4);
        }
    }

    // Declared before the peers so that it is destroyed after them: members go in reverse order,
    // and the peers' services come from this hub.
    STEAM::LocalHub hub;
    std::vector<std::unique_ptr<MatchingPeer>> peers;
};

TEST_F(MatchingTest, OpenWaitsForTheServiceThenCallsTheOpenHandler) {
    auto& a = Add("alice");
    // Add has already run the two frames in which opening completes.
    EXPECT_TRUE(a.opened);
    EXPECT_NE(a.Id(), 0u);
    EXPECT_EQ(static_cast<STEAM::Matching&>(*a.matching).GetState(), STEAM::MatchingState::Connected);
}

TEST_F(MatchingTest, CreateReportsCreateThenJoinAndPublishesTheDescription) {
    auto& a = Add("alice");
    a.matching->CreateRoom(Condition(4, "sesame"));
    // A single update has to deliver both events, the creation first.
    a.matching->Update();
    ASSERT_EQ(a.events.size(), 2u);
    EXPECT_EQ(a.events[0].event, RoomEvent::CreateRoom);
    EXPECT_EQ(a.events[1].event, RoomEvent::JoinRoom);
    EXPECT_EQ(a.events[1].result, RoomResult::Success);
    auto room = a.matching->GetCurrentRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetBinSize(), 104);
    auto& service = *a.service;
    // The size is published in hexadecimal: 104 is 6 * 16 + 8, hence "68".
    EXPECT_EQ(service.GetLobbyData(room->GetId(), "BinSize"), "68");
    std::string blob = service.GetLobbyData(room->GetId(), "BinData");
    // Base64 turns each group of three bytes into four characters. 104 bytes are 34 full groups
    // and two bytes over, so 35 groups give 140 characters.
    EXPECT_EQ(blob.size(), 140u);
    EXPECT_EQ(blob.back(), '=');
    // Two leftover bytes need just one padding character, so the one before the last must still
    // carry data.
    EXPECT_NE(blob[138], '=');
    std::vector<std::uint8_t> back(104);
    room->GetBinData(back.data(), 104);
    // The password does not influence the binary data, so a condition built without one has the
    // same bytes.
    EXPECT_EQ(back, Condition(4).binData);
    // Only the need for a password is published, never the password.
    EXPECT_EQ(service.GetLobbyData(room->GetId(), "IsRestrictedByPassword"), "1");
    EXPECT_EQ(service.GetLobbyData(room->GetId(), "Password"), "");
    auto members = room->GetMembers();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_TRUE(members[0]->IsSelf());
    EXPECT_TRUE(members[0]->IsOwner());
    EXPECT_EQ(std::string_view(members[0]->GetName()), "alice");
}

TEST_F(MatchingTest, JoinCompletesOnceEveryMemberHasConnected) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    auto& c = Add("carol");
    FormGroup();
    for (auto* peer : {&b, &c}) {
        auto joins = peer->Of(RoomEvent::JoinRoom);
        // Exactly one report per join: neither a repeat nor an early one may precede the success.
        ASSERT_EQ(joins.size(), 1u);
        EXPECT_EQ(joins[0].result, RoomResult::Success);
    }
    // The members already there hear of each newcomer once its connection is up.
    EXPECT_EQ(a.Of(RoomEvent::OtherJoinRoom).size(), 2u);
    // Bob was in the room before Carol and hears only of her, while Alice hears of both.
    EXPECT_EQ(b.Of(RoomEvent::OtherJoinRoom).size(), 1u);
    auto room = c.matching->GetCurrentRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetMemberCount(), 3);
    int self = 0;
    for (auto& member : room->GetMembers()) {
        self += member->IsSelf();
        // Ownership is checked from Carol's side for every member: true for Alice and false for
        // the rest.
        EXPECT_EQ(member->IsOwner(), member->GetAccountId() == a.Id());
    }
    EXPECT_EQ(self, 1);
}

TEST_F(MatchingTest, PasswordIsCheckedByTheService) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    a.matching->CreateRoom(Condition(4, "sesame"));
    Pump(2);
    auto room = FindRoom(b);
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->HasPassword());
    b.matching->JoinRoom(room, "wrong");
    Pump(3);
    auto joins = b.Of(RoomEvent::JoinRoom);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].result, RoomResult::PasswordUnmatch);
    // The refused attempt must leave Bob in no room, so that he can try again with the same room
    // object and without a new search.
    EXPECT_FALSE(b.matching->GetCurrentRoom());
    b.matching->JoinRoom(room, "sesame");
    Pump(4);
    // The earlier list is a copy, so it has to be fetched again to include the second attempt.
    joins = b.Of(RoomEvent::JoinRoom);
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(joins[1].result, RoomResult::Success);
}

TEST_F(MatchingTest, SearchFiltersAndRefusals) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    auto& c = Add("carol");
    // Two places including the owner's, so one more member fills the room.
    a.matching->CreateRoom(Condition(2, "pw"));
    Pump(2);
    SearchRoomCondition noPassword;
    noPassword.gameMode = 1;
    // Zero excludes rooms that need a password, so the only room drops out although its game mode
    // matches.
    noPassword.passwordAllowed = 0;
    b.matching->SearchRoom(&noPassword, -1, 100);
    Pump(2);
    // A search without hits still reports an event that carries a list, only an empty one.
    EXPECT_EQ(b.Of(RoomEvent::SearchRoom).back().rooms->GetCount(), 0);
    SearchRoomCondition otherMode;
    otherMode.gameMode = 2;
    b.matching->SearchRoom(&otherMode, -1, 100);
    Pump(2);
    EXPECT_EQ(b.Of(RoomEvent::SearchRoom).back().rooms->GetCount(), 0);
    // This search keeps the default password setting and the right mode, which shows that the room
    // was there all along.
    auto room = FindRoom(b);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetOwnerId(), a.Id());
    b.matching->JoinRoom(room, "pw");
    Pump(4);
    // The room is full now; a late joiner is refused.
    c.matching->JoinRoom(room, "pw");
    Pump(3);
    ASSERT_EQ(c.Of(RoomEvent::JoinRoom).size(), 1u);
    EXPECT_EQ(c.Of(RoomEvent::JoinRoom)[0].result, RoomResult::RoomIsFull);
}

TEST_F(MatchingTest, CloseJoinRefusesNewcomers) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    a.matching->CreateRoom(Condition(4));
    Pump(2);
    // The room is looked up while it is still open, so the refusal has to come from the join and
    // not from a search that finds nothing.
    auto room = FindRoom(b);
    ASSERT_TRUE(room);
    a.matching->CloseJoin();
    Pump(2);
    ASSERT_EQ(a.Of(RoomEvent::CloseJoin).size(), 1u);
    b.matching->JoinRoom(room, "");
    Pump(3);
    EXPECT_EQ(b.Of(RoomEvent::JoinRoom).at(0).result, RoomResult::RoomIsClosed);
}

TEST_F(MatchingTest, OwnerLeavingHandsTheRoomToTheNextInJoinOrder) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    auto& c = Add("carol");
    // Bob joins before Carol here, which is what makes him the next owner.
    FormGroup();
    a.matching->LeaveRoom();
    Pump(2);
    EXPECT_EQ(a.Of(RoomEvent::LeaveRoom).size(), 1u);
    EXPECT_FALSE(a.matching->GetCurrentRoom());
    for (auto* peer : {&b, &c}) {
        auto left = peer->Of(RoomEvent::OtherLeaveRoom);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].subject, a.Id());
        auto changed = peer->Of(RoomEvent::HostChanged);
        // One change each, for Bob too, who becomes the owner himself.
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].owner, b.Id());
        EXPECT_EQ(peer->matching->GetCurrentRoom()->GetOwnerId(), b.Id());
    }
}

// Closing the layer (as the way back after a broken game does) leaves the group as well: this machine
// is in no room afterwards, also after opening again, and the others see it gone.
TEST_F(MatchingTest, ClosingLeavesTheRoom) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    FormGroup();
    ASSERT_TRUE(b.matching->GetCurrentRoom());
    b.matching->Close();
    Pump(2);
    EXPECT_FALSE(b.matching->GetCurrentRoom());
    auto left = a.Of(RoomEvent::OtherLeaveRoom);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].subject, b.Id());
    // Opening again must not bring the old room back.
    b.matching->Open(OpenCondition{});
    Pump(2);
    EXPECT_FALSE(b.matching->GetCurrentRoom());
}

TEST_F(MatchingTest, LeaveOutsideARoomStillReportsWithSubjectZero) {
    auto& a = Add("alice");
    a.matching->LeaveRoom();
    // No room has been created, yet the request completes with one event after a single update.
    a.matching->Update();
    auto left = a.Of(RoomEvent::LeaveRoom);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].subject, 0u);
    EXPECT_EQ(left[0].result, RoomResult::Success);
}

TEST_F(MatchingTest, OnlyTheOwnersKickIsHonoured) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    auto& c = Add("carol");
    FormGroup();
    // A member other than the owner cannot push anyone out.
    std::uint8_t kick[16] = {};
    // The command takes bytes 0 to 3 and the target id bytes 8 to 15; the four between stay zero.
    // Copying with memcpy avoids writing through a pointer that may not be aligned.
    std::uint32_t command = STEAM::kKickCommand;
    std::uint64_t target = c.Id();
    std::memcpy(kick, &command, 4);
    std::memcpy(kick + 8, &target, 8);
    auto lobby = a.matching->GetCurrentRoom()->GetId();
    // Sent through the service, past Bob's matching object, so it is the receivers that have to
    // ignore it.
    b.service->SendLobbyChatMsg(lobby, kick, sizeof kick);
    Pump(2);
    EXPECT_TRUE(c.matching->GetCurrentRoom());
    // The same bytes now come from the owner, so the sender alone decides the different outcome.
    a.service->SendLobbyChatMsg(lobby, kick, sizeof kick);
    Pump(2);
    EXPECT_FALSE(c.matching->GetCurrentRoom());
    EXPECT_EQ(a.matching->GetCurrentRoom()->GetMemberCount(), 2);
}

TEST_F(MatchingTest, BlockedNewcomerIsKickedWhileJoining) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    // The block is set on the owner's side before the room exists; Bob's own service knows nothing
    // of it here.
    a.service->SetBlocked({b.Id()});
    a.matching->CreateRoom(Condition(4));
    Pump(2);
    auto room = FindRoom(b);
    ASSERT_TRUE(room);
    b.matching->JoinRoom(room, "");
    Pump(4);
    auto joins = b.Of(RoomEvent::JoinRoom);
    ASSERT_EQ(joins.size(), 1u);
    // Being kicked before the join is complete is reported to Bob as a failed join.
    EXPECT_EQ(joins[0].result, RoomResult::Failure);
    EXPECT_FALSE(b.matching->GetCurrentRoom());
}

TEST_F(MatchingTest, JoiningARoomWithABlockedMemberFails) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    // The reverse of the test before: here the joining side has blocked the owner.
    b.service->SetBlocked({a.Id()});
    a.matching->CreateRoom(Condition(4));
    Pump(2);
    b.matching->JoinRoom(FindRoom(b), "");
    Pump(3);
    EXPECT_EQ(b.Of(RoomEvent::JoinRoom).at(0).result, RoomResult::Failure);
    // Bob must not linger as a member, so Alice is alone again.
    EXPECT_EQ(a.matching->GetCurrentRoom()->GetMemberCount(), 1);
}

TEST_F(MatchingTest, CastsAndReception) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    auto& c = Add("carol");
    FormGroup();
    const std::uint8_t one[] = {1, 2, 3};
    const std::uint8_t two[] = {4, 5};
    a.matching->Broadcast(one, 3, true);
    // The local copy arrives during the call.
    ASSERT_EQ(a.Of(RoomEvent::Receive).size(), 1u);
    EXPECT_EQ(a.Of(RoomEvent::Receive)[0].subject, a.Id());
    // The completion of the cast is a separate event and comes with the sender's next update.
    a.matching->Update();
    EXPECT_EQ(a.Of(RoomEvent::Broadcast).at(0).result, RoomResult::Success);
    // Only Alice is updated around this call, so both messages are waiting when Bob runs for the
    // first time.
    a.matching->Othercast(two, 2, true);
    a.matching->Update();
    // Two messages arriving together are delivered in two frames, in order.
    b.matching->Update();
    ASSERT_EQ(b.Of(RoomEvent::Receive).size(), 1u);
    EXPECT_EQ(b.Of(RoomEvent::Receive)[0].data, std::vector<std::uint8_t>(one, one + 3));
    b.matching->Update();
    ASSERT_EQ(b.Of(RoomEvent::Receive).size(), 2u);
    EXPECT_EQ(b.Of(RoomEvent::Receive)[1].data, std::vector<std::uint8_t>(two, two + 2));
    EXPECT_EQ(b.Of(RoomEvent::Receive)[1].subject, a.Id());
    b.matching->Unicast(c.Id(), one, 3, true);
    // Carol has not been updated since the group formed. The broadcast, the cast to others and
    // this message are all waiting for her, and at one message a frame she needs all three frames.
    Pump(3);
    EXPECT_EQ(b.Of(RoomEvent::Unicast).at(0).result, RoomResult::Success);
    EXPECT_EQ(c.Of(RoomEvent::Receive).size(), 3u);
    b.matching->Multicast({a.Id(), c.Id()}, two, 2, true);
    Pump(2);
    EXPECT_EQ(b.Of(RoomEvent::Multicast).at(0).result, RoomResult::Success);
}

// A member who has just left, or whose send fails, is skipped: only a failed send to the last
// member fails a cast to all.
TEST_F(MatchingTest, SendsSkipMembersThatAreGoneOrFail) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    auto& c = Add("carol");
    FormGroup();
    const std::uint8_t one[] = {1};
    const auto received = [](MatchingPeer& peer) { return peer.Of(RoomEvent::Receive).size(); };
    // Nobody by that id any more: nothing goes out, and the send is done.
    a.matching->Unicast(0x1234, one, 1, true);
    a.matching->Update();
    EXPECT_EQ(a.Of(RoomEvent::Unicast).at(0).result, RoomResult::Success);
    // The unknown id comes first in the list and must not keep Carol from getting her copy.
    a.matching->Multicast({0x1234, c.Id()}, one, 1, true);
    Pump(2);
    EXPECT_EQ(a.Of(RoomEvent::Multicast).at(0).result, RoomResult::Success);
    EXPECT_EQ(received(c), 1u);
    // The send to the first of two members fails: the second still has it, and the cast succeeds.
    a.service->InjectSendResult(STEAM::kResultFail, 1);
    a.matching->Othercast(one, 1, true);
    Pump(2);
    EXPECT_EQ(a.Of(RoomEvent::Othercast).at(0).result, RoomResult::Success);
    // The sum leaves open which member comes first. Carol had one message from the multicast, and
    // one of the two members gets this one, so the total is two either way.
    EXPECT_EQ(received(b) + received(c), 2u);
    // The send to the last member fails.
    a.service->InjectSendResult(STEAM::kResultFail, 1, 1);
    a.matching->Othercast(one, 1, true);
    a.matching->Update();
    EXPECT_EQ(a.Of(RoomEvent::Othercast).at(1).result, RoomResult::Failure);
    // With a single recipient the first send is also the last, so its failure fails the whole
    // call.
    a.service->InjectSendResult(STEAM::kResultFail, 1);
    a.matching->Unicast(b.Id(), one, 1, true);
    a.matching->Update();
    EXPECT_EQ(a.Of(RoomEvent::Unicast).at(1).result, RoomResult::Failure);
}

TEST_F(MatchingTest, FullSendBufferReportsTheRemainingRecipientsAtOnce) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    auto& c = Add("carol");
    auto& d = Add("dave");
    FormGroup();
    const std::uint8_t one[] = {9};
    // Drops the events from forming the group, so that the counts below cover the cast alone.
    a.events.clear();
    (void)b, (void)c, (void)d;
    // Five failures are more than the three sends the cast needs, so no recipient can be reached.
    a.service->InjectSendResult(STEAM::kResultLimitExceeded, 5);
    a.matching->Othercast(one, 1, true);
    // There is no update in between: the event has to be reported during the call itself.
    ASSERT_EQ(a.events.size(), 1u);
    EXPECT_EQ(a.events[0].event, RoomEvent::Othercast);
    EXPECT_EQ(a.events[0].result, RoomResult::SendBufferFull);
    // The very first send is refused, so all three other members are still outstanding. The event
    // hands back their ids and the data, enough to send the rest again.
    EXPECT_EQ(a.events[0].ids.size(), 3u);
    EXPECT_EQ(a.events[0].data, std::vector<std::uint8_t>(one, one + 1));
    a.matching->Update();
    EXPECT_EQ(a.events.size(), 1u); // no completion follows
}

TEST_F(MatchingTest, LostPeerAndLostService) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    FormGroup();
    // One cut seen from both ends: Alice sees a member leave, while Bob gets an error and loses
    // his room.
    hub.Sever(*b.service);
    Pump(2);
    auto left = a.Of(RoomEvent::OtherLeaveRoom);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].subject, b.Id());
    ASSERT_EQ(b.errors.size(), 1u);
    EXPECT_EQ(b.errors[0], kErrorDisconnected);
    EXPECT_FALSE(b.matching->GetCurrentRoom());
}

TEST_F(MatchingTest, ConnectionsFromNonMembersAreClosed) {
    auto& a = Add("alice");
    Add("bob");
    FormGroup();
    // Carol stays out of the group and knocks directly.
    auto outsider = MakeMatchingPeer(hub, "carol");
    auto& c = *outsider;
    c.matching->Open(OpenCondition{});
    c.matching->Update();
    // Connects through the service, without joining the lobby first.
    std::uint32_t handle = c.service->ConnectP2P(a.Id());
    Pump(2);
    c.matching->Update();
    const std::uint8_t byte = 1;
    // Alice has closed the connection by now, so Carol's handle no longer leads anywhere.
    EXPECT_EQ(c.service->SendMessageToConnection(handle, &byte, 1, 8), STEAM::kResultNoConnection);
    EXPECT_TRUE(a.Of(RoomEvent::Receive).empty());
    // The one newcomer is Bob; the knock must not count as a second.
    EXPECT_TRUE(a.Of(RoomEvent::OtherJoinRoom).size() == 1u);
}

TEST_F(MatchingTest, ALinkThatBreaksWhileItsMemberStaysEndsOnlinePlay) {
    auto& a = Add("alice");
    auto& b = Add("bob");
    FormGroup();
    // Bob's side drops every peer connection but stays in the lobby.
    for (std::uint32_t handle = 1; handle < 16; ++handle)
        b.service->CloseConnection(handle, 0);
    // The loop tries every handle from 1 to 15, as the test does not know which ones Bob holds.
    // Bob remains a lobby member, so Alice has to report the broken link as an error.
    Pump(2);
    ASSERT_EQ(a.errors.size(), 1u);
    EXPECT_EQ(a.errors[0], kErrorDisconnected);
}

TEST_F(MatchingTest, FriendListFromAnIndex) {
    auto& a = Add("alice");
    a.service->SetFriends({11, 12, 13, 14, 15});
    std::vector<NetworkAccountId> got;
    // The list is copied out, as the checks on it run after the handler has returned. The handler
    // refers to a local variable, which must still exist when Update calls it.
    a.matching->SetFriendListHandler([&](auto list, std::uint32_t count, RoomResult) {
        got = *list;
        EXPECT_EQ(count, 3u);
    });
    // Starts at index 2 with a count of zero, which here means no limit: of the five friends the
    // last three come back.
    a.matching->GetFriendList(2, 0);
    a.matching->Update();
    EXPECT_EQ(got, (std::vector<NetworkAccountId>{13, 14, 15}));
}

TEST(Base64Test, RoundTripsAndRespectsCapacity) {
    struct Case {
        std::string bytes, text;
    };
    // The cases cover empty input, both padding lengths, and one and two full groups.
    for (auto& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                    Case{"foobar", "Zm9vYmFy"}}) {
        std::string text;
        STEAM::EncodeBase64(c.bytes.data(), c.bytes.size(), text);
        EXPECT_EQ(text, c.text);
        // The buffer has exactly the decoded size, so the decoder must fit without room for
        // padding or a terminator.
        std::string back(c.bytes.size(), '\0');
        EXPECT_EQ(STEAM::DecodeBase64(text, back.data(), back.size()), c.bytes.size());
        EXPECT_EQ(back, c.bytes);
    }
    // The filler shows whether anything is written past the given capacity.
    char small[4] = {'x', 'x', 'x', 'x'};
    // The text decodes to the six bytes of "foobar", but only two may be written: "fo" replaces
    // the first two characters and the filler behind it stays.
    EXPECT_EQ(STEAM::DecodeBase64("Zm9vYmFy", small, 2), 2u);
    // The array has no terminator, so the length is given explicitly.
    EXPECT_EQ(std::string(small, 4), "foxx");
}

TEST(MatchingNamesTest, UnknownValues) {
    // A real result value can also lack a name; it gets the same text as a number outside the
    // named ones.
    EXPECT_STREQ(RoomResultName(RoomResult::SendBufferFull), "unknown");
    EXPECT_STREQ(RoomResultName(RoomResult::PasswordUnmatch), "PasswordUnmatch");
    EXPECT_STREQ(RoomEventName(static_cast<RoomEvent>(15)), "unknown");
    EXPECT_STREQ(RoomEventName(RoomEvent::Receive), "Receive");
}

} // namespace MatchingTestLocal
