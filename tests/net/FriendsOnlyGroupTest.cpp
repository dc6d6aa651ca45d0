// Friends-only groups with the players' own lists: each machine reads its Friends.ini when it opens
// online play; the group's owner opens a friends-only group, a joiner whose list names the owner
// gets in, a stranger is refused, and a player the owner blocks is kicked while the others stay.
#include "OnlinePeers.h"
#include "net/IRoom.h"
#include "net/steam/FriendList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace net;
using namespace NetTest;

namespace FriendsOnlyGroupTestLocal {

// One machine: its own program folder with its Friends.ini, its lobby client under its name.
struct Machine {
    // Opens online play as part of construction, so a Machine has sent its open request before it
    // is handed out; the fixture's frames then carry it through.
    Machine(STEAM::LocalHub& hub, const std::string& name, const std::string& lists)
        : service(hub.Connect(name)), matching(service), qx(matching, game) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before qx.Open runs below.
        std::ofstream(folder.Path() / std::string(STEAM::FriendList::kFileName)) << lists;
        // The callback holds this, so a Machine must not move once built; the fixture keeps each
        // one behind a unique_ptr.
        matching.SetFriendListFile(
            [this] { return (folder.Path() / std::string(STEAM::FriendList::kFileName)).string(); });
        qx.Open(script, QXMatching::Type::Type0);
    }
    // Member order matters: matching is built from service, and qx from matching and game, so each
    // must be declared after what it uses. Destruction runs the other way round.
    TestSupport::TempDir folder;
    std::shared_ptr<STEAM::Service> service;
    STEAM::Matching matching;
    FakeGame game;
    QXMatching qx;
    std::shared_ptr<CoroutineStack> script = std::make_shared<CoroutineStack>();
};

class FriendsOnlyGroup : public ::testing::Test {
protected:
    // The reference stays valid when later machines are added, because the vector moves only the
    // pointers. The three frames step the machines added earlier too.
    Machine& Add(const std::string& name, const std::string& lists = {}) {
        machines.push_back(std::make_unique<Machine>(hub, name, lists));
        Frames(3);
        return *machines.back();
    }
    // One frame steps the machines in the order they were added, each with its qx first and then
    // the coroutine stack that its requests were started on.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            for (auto& machine : machines) {
                machine->qx.FrameUpdate();
                machine->script->Run();
            }
    }
    // The ASSERT needs a void function and, when it fails, leaves only this helper: the calling
    // test goes on.
    void Open(Machine& owner) {
        CreateRoomCondition condition;
        condition.gameMode = 1;
        condition.participantMax = 4;
        condition.binData.assign(104, 0);
        condition.binData[84] = 1; // friends only
        owner.qx.CreateGroup(owner.script, condition);
        Frames(4);
        ASSERT_TRUE(owner.qx.IsInGroup());
    }
    // The machine looks for groups (every group of the setup, as a joiner does) and enters the one
    // it finds; the enter result.
    int Enter(Machine& joiner) {
        joiner.qx.SearchGroup(joiner.script, nullptr);
        Frames(4);
        const auto rooms = joiner.qx.GetFoundGroups();
        // An ASSERT cannot be used in a function that returns int. The explicit failure is needed
        // because -100 alone would satisfy the tests that only expect a result other than 0.
        if (!rooms || rooms->GetCount() != 1) {
            ADD_FAILURE() << "groups found: " << (rooms ? rooms->GetCount() : -1);
            return -100;
        }
        joiner.qx.EnterGroup(joiner.script, rooms->GetItem(0), "");
        Frames(12);
        return joiner.qx.GetEnterResult();
    }
    // Counts members as this machine sees them, so tests can compare the views of owner and
    // joiners; 0 when it is in no room.
    int Members(Machine& machine) {
        const auto room = machine.matching.GetCurrentRoom();
        return room ? room->GetMemberCount() : 0;
    }

    // Declared before the machines so that it is destroyed after them, as their services were
    // connected through it.
    STEAM::LocalHub hub;
    std::vector<std::unique_ptr<Machine>> machines;
};

TEST_F(FriendsOnlyGroup, AFriendJoinsAndAStrangerIsRefused) {
    Machine& owner = Add("Alice", "[Friends]\nBob\n");
    Machine& friendly = Add("Bob", "# Bob's lists\n[Friends]\n  Alice  \n");
    Machine& stranger = Add("Dave", "[Friends]\nCarol\n");
    Open(owner);
    // Neither list names the other: Alice has Bob, Dave has Carol. Dave tries first, so the final
    // count of 2 also shows that his attempt left no member behind.
    EXPECT_EQ(Enter(stranger), -5);
    EXPECT_FALSE(stranger.qx.IsInGroup());
    EXPECT_EQ(Enter(friendly), 0);
    EXPECT_TRUE(friendly.qx.IsInGroup());
    EXPECT_EQ(Members(owner), 2);
}

