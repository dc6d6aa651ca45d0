// The group's setup records between the running game's matching layer and an in-process peer: what
// the host sends (and when it sends nothing), what a member takes from the room's owner, and the
// records it refuses (another sender, another size, a value out of range) without a change.
#include "title/setup/SaveAccessFixture.h"

#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "game/BoardOnlineFixture.h"
#include "net/IMember.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace SetupRecordsOnlineTestLocal {

using BoardTest::OnlineBoard;
using SaveAccess::Flow;
using Bytes = std::vector<std::uint8_t>;

// Sizes the buffer to Record::kSize before encoding, so the fixed-extent span covers exactly one
// whole record. The tests compare the result with what arrives on the other side, and make bad
// records from it by patching, adding or cutting bytes.
template <class Record> Bytes Encoded(const Record& record) {
    Bytes bytes(Record::kSize);
    Title::Encode(record, std::span<std::uint8_t, Record::kSize>(bytes.data(), Record::kSize));
    return bytes;
}

// Each plate gets a first terminal byte of number + 1, so number 0 gives 1 and number 16 gives 17:
// no plate made here has an all-zero terminal id, and plates with different small numbers differ
// in more than their name. The plate counts as absent unless the caller passes present.
Title::PlayerPlate Plate(const char* name, int number, int present = 0) {
    Title::PlayerPlate plate;
    plate.SetName(name);
    plate.number = number;
    plate.padSlot = -1;
    plate.terminalId[0] = static_cast<std::uint8_t>(number + 1);
    plate.present = present;
    return plate;
}

// The peer posts this table as the owner in one test and the host's flow is filled from it in
// another, so both directions are checked against the same values. The fourth plate stays at its
// default because players is 3, and one seat record and one list record carry a value to show that
// those arrays travel too.
Title::ParentMember HostTable() {
    Title::ParentMember table;
    table.gameLevel = 2;
    table.compositionIndex = 4;
    table.humans = 2;
    table.players = 3;
    table.localHumans = 1;
    table.filledCount = 2;
    table.plates[0] = Plate("Host", 0);
    table.plates[1] = Plate("Guest", 1);
    table.plates[2] = Plate("", 16);
    table.seatRecords[1].nPlay[1] = 12;
    table.listRecords[7].prize = 5;
    return table;
}

// A message from the peer to every other member of the room, delivered to the game by the next frames.
void PeerPosts(OnlineBoard& online, std::int32_t kind, const Bytes& payload) {
    // The result callback is empty, so a failed post shows up only as a record that never reaches
    // the game.
    online.peer.qx->PostData(kind, payload.data(), static_cast<std::uint32_t>(payload.size()),
                             [](net::RoomResult) {});
    // The flow's receive calls look at what has already arrived, so the frames have to run before
    // a test calls them.
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();
}

// Every message of a kind the peer has received: its payload.
std::vector<Bytes> PeerTakes(OnlineBoard& online, std::int32_t kind) {
    // Taking removes the message, so a second call for the same kind gives only what came since.
    // The transport header is cut off, which lets a payload be compared directly with Encoded().
    std::vector<Bytes> payloads;
    while (const auto data = online.peer.qx->TakeReceivedData(kind))
        payloads.emplace_back(data->bytes.begin() + net::QXMatching::kHeaderSize, data->bytes.end());
    return payloads;
}

// The tests here do not use RunSteps: they call the flow's operations themselves and run game
// frames in between, so they decide exactly when a message is delivered and when the flow looks at
// it.
class SetupRecordsOnline : public SaveAccessTest {};

