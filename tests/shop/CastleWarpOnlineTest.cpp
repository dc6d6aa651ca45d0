// The castle's warp online, on the running game and a peer of the online harness in one lobby. On
// the machine of player 0 (the game, with player 0 at its keyboard) the person greets the castle,
// takes the warp panel, picks continent 1 and pays; every message of the visit's syncs (the pad
// sync of the menus and the list, the decision syncs of the windows) goes to the peer. The same visit
// is then played as the other machine plays it: player 0 belongs to the peer, which sends those
// messages, and this machine's keyboard presses cancel throughout. Both plays land player 0 on the
// same square with the same records and generator.
#include "game/BoardOnlineFixture.h"
#include "shop/ShopFixture.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "shop/castle/ShopCastle.h"

#include <array>
#include <utility>
#include <deque>
#include <vector>

namespace CastleWarpOnlineTestLocal {

constexpr std::uint32_t D = 0x10, C = 0x20, Right = 0x8;

// A message the game sent the peer: its tag, its sequence counted from the family's counter when
// the visit began, and its payload.
struct Sent {
    std::int32_t tag;
    std::int32_t offset;
    std::vector<std::uint8_t> payload;
};

struct Outcome {
    std::vector<Sent> sent;
    std::vector<long long> records;
    CRandom::State random{};
};

// The sequence counter of a tag's family.
std::int32_t Counter(const net::QXMatching::Sequences& s, std::int32_t tag) {
    if (tag == net::QXMatching::TagPad) return s.pad;
    if (tag == net::QXMatching::TagValue) return s.value;
    return s.decision;
}

constexpr std::array<std::int32_t, 6> kTags{net::QXMatching::TagPad,      net::QXMatching::TagKey,
                                            net::QXMatching::TagSkip,     net::QXMatching::TagTextEnd,
                                            net::QXMatching::TagValue,    net::QXMatching::TagDecisionStop};

class CastleWarpOnline : public ShopSceneTest {
protected:
    CastleWarpOnline() : m_auto(Game::AutoInputFlag), m_speed(GameWork::EstInstance().m_msgSpeed) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~CastleWarpOnline() override {
        Game::AutoInputFlag = m_auto;
        GameWork::EstInstance().m_msgSpeed = m_speed;
    }

    // One visit of the castle by player 0 in week 1 with continents 0 and 1 open. Without replay
    // player 0 is this machine's and the pad plays the warp; with replay player 0 is the peer's,
    // which sends the given messages.
    Outcome Visit(const std::vector<Sent>* replay) {
        Outcome out;
        BoardTest::OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        EnterWith(online.Record());
        GameWork::World().currentPlayer = 0;
        Game::AutoInputFlag = 0;
        Game::AreaIndex = 2;
        GameWork::World().turn.week = 1;
        GameWork::PlayerParam& person = GameWork::GetPlayerParam(0);
        person.p.money = 1000;
        person.p.cx = 66;
        person.p.cy = 60;
        person.ct = 0;
        net::QXMatching& game = net::QXMatchingInstance();
        net::QXMatching& peer = *online.peer.qx;
        const net::QXMatching::Sequences start = game.GetSequences();
        if (replay) {
            // The other machine's seats: player 0 is the peer's, on a pad of that machine, and
            // player 1 is this machine's, at its keyboard.
            GameWork::PlayerParam& other = GameWork::GetPlayerParam(1);
            std::swap(person.netPlayerId, other.netPlayerId);
            std::swap(person.pad_slot, other.pad_slot);
            for (const Sent& message : *replay) {
                const std::int32_t kind = net::QXMatching::MakeKind(Counter(start, message.tag) + message.offset, message.tag);
                peer.PostData(kind, message.payload.data(), std::uint32_t(message.payload.size()), [](net::RoomResult) {});
            }
        }
        // The pad the visit listens to, as the square dispatch sets it.
        GamepadInstance().SetTarget(person.pad_slot, false);
        auto castle = Shop::ShopCastle::Create();
        // Greeting; the warp panel; row 0 (continent 1); yes to the fee; "understood".
        ShopTest::PadPlan pad({D, D, Right, Right, D, D, D, D});
        pad.shop = castle;
        pad.messages = &messages;
        const auto peerScript = online.peer.script;
        online.Pump([&] {
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = replay ? (frame % 7 == 0 ? C : 0u) : pad.Next();
            if (peerScript->Empty() && peer.IsInGroup()) net::SyncWait(peerScript, peer);
            // What the game sent, sequence by sequence, around each family's counter.
            for (const std::int32_t tag : kTags) {
                const std::int32_t now = Counter(game.GetSequences(), tag);
                for (std::int32_t seq = Counter(start, tag); seq <= now + 1; ++seq)
                    while (auto data = peer.TakeReceivedData(net::QXMatching::MakeKind(seq, tag)))
                        out.sent.push_back({tag, seq - Counter(start, tag),
                                            std::vector<std::uint8_t>(data->bytes.begin() + net::QXMatching::kHeaderSize,
                                                                      data->bytes.end())});
            }
        });
        Open(castle);
        EXPECT_TRUE(RunVisit(6000)) << messages.Last(8);
        GameHarness::beforeFrame = nullptr;
        if (!replay) {
            EXPECT_TRUE(pad.Done()) << "every press of the plan was taken";
        }
        const GameWork::PlayerParam& after = GameWork::GetPlayerParam(0);
        out.records = {after.p.cx, after.p.cy, after.ct, after.p.money, GameWork::World().turn.week};
        out.random = TestSupport::Random();
        LeaveBoard();
        return out;
    }

    TestSupport::MessageRecorder messages;

private:
    std::int32_t m_auto;
    GameWork::Est::Speed m_speed;
};

TEST_F(CastleWarpOnline, AWarpChosenOnOneMachineLandsBothOnTheSameSquare) {
    const Outcome acting = Visit(nullptr);
    EXPECT_EQ(acting.records, (std::vector<long long>{32, 46, 1, 800, 1})) << "continent 1's church, for 200";
    ASSERT_FALSE(acting.sent.empty());
    messages.messages.clear();
    const Outcome other = Visit(&acting.sent);
    EXPECT_EQ(other.records, acting.records);
    EXPECT_EQ(other.random.state, acting.random.state);
    EXPECT_EQ(other.random.counter, acting.random.counter);
}

} // namespace CastleWarpOnlineTestLocal
