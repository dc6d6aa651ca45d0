// The Examine window and the Data screen online: the running game and a peer of the online tests'
// harness in one lobby. On the acting machine (player 0 at this machine's keyboard) the person
// examines an item shop and a square where a monster and the other player stand (the list, a
// status page) and opens All Villages with a village's map view and detail; every input message of
// those screens (the pad batches of the command menu, the cursor and the Data screen, the decision
// syncs of the messages) goes to the peer, which meets every barrier. The same turn is then played
// as the other machine plays it: player 0 belongs to the peer, which sends what the acting machine
// sent, while this machine's keyboard presses keys of its own. Both show the same windows at the
// same waits and end with the same records and the same generator.
#include "game/BoardOnlineFixture.h"
#include "game/SentMessages.h"
#include "game/inspect/ViewsFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/DataRules.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

#include <array>
#include <string>
#include <vector>

namespace DataViewsOnlineTestLocal {

using namespace ViewsTest;
using Tag = net::QXMatching::Tag;

using OnlineTest::Counter;
using OnlineTest::CountOf;
using OnlineTest::Sent;

// The other machine: it meets every barrier and keeps what the game sends; as player 0's machine
// (replay given) it first sends the messages of the acting machine's play.
class Peer {
public:
    Peer(BoardTest::OnlineBoard& online, const std::vector<Sent>* replay)
        : m_online(online), m_start(net::QXMatchingInstance().GetSequences()) {
        if (!replay) return;
        for (const Sent& message : *replay) {
            const std::int32_t kind =
                net::QXMatching::MakeKind(Counter(m_start, message.tag) + message.offset, message.tag);
            m_online.peer.qx->PostData(kind, message.payload.data(), std::uint32_t(message.payload.size()),
                                       [](net::RoomResult) {});
        }
    }

    void Frame() {
        net::QXMatching& peer = *m_online.peer.qx;
        if (m_online.peer.script->Empty() && peer.IsInGroup()) net::SyncWait(m_online.peer.script, peer);
        const net::QXMatching::Sequences now = net::QXMatchingInstance().GetSequences();
        for (const Tag tag : OnlineTest::kSentTags)
            for (std::int32_t seq = Counter(m_start, tag); seq <= Counter(now, tag) + 1; ++seq)
                while (auto data = peer.TakeReceivedData(net::QXMatching::MakeKind(seq, tag)))
                    sent.push_back(
                        {tag, seq - Counter(m_start, tag),
                         std::vector<std::uint8_t>(data->bytes.begin() + net::QXMatching::kHeaderSize,
                                                   data->bytes.end())});
        m_online.script->Run();
        m_online.peer.Frame();
    }