TEST_F(SetupRecordsOnline, AMemberTakesTheOwnersRecordsAndRefusesBadOnesWithoutAChange) {
    OnlineBoard online(false); // the peer owns the room
    ASSERT_TRUE(online.Grouped());
    int status = 0;
    Flow flow(&status);
    flow.players = 3;
    // The table carries level 2, so starting from 0 tells a refused record from an accepted one.
    GameWork::World().gameLevel = 0;

    // Refused: another size, a count out of range. Then the table as sent.
    Title::ParentMember table = HostTable();
    // A good record with one byte too many: only its size can be the reason for the refusal.
    Bytes longer = Encoded(table);
    longer.push_back(0);
    // Here the size is right and a single byte differs, so the refusal must come from the value
    // check.
    Bytes outOfRange = Encoded(table);
    outOfRange[12] = 5; // five players
    PeerPosts(online, Title::ParentMember::kKind, longer);
    PeerPosts(online, Title::ParentMember::kKind, outOfRange);
    // Both bad records are waiting when this one call runs. Neither may leave a partial change, so
    // the checks cover the flow's own fields as well as the world's level.
    flow.ReceiveParentMember();
    EXPECT_EQ(flow.parentMemberValid, 0);
    EXPECT_EQ(flow.compositionIndex, 0);
    EXPECT_EQ(GameWork::World().gameLevel, 0);
    EXPECT_EQ(flow.entries[0].Name(), "");

    PeerPosts(online, Title::ParentMember::kKind, Encoded(table));
    flow.ReceiveParentMember();
    EXPECT_EQ(flow.parentMemberValid, 1);
    EXPECT_EQ(GameWork::World().gameLevel, 2);
    // The composition index is stored twice on acceptance: in the flow and as the world's game
    // mode, both 4 here.
    EXPECT_EQ(GameWork::World().gameMode, 4);
    EXPECT_EQ(flow.compositionIndex, 4);
    EXPECT_EQ(flow.humans, 2);
    EXPECT_EQ(flow.players, 3);
    EXPECT_EQ(flow.localHumans, 1);
    EXPECT_EQ(flow.filledCount, 2);
    EXPECT_EQ(flow.entries, table.plates);
    EXPECT_EQ(flow.seatRecords[1].nPlay[1], 12);
    EXPECT_EQ(flow.listRecords[7].prize, 5);
    EXPECT_EQ(net::QXMatchingInstance().ReceivedCount(), 0u) << "every record of the kind is taken";

    // The taste: a value outside its set leaves the member's own setting alone.
    GameWork::Est& est = GameWork::EstInstance();
    GameWork::Pev& pev = GameWork::PevInstance();
    // Est and Pev are shared instances that outlive this test, so they are copied here and put
    // back after the taste checks. Those checks are EXPECTs, which carry on after a failure; an
    // ASSERT among them would return before the restore.
    const GameWork::Est estBefore = est;
    const GameWork::Pev pevBefore = pev;
    est.SetMoveSpeed(1);
    pev.m_WeekEvent = GameWork::Pev::WeekEvent(0);
    // The taste is built from settings 1 and 0 and then changed to 5 and 2. The edits touch the
    // record only, so the member's own settings still hold 1 and 0 when it arrives.
    Title::ParentTaste taste = Title::MakeParentTaste(est, pev);
    taste.moveSpeed = 5;
    taste.weekEvent = 2;
    Bytes tasteBytes = Encoded(taste);
    // The week event in this cut record is acceptable, yet it must not be applied: a wrong size
    // refuses the whole record, while a wrong value refuses only its own field.
    PeerPosts(online, Title::ParentTaste::kKind, Bytes(tasteBytes.begin(), tasteBytes.end() - 4));
    flow.ReceiveParentTaste();
    EXPECT_EQ(flow.parentTasteReceived, 0) << "a shorter taste is refused";
    EXPECT_EQ(pev.m_WeekEvent, 0);
    PeerPosts(online, Title::ParentTaste::kKind, tasteBytes);
    flow.ReceiveParentTaste();
    // The taste counts as received although one of its fields was refused.
    EXPECT_EQ(flow.parentTasteReceived, 1);
    EXPECT_EQ(est.m_moveSpeed, 1) << "5 is no move speed";
    EXPECT_EQ(pev.m_WeekEvent, 2);
    est = estBefore;
    pev = pevBefore;

    // The game's id; the header alone is an acknowledgement, not an id.
    std::fill(std::begin(GameWork::World().uuid), std::end(GameWork::World().uuid), 0);
    // The id was zeroed just before, so the comparison further down can succeed only if the
    // sixteen bytes really arrive.
    PeerPosts(online, Title::StartSync::kKind, Bytes{});
    flow.ReceiveStartSync();
    EXPECT_EQ(flow.startSyncReceived, 0);
    Title::StartSync start;
    for (std::uint8_t i = 0; i < 16; ++i)
        start.gameId[i] = static_cast<std::uint8_t>(0x10 + i);
    PeerPosts(online, Title::StartSync::kKind, Encoded(start));
    // This goes through TakeStartSync, where the empty message above went through
    // ReceiveStartSync. It sets the same flag and puts the id, bytes 0x10 to 0x1F, into the
    // world's uuid.
    flow.TakeStartSync();
    EXPECT_EQ(flow.startSyncReceived, 1);
    EXPECT_TRUE(std::equal(start.gameId.begin(), start.gameId.end(), GameWork::World().uuid));

    // A continued game's plates: the filled count is the plates whose machine is there.
    Title::ContinueMember plates;
    plates.count = 3;
    // Present is 1, 0 and 1 for the three counted plates, so the filled count must come out as 2
    // and not as the record's count of 3.
    plates.plates = {Plate("Host", 0, 1), Plate("Guest", 1, 0), Plate("", 16, 1), Title::PlayerPlate{}};
    Bytes badCount = Encoded(plates);
    // The count is at the start of the record, and 5 is more than the four plates it has room for.
    badCount[0] = 5;
    PeerPosts(online, Title::ContinueMember::kKind, badCount);
    flow.ReceiveContinueMember();
    EXPECT_EQ(flow.continueChanged, 0);
    PeerPosts(online, Title::ContinueMember::kKind, Encoded(plates));
    flow.ReceiveContinueMember();
    EXPECT_EQ(flow.continueChanged, 1);
    EXPECT_EQ(flow.entries, plates.plates);
    EXPECT_EQ(flow.filledCount, 2);
}