TEST_F(FriendsOnlyGroup, APlayerTheOwnerBlocksIsKickedAndTheFriendsStay) {
    Machine& owner = Add("Alice", "[Friends]\nBob\nCarol\n[Blocked]\nMallory\n");
    Machine& bob = Add("Bob", "[Friends]\nAlice\n");
    Machine& carol = Add("Carol", "[Friends]\nAlice\n");
    // Mallory's own list names the owner, so it gives no ground for a refusal; only the owner's
    // block does.
    Machine& mallory = Add("Mallory", "[Friends]\nAlice\n");
    Open(owner);
    EXPECT_EQ(Enter(bob), 0);
    EXPECT_NE(Enter(mallory), 0);
    EXPECT_FALSE(mallory.qx.IsInGroup());
    // Carol enters after the kick, which shows that the group still takes friends; Alice, Bob and
    // Carol make the 3 counted below.
    EXPECT_EQ(Enter(carol), 0);
    Frames(4);
    EXPECT_EQ(Members(owner), 3);
    for (Machine* member : {&bob, &carol}) {
        EXPECT_TRUE(member->qx.IsInGroup());
        EXPECT_FALSE(member->qx.IsConnectionLost());
        EXPECT_EQ(Members(*member), 3);
    }
}

// A joiner does not enter a group that holds a player it blocks.
TEST_F(FriendsOnlyGroup, AJoinerStaysOutOfAGroupWithAPlayerItBlocks) {
    // The owner's file is empty, yet Bob gets in: his own list naming Alice is enough.
    Machine& owner = Add("Alice");
    Machine& bob = Add("Bob", "[Friends]\nAlice\n");
    Machine& carol = Add("Carol", "[Friends]\nAlice\n[Blocked]\nBob\n");
    Open(owner);
    // Bob must be inside before Carol tries, or there would be no blocked player for her to meet;
    // hence the ASSERT. Her list names Alice, so friendship with the owner does not outweigh the
    // block.
    ASSERT_EQ(Enter(bob), 0);
    EXPECT_NE(Enter(carol), 0);
    EXPECT_FALSE(carol.qx.IsInGroup());
    EXPECT_EQ(Members(owner), 2);
}

TEST_F(FriendsOnlyGroup, TheLinesOfFriendsIniLeftOutAreNamedOnStandardErrorWhenOnlinePlayOpens) {
    // Capture starts before Add because the constructor already opens online play.
    testing::internal::CaptureStderr();
    Add("alice", "Bob\n[Friends]\nBob\n");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Friends.ini line 1: a name outside [Friends] and [Blocked]"), std::string::npos)
        << said;
}

TEST(FriendListTest, ReadsBothListsAndNamesTheLinesItRefuses) {
    std::string problem;
    const auto lists = STEAM::FriendList::Parse(
        "Stray\n[Friends]\nAlice\n\n; a comment\nBob\r\nAlice\n[Enemies]\nEve\n[Blocked]\nMallory\n" +
            std::string(65, 'x') + "\n",
        &problem);
    EXPECT_EQ(lists.Friends(), (std::vector<std::string>{"Alice", "Bob"}));
    EXPECT_EQ(lists.Blocked(), (std::vector<std::string>{"Mallory"}));
    EXPECT_NE(problem.find("Friends.ini line 1:"), std::string::npos) << problem;
    EXPECT_NE(problem.find("line 8: unknown list [Enemies]"), std::string::npos) << problem;
    EXPECT_NE(problem.find("line 9: a name outside"), std::string::npos) << problem;
    EXPECT_NE(problem.find("line 12: a name longer than 64 bytes"), std::string::npos) << problem;
    // The problem text still holds the complaints from Parse, so finding it empty afterwards shows
    // that Load clears it. A missing file gives empty lists and is no problem.
    const auto missing = STEAM::FriendList::Load("/nonexistent/Friends.ini", &problem);
    EXPECT_TRUE(missing.Friends().empty() && missing.Blocked().empty());
    EXPECT_TRUE(problem.empty());
}

} // namespace FriendsOnlyGroupTestLocal