    std::vector<Sent> sent;

private:
    BoardTest::OnlineBoard& m_online;
    net::QXMatching::Sequences m_start;
};

// What a person reads in the windows of the views at one wait.
std::string Describe(const Sight& sight) {
    std::string out;
    for (const int slot : {4, 5, 6, 7, 9, 10}) {
        const ShownWindow& w = sight[slot];
        if (!w.present) continue;
        out += "[" + std::to_string(slot) + "]";
        for (const ShownText& t : w.texts) {
            out += t.chars + "(";
            for (const std::string& a : t.args)
                out += a + ",";
            out += ")";
        }
        for (const ShownMark& m : w.marks)
            out += "m" + std::to_string(m.mark) + "@" + std::to_string(m.x) + "," + std::to_string(m.y);
        out += w.itemsText + " c" + std::to_string(w.cursor);
    }
    return out + " board " + std::to_string(sight.board.first) + "," + std::to_string(sight.board.second);
}

struct Outcome {
    std::vector<Sent> sent;
    std::vector<std::string> sights, lists;
    std::vector<int> shown;
    std::vector<std::int64_t> record;
    int examined = 0, screens = 0;
};

class DataViewsOnline : public ViewsFixture {
protected:
    // The turn of player 0; actingHere: player 0 is this machine's (a person at keyboard 4), else
    // the peer's, which sends replay.
    Outcome Play(bool actingHere, const std::vector<Sent>* replay) {
        Outcome out;
        BoardTest::OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        const std::uint64_t self = online.SelfId(), peerId = online.peer.Id();
        TestSupport::BoardRecord record;
        record.Human(actingHere ? 4 : 6).Human(actingHere ? 6 : 4).Online(1).Seed(4242).Story(1);
        record.Player(0).netPlayerId = actingHere ? self : peerId;
        record.Player(1).netPlayerId = actingHere ? peerId : self;
        record.Player(1).x = 15;
        record.Player(1).y = 32;
        UseRecord(record);
        Peer peer(online, replay);
        eachFrame = [&peer] { peer.Frame(); };
        Plan plan;
        plan.commands = {kExamineRow, kExamineRow, kDataRow};
        plan.squares = {{14, 32}, {15, 32}};
        // The shop: cancel; the list: the monster, its status cancelled, the list cancelled; All
        // Villages: village 0 on the map, its detail, then the list and the menu cancelled.
        plan.keys = {kCancel, kCancel, kDecide, kDecide};
        plan.lists = {0, -1, Game::kDataVillages, 1, -1, -1};
        messages.messages.clear();
        const bool ended = ViewsFixture::Play(plan, [this](TestSupport::BoardScene& s) {
            Paint(s, 14, 32, 70);
            Paint(s, 15, 32, 10);
            GameWork::ResetWorldState();
            GameWork::World().turn.story = 1;
            Player(0).p.name = "Alice";
            Player(1).p.name = "Bob";
            GameWork::EnemyParam& e = GameWork::World().enemies[2].m_param;
            e.p.cx = 15;
            e.p.cy = 32;
            e.p.map = 0;
            e.p.hp = e.p.max_hp = 30;
            e.p.name = "Slime";
            for (int f = 0; f < 4 + GameWork::WorldRecord::kEnemyCount; ++f)
                if (f >= 4 || f < GameWork::GetPlayerCount()) Game::CalcFighterParam(f);
        });
        eachFrame = nullptr;
        EXPECT_TRUE(ended) << "the turn ends";
        EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
        out.sent = peer.sent;
        for (const Sight& s : hand->sights)
            out.sights.push_back(Describe(s));
        for (const Sight& s : hand->listSights)
            out.lists.push_back(Describe(s));
        for (const Game::ShownMessage& m : messages.messages)
            out.shown.push_back(m.textId);
        // The record as both machines hold it: which machine and pad a player sits at differs.
        std::vector<std::pair<int, std::uint64_t>> seats;
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            seats.emplace_back(Player(i).pad_slot, Player(i).netPlayerId);
            Player(i).pad_slot = -1;
            Player(i).netPlayerId = 0;
        }
        out.record = RecordAndGenerator();
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            std::tie(Player(i).pad_slot, Player(i).netPlayerId) = seats[std::size_t(i)];
        out.examined = int(inspects.size());
        out.screens = int(datas.size());
        EXPECT_EQ(unchanged, std::vector<bool>(3, true)) << "two Examine views and the Data screen read only";
        LeaveBoard();
        return out;
    }
};

TEST_F(DataViewsOnline, ExamineAndAllVillagesFollowTheActingMachineAndShowTheSameOnBoth) {
    const Outcome acting = Play(true, nullptr);
    EXPECT_EQ(acting.examined, 2);
    EXPECT_EQ(acting.screens, 1);
    ASSERT_EQ(acting.sights.size(), 4u) << "the shop, the monster's status, the map view, the detail";
    EXPECT_NE(acting.sights[0].find("ItemShop"), std::string::npos) << acting.sights[0];
    EXPECT_NE(acting.sights[1].find("Slime"), std::string::npos) << acting.sights[1];
    EXPECT_GE(CountOf(acting.sent, Tag::TagPad), 3)
        << "the command menu, the cursors and the Data screen send their pads";

    const Outcome other = Play(false, &acting.sent);
    EXPECT_EQ(CountOf(other.sent, Tag::TagPad), 0) << "the other machine sends no pad batch";
    EXPECT_EQ(other.examined, acting.examined);
    EXPECT_EQ(other.screens, acting.screens);
    EXPECT_EQ(other.sights, acting.sights);
    EXPECT_EQ(other.lists, acting.lists);
    EXPECT_EQ(other.shown, acting.shown);
    EXPECT_EQ(other.record, acting.record) << "the same records and generator";
}

} // namespace DataViewsOnlineTestLocal