// The mirror of the member's test: the same kinds of record arrive, but from a machine that does
// not own the room, so the flow must keep its values.
TEST_F(SetupRecordsOnline, TheOwnerTakesNoOwnersRecordsFromAMember) {
    OnlineBoard online(true); // the game owns the room
    ASSERT_TRUE(online.Grouped());
    int status = 0;
    Flow flow(&status);
    GameWork::World().gameLevel = 1;
    PeerPosts(online, Title::ParentMember::kKind, Encoded(HostTable()));
    PeerPosts(online, Title::StartSync::kKind, Bytes(16, 0x33));
    flow.ReceiveParentMember();
    flow.ReceiveStartSync();
    EXPECT_EQ(flow.parentMemberValid, 0);
    EXPECT_EQ(flow.startSyncReceived, 0);
    EXPECT_EQ(GameWork::World().gameLevel, 1);
    EXPECT_EQ(flow.players, 0);
    // Dropped records must still leave the queue, or they would wait there for a later receive
    // call.
    EXPECT_EQ(net::QXMatchingInstance().ReceivedCount(), 0u) << "they are taken and dropped";
    EXPECT_EQ(Flow::GetLocalAccountId(), online.SelfId());
}

TEST_F(SetupRecordsOnline, TheHostSendsEachRecordOnceAskedAndOnlyToSomeone) {
    OnlineBoard online(true);
    ASSERT_TRUE(online.Grouped());
    int status = 0;
    Flow flow(&status);
    const Title::ParentMember table = HostTable();
    // SendParentMember gathers its record from the world's level and the flow's fields. Filling
    // all of them from one table lets the peer's bytes be compared with Encoded(table) at the end.
    GameWork::World().gameLevel = table.gameLevel;
    flow.compositionIndex = table.compositionIndex;
    flow.humans = table.humans;
    flow.players = table.players;
    flow.localHumans = table.localHumans;
    flow.filledCount = table.filledCount;
    flow.entries = table.plates;
    flow.seatRecords = table.seatRecords;
    flow.listRecords = table.listRecords;

    // Alone (no member list yet): marked valid, nothing sent, nothing in flight.
    flow.parentMemberRequested = 1;
    // UpdateMembers has not run yet, so the flow's member list is empty. The request is used up
    // and the table marked valid all the same, so a host without members does not wait for a
    // completion that would never come.
    flow.SendParentMember();
    EXPECT_EQ(flow.parentMemberRequested, 0);
    EXPECT_EQ(flow.parentMemberInFlight, 0);
    EXPECT_EQ(flow.parentMemberValid, 1);
    // With no request set, this second call has nothing to do.
    flow.SendParentMember();
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();
    EXPECT_TRUE(PeerTakes(online, Title::ParentMember::kKind).empty());

    // From here the flow knows both machines, itself and the peer, and the sends below have
    // someone to go to. The size check is an ASSERT because the rest of the test depends on it.
    flow.UpdateMembers();
    ASSERT_EQ(flow.members.size(), 2u);
    EXPECT_NE(std::find(flow.joinedIds.begin(), flow.joinedIds.end(), online.peer.Id()), flow.joinedIds.end());
    flow.parentMemberRequested = 1;
    flow.parentTasteRequested = 1;
    flow.continueMemberRequested = 1;
    flow.SendParentMember();
    flow.SendParentTaste();
    flow.SendContinueMember();
    EXPECT_EQ(flow.parentMemberInFlight, 1);
    // A request made while the record is in flight waits for the completion.
    flow.parentMemberRequested = 1;
    // The request must survive this call: if it were cleared while the earlier record is still in
    // flight, the newer state would never be sent.
    flow.SendParentMember();
    EXPECT_EQ(flow.parentMemberRequested, 1);
    // The in-flight flags are cleared by completions that arrive during frames. The loop stops as
    // soon as the three are clear, and the bound of eight makes a missing completion fail the next
    // check instead of hanging.
    for (int i = 0; i < 8 && (flow.parentMemberInFlight || flow.parentTasteInFlight || flow.continueMemberInFlight); ++i)
        GameHarness::Frame();
    EXPECT_EQ(flow.parentMemberInFlight + flow.parentTasteInFlight + flow.continueMemberInFlight, 0);
    // Now that nothing is in flight, the request kept from before goes out as the second table.
    flow.SendParentMember();
    for (int i = 0; i < 8 && flow.parentMemberInFlight; ++i)
        GameHarness::Frame();
    // A completed send does not mean that the peer has the record yet, so a few more frames run
    // before its queue is read.
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();

    // Two tables are expected: the first send and the one that waited. A third would mean that the
    // call made while alone had sent something.
    EXPECT_EQ(PeerTakes(online, Title::ParentMember::kKind), std::vector<Bytes>(2, Encoded(table)));
    EXPECT_EQ(PeerTakes(online, Title::ParentTaste::kKind),
              std::vector<Bytes>{Encoded(Title::MakeParentTaste(GameWork::EstInstance(), GameWork::PevInstance()))});
    // The continue record takes its count from the flow's players, 3, and carries that many plates
    // from the start of the entries.
    Title::ContinueMember plates;
    plates.count = 3;
    std::copy_n(table.plates.begin(), 3, plates.plates.begin());
    EXPECT_EQ(PeerTakes(online, Title::ContinueMember::kKind), std::vector<Bytes>{Encoded(plates)});
    EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());

    // A member's record for the host, and the game image of a continued game.
    Title::ChildEnter enter;
    enter.plate = Plate("Joiner", 3);
    enter.record.nPlay[0] = 4;
    Bytes computer = Encoded(enter);
    // Posted ahead of the good record, so one TakeChildEnter call has to pass over this one and
    // return the next together with its sender. The call after that finds nothing and gives null.
    computer[36] = 17; // a member brings a saved player, not a computer
    PeerPosts(online, Title::ChildEnter::kKind, computer);
    PeerPosts(online, Title::ChildEnter::kKind, Encoded(enter));
    const auto [sender, taken] = Flow::TakeChildEnter();
    EXPECT_EQ(sender, online.peer.Id());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->plate, enter.plate);
    EXPECT_EQ(taken->record.nPlay[0], 4);
    EXPECT_EQ(Flow::TakeChildEnter().second, nullptr);

    const Bytes image = {1, 2, 3, 4, 5};
    // The image is addressed to one machine and carries no record kind, so it has its own take
    // call, which reports sender, size and bytes. The bytes must equal the image, with no header
    // left in front.
    online.peer.qx->PostDataTo(online.SelfId(), image.data(), static_cast<std::uint32_t>(image.size()),
                               [](net::RoomResult) {});
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();
    const Flow::GameImage received = Flow::TakeGameImage();
    EXPECT_EQ(received.sender, online.peer.Id());
    EXPECT_EQ(received.size, image.size());
    ASSERT_NE(received.bytes, nullptr);
    EXPECT_EQ(*received.bytes, image);
    EXPECT_EQ(Flow::TakeGameImage().bytes, nullptr);
}

// The host's waiting room: a joining member takes the first free remote plate once, the table and the
// taste go out, and the member's plate goes again when it leaves.
TEST_F(SetupRecordsOnline, AJoiningMemberTakesAFreeRemotePlateAndLeavesItWhenItGoes) {
    OnlineBoard online(true);
    ASSERT_TRUE(online.Grouped());
    int status = 0;
    Flow flow(&status);
    // The host, a computer player, then the remote seats (the first at 1 + 4 - 3 = 2).
    flow.players = 4;
    // Three humans with one of them local leave two remote seats, 2 and 3. The second one is what
    // a duplicate record could wrongly fill.
    flow.humans = 3;
    flow.localHumans = 1;
    flow.filledCount = 2;
    flow.entries = {Plate("Host", 0), Plate("", 16), Title::PlayerPlate{}, Title::PlayerPlate{}};
    flow.entries[0].memberId = online.SelfId();
    ASSERT_EQ(flow.FirstRemoteSeat(), 2);

    Title::ChildEnter enter;
    enter.plate = Plate("Joiner", 3);
    enter.plate.memberId = 0x999; // whatever it says, the plate is the sender's
    enter.record.nPlay[1] = 8;
    PeerPosts(online, Title::ChildEnter::kKind, Encoded(enter));
    // The same record twice, both waiting before the host looks, so a single ManageGroupMembers
    // call has to seat the first and drop the second.
    PeerPosts(online, Title::ChildEnter::kKind, Encoded(enter));
    flow.ManageGroupMembers();
    EXPECT_EQ(flow.filledCount, 3);
    EXPECT_EQ(flow.entries[2].Name(), "Joiner");
    // The id in the plate was 0x999, so a match with the peer shows that the host writes the
    // message's real sender over it.
    EXPECT_EQ(flow.entries[2].memberId, online.peer.Id());
    EXPECT_EQ(flow.seatRecords[2].nPlay[1], 8);
    EXPECT_EQ(flow.entries[3], Title::PlayerPlate{}) << "the second record of the same member is dropped";
    EXPECT_TRUE(flow.pendingIds.empty());
    for (int i = 0; i < 8 && (flow.parentMemberInFlight || flow.parentTasteInFlight); ++i)
        GameHarness::Frame();
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();
    const auto tables = PeerTakes(online, Title::ParentMember::kKind);
    // One joining member causes one table, even though two of its records were handled.
    ASSERT_EQ(tables.size(), 1u);
    Title::ParentMember table;
    ASSERT_TRUE(Title::Decode(tables[0], table));
    EXPECT_EQ(table.plates, flow.entries);
    EXPECT_EQ(table.filledCount, 3);
    EXPECT_EQ(PeerTakes(online, Title::ParentTaste::kKind).size(), 1u);

    // The departure has to settle before the flow looks again, or ManageGroupMembers would still
    // find the peer in the room.
    online.peer.qx->LeaveGroup(online.peer.script);
    online.Settle();
    flow.ManageGroupMembers();
    EXPECT_EQ(flow.filledCount, 2);
    EXPECT_EQ(flow.entries[2], Title::PlayerPlate{});
    // The seat's record goes along with the plate, so the next member to take seat 2 does not
    // inherit a count of 8.
    EXPECT_EQ(flow.seatRecords[2].nPlay[1], 0);
    EXPECT_EQ(flow.entries[0].Name(), "Host");
}

// The host of a continued game: a member that comes back gets the game image, tells its plates,
// and is present until it leaves again.
TEST_F(SetupRecordsOnline, AContinuingMemberGetsTheImageTakesBackItsPlatesAndIsAbsentWhenItGoes) {
    OnlineBoard online(true);
    ASSERT_TRUE(online.Grouped());
    int status = 0;
    Flow flow(&status);
    flow.players = 3;
    // Host and computer are present and the second seat is absent, so the first filled count is 2.
    // The returning plate raises it to 3.
    flow.entries = {Plate("Host", 0, 1), Plate("Away", 1, 0), Plate("", 16, 1), Title::PlayerPlate{}};
    flow.entries[0].memberId = online.SelfId();
    flow.imageBuffer = std::make_shared<std::vector<std::uint8_t>>(Bytes{7, 6, 5});
    // This first pass finds the peer newly joined: it posts the image buffer to it and notes its
    // id as pending, which means that its plates are still awaited.
    flow.ManageContinueMembers();
    EXPECT_EQ(flow.filledCount, 2);
    EXPECT_EQ(flow.pendingIds, Flow::IdList{online.peer.Id()});
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();
    const auto image = online.peer.qx->TakeReceivedData(net::QXMatching::TagContinueBytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Bytes(image->bytes.begin() + net::QXMatching::kHeaderSize, image->bytes.end()), (Bytes{7, 6, 5}));

    Title::ContinueMember mine;
    mine.count = 1;
    // The plate is first in the peer's record but belongs in the host's second seat. It shares
    // number and terminal byte with the plate named Away and differs in name, so the name cannot
    // be what places it.
    mine.plates[0] = Plate("Back", 1, 1);
    mine.plates[0].memberId = online.peer.Id();
    PeerPosts(online, Title::ContinueMember::kKind, Encoded(mine));
    // Cleared so that the 1 checked below can only come from the second pass.
    flow.continueChanged = 0;
    flow.ManageContinueMembers();
    EXPECT_EQ(flow.entries[1], mine.plates[0]);
    EXPECT_EQ(flow.filledCount, 3);
    EXPECT_EQ(flow.continueChanged, 1);
    EXPECT_TRUE(flow.pendingIds.empty());
    for (int i = 0; i < 8 && flow.continueMemberInFlight; ++i)
        GameHarness::Frame();
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();
    const auto tables = PeerTakes(online, Title::ContinueMember::kKind);
    ASSERT_FALSE(tables.empty());
    Title::ContinueMember sent;
    // The last record is decoded because more than one may have gone out, and only the newest must
    // show the returned plate.
    ASSERT_TRUE(Title::Decode(tables.back(), sent));
    EXPECT_EQ(sent.count, 3);
    EXPECT_EQ(sent.plates[1], mine.plates[0]);

    // Another plate record from the same member is no longer waited for.
    mine.plates[0].SetName("Again");
    PeerPosts(online, Title::ContinueMember::kKind, Encoded(mine));
    // The id left the pending list when the first plates were taken, so this later record changes
    // nothing and the seat keeps the name Back.
    flow.ManageContinueMembers();
    EXPECT_EQ(flow.entries[1].Name(), "Back");

    online.peer.qx->LeaveGroup(online.peer.script);
    online.Settle();
    flow.ManageContinueMembers();
    // The seat is marked absent and the filled count drops from 3 to 2.
    EXPECT_EQ(flow.entries[1].present, 0);
    EXPECT_EQ(flow.filledCount, 2);
}

TEST_F(SetupRecordsOnline, ASendThatFailsMarksTheConnectionLostUnlessItWasMinusNine) {
    OnlineBoard online(true);
    ASSERT_TRUE(online.Grouped());
    std::uint8_t inFlight = 1;
    // FinishPost clears the in-flight flag whatever the result, since a flag left set would hold
    // back later sends of that record. The result decides only whether the connection is marked
    // lost.
    Flow::FinishPost(inFlight, net::RoomResult{0});
    EXPECT_EQ(inFlight, 0);
    inFlight = 1;
    Flow::FinishPost(inFlight, net::RoomResult{-9});
    EXPECT_EQ(inFlight, 0);
    EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
    inFlight = 1;
    // This case comes last because the lost mark is read from the shared matching layer: the check
    // that 0 and -9 leave it unset has to run before it.
    Flow::FinishPost(inFlight, net::RoomResult::SendBufferFull);
    EXPECT_EQ(inFlight, 0);
    EXPECT_TRUE(net::QXMatchingInstance().IsConnectionLost());
}

TEST_F(SetupRecordsOnline, ClearingTheMemberListsClearsEveryFlagAndTheOwnerLatch) {
    OnlineBoard online(true);
    ASSERT_TRUE(online.Grouped());
    int status = 0;
    Flow flow(&status);
    flow.ownerChanged = 1;
    // An update of the member list must not reset the latch. Only ClearMemberLists does so below.
    flow.UpdateMembers();
    EXPECT_EQ(flow.ownerChanged, 1) << "the latch stays set";
    flow.pendingIds.push_back(5);
    // One flag from each of four records is set, mixing requested, in-flight, changed and received
    // ones.
    for (std::uint8_t* flag : {&flow.parentMemberRequested, &flow.parentTasteInFlight, &flow.continueChanged,
                               &flow.startSyncReceived})
        *flag = 1;
    flow.ClearMemberLists();
    EXPECT_TRUE(flow.members.empty() && flow.pendingIds.empty() && flow.joinedIds.empty());
    // The flags are unsigned bytes, so their sum is 0 only if each of them is 0.
    EXPECT_EQ(flow.ownerChanged + flow.parentMemberRequested + flow.parentTasteInFlight + flow.continueChanged +
                  flow.startSyncReceived,
              0);
}

} // namespace SetupRecordsOnlineTestLocal
