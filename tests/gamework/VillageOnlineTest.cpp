// Villages and the devil online, on the running game and a peer of the online harness in one lobby.
// Each scene is played twice. First on the machine of player 0 (this game, player 0 at its
// keyboard): every message of the scene's syncs (pad syncs, the message windows' decision syncs,
// the one-shot presses of the village cursor, the duel's kind-16 messages) goes to the peer, which
// keeps them. Then as the other machine plays it: player 0 belongs to the peer, which sends those
// messages, and this machine's keyboard (now player 1's) presses Cancel throughout. Both plays end
// with the same choices, records and generator.
#include "game/BoardOnlineFixture.h"
#include "gamework/DevilFixture.h"
#include "support/RandomDraws.h"

#include "event/character/ShopJankenSendData.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/window/CWindowMessage.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/message/MessageWindow.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/village/Village.h"
#include "gamework/village/VillageBehaviourCoVillage.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace VillageOnlineTestLocal {

using TestSupport::BoardScene;
using Tag = net::QXMatching::Tag;

constexpr std::uint32_t kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20, kHand0 = 0x80;
constexpr int kVillage = 0;
// The tag of the duel's messages, which have a kind of their own.
constexpr std::int32_t kJanken = -1;
constexpr std::array<Tag, 7> kSyncTags{Tag::TagPad,   Tag::TagKey,     Tag::TagSkip,        Tag::TagTextEnd,
                                       Tag::TagValue, Tag::TagOneshot, Tag::TagDecisionStop};

// A message the game sent the peer: its tag, its sequence counted from the family's counter when
// the scene began, and its payload.
struct Sent {
    std::int32_t tag;
    std::int32_t offset;
    std::vector<std::uint8_t> payload;
};

struct Play {
    std::vector<Sent> sent;
    std::vector<std::uint32_t> oneshots; // the buttons of the one-shot messages sent
    int janken = 0;                      // kind-16 messages sent
    int bouts = 0;
    std::vector<long long> records;
    CRandom::State random{};
};

std::int32_t Counter(const net::QXMatching::Sequences& s, std::int32_t tag) {
    if (tag == Tag::TagPad) return s.pad;
    if (tag == Tag::TagValue) return s.value;
    if (tag == Tag::TagOneshot || tag == Tag::TagOneshotAck) return s.oneshot;
    return s.decision;
}

// The pad batches a play sent.
int PadBatches(const Play& play) {
    return int(std::count_if(play.sent.begin(), play.sent.end(),
                             [](const Sent& m) { return m.tag == Tag::TagPad; }));
}

// The first state along one generator's own sequence whose next draws, modulo 3, are hands.
CRandom::State HandsFrom(const std::vector<int>& hands) {
    CRandom walker(1);
    for (int n = 0; n < 10000000; ++n) {
        CRandom::State state;
        walker.GetState(state);
        CRandom probe(0);
        probe.SetState(state);
        bool ok = true;
        for (const int hand : hands)
            ok = ok && int(probe.Next(2147483647) % 3) == hand;
        if (ok) return state;
        walker.Step();
    }
    ADD_FAILURE() << "no state gives the hands";
    return {};
}

// The person at player 0's keyboard in another player's village: reads key waits on, answers yes,
// presses the planned cursor keys at the village cursor (one every 20 frames), and in every bout
// plays hand 0, the village's hands of the bout coming from the bout's state set as its glyphs
// appear. Without hands the keyboard is player 1's, which presses Cancel now and then.
class VillagePerson {
public:
    std::shared_ptr<GameWork::Village> village;
    std::deque<std::uint32_t> cursorKeys;
    std::vector<CRandom::State> bouts;
    bool hands = true;
    int boutsSeen = 0;
    std::function<void()> duelBegins; // once, as the first bout's glyphs appear

    void Frame() {
        Gamepad::Words& words = GamepadInstance().Slot(FieldItemSupport::kKeyboard);
        words = Gamepad::Words{};
        ++m_frame;
        const auto glyph = village ? village->GetObject(50) : nullptr;
        const bool glyphShown = glyph && glyph->GetVisible() != 0;
        std::uint32_t press = 0;
        if (glyphShown && !m_glyphShown) {
            if (hands && boutsSeen < int(bouts.size())) {
                CRandom::GetInstance()->SetState(bouts[std::size_t(boutsSeen)]);
                m_hand = true;
            } else if (!hands && boutsSeen == 0) {
                // This machine's generator has wandered off before the first message arrives: the
                // messages' states decide.
                CRandom::GetInstance()->SetState({12345, 77});
            }
            if (boutsSeen == 0 && duelBegins) std::exchange(duelBegins, nullptr)();
            ++boutsSeen;
        } else if (!hands) {
            press = m_frame % 7 == 0 ? kCancel : 0u;
        } else if (m_hand) {
            press = kHand0;
            m_hand = false;
        } else if (m_frame % 2 == 0) {
            const auto m = Game::MessageWindow();
            const auto cursor = village ? village->GetObject(10) : nullptr;
            if (m && m->IsQuestionShown() && m->GetQuestion() && m->GetQuestion()->GetChoice().active) {
                press = kDecide;
            } else if (m && m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) {
                press = kDecide;
            } else if (cursor && cursor->GetVisible() != 0 && ++m_cursorFrames % 20 == 0 &&
                       !cursorKeys.empty()) {
                press = cursorKeys.front();
                cursorKeys.pop_front();
            }
        }
        m_glyphShown = glyphShown;
        words.hold = words.trigger = words.repeat = press;
    }

private:
    int m_frame = 0;
    int m_cursorFrames = 0;
    bool m_glyphShown = false;
    bool m_hand = false;
};

class VillageScenes : public BoardModeTest {
protected:
    VillageScenes() : m_auto(Game::AutoInputFlag), m_speed(GameWork::EstInstance().m_msgSpeed) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~VillageScenes() override {
        Game::AutoInputFlag = m_auto;
        GameWork::EstInstance().m_msgSpeed = m_speed;
    }

    // Plays one scene of player 0 on a board scene over map 0. Without replay player 0 is this
    // machine's (keyboard 4) and `person` plays it; with replay player 0 is the peer's (the seats
    // swapped), which sends the given messages. prepare changes the record, start starts the scene,
    // each runs before every frame, and records reads what the play left.
    Play PlayScene(const std::vector<Sent>* replay, const TestSupport::BoardRecord& board,
                   const std::function<void()>& prepare, const std::function<void(BoardScene&)>& start,
                   const std::function<void()>& each,
                   const std::function<std::vector<long long>()>& records) {
        Play play;
        BoardTest::OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        TestSupport::BoardRecord seated = board;
        seated.Player(0).netPlayerId = online.SelfId();
        seated.Player(1).netPlayerId = online.peer.Id();
        UseRecord(seated);
        GameWork::World().currentPlayer = 0;
        if (prepare) prepare();
        GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
        net::QXMatching& game = net::QXMatchingInstance();
        net::QXMatching& peer = *online.peer.qx;
        m_peer = &peer;
        const net::QXMatching::Sequences first = game.GetSequences();
        if (replay) {
            GameWork::PlayerParam& other = GameWork::GetPlayerParam(1);
            std::swap(acting.netPlayerId, other.netPlayerId);
            std::swap(acting.pad_slot, other.pad_slot);
            for (const Sent& message : *replay) {
                if (message.tag == kJanken) continue; // sent as the duel begins
                const std::int32_t kind =
                    net::QXMatching::MakeKind(Counter(first, message.tag) + message.offset, message.tag);
                peer.PostData(kind, message.payload.data(), std::uint32_t(message.payload.size()),
                              [](net::RoomResult) {});
            }
        }
        const auto peerScript = online.peer.script;
        online.Pump([&] {
            if (each) each();
            if (peerScript->Empty() && peer.IsInGroup()) net::SyncWait(peerScript, peer);
            const net::QXMatching::Sequences now = game.GetSequences();
            // The peer acknowledges each one-shot exchange the game closes.
            for (std::int32_t seq = first.oneshot; seq <= now.oneshot + 1; ++seq) {
                const std::int32_t ack = net::QXMatching::MakeKind(seq, Tag::TagOneshotAck);
                while (peer.TakeReceivedData(ack))
                    peer.PostData(ack, nullptr, 0, [](net::RoomResult) {});
            }
            for (const Tag tag : kSyncTags) {
                for (std::int32_t seq = Counter(first, tag); seq <= Counter(now, tag) + 1; ++seq)
                    while (auto data = peer.TakeReceivedData(net::QXMatching::MakeKind(seq, tag))) {
                        Sent sent{tag, seq - Counter(first, tag),
                                  std::vector<std::uint8_t>(
                                      data->bytes.begin() + net::QXMatching::kHeaderSize, data->bytes.end())};
                        if (tag == Tag::TagOneshot && sent.payload.size() == sizeof(net::OneshotSendData)) {
                            net::OneshotSendData value{};
                            std::memcpy(&value, sent.payload.data(), sizeof value);
                            play.oneshots.push_back(std::uint32_t(value.buttons));
                        }
                        play.sent.push_back(std::move(sent));
                    }
            }
            while (auto data = peer.TakeReceivedData(Event::ShopJankenSendData::kMessageKind)) {
                ++play.janken;
                play.sent.push_back(
                    {kJanken, 0,
                     std::vector<std::uint8_t>(data->bytes.begin() + net::QXMatching::kHeaderSize,
                                               data->bytes.end())});
            }
        });
        auto scene = BoardScene::Steps({
            [&](BoardScene& s) {
                s.ReadMap(0);
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                Game::InitVillageTable();
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
            },
            [&](BoardScene& s) {
                CRandom::GetInstance()->SetState({2026, 8});
                start(s);
            },
        });
        if (Enter(scene) == nullptr) {
            ADD_FAILURE() << "the board did not start";
            return play;
        }
        EXPECT_TRUE(
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 12000, "the scene"));
        GameHarness::beforeFrame = nullptr;
        EXPECT_FALSE(game.IsConnectionLost());
        EXPECT_FALSE(peer.IsConnectionLost());
        play.records = records();
        play.random = TestSupport::Random();
        m_peer = nullptr;
        LeaveBoard();
        return play;
    }

    // Posts the duel's messages of a play from the peer.
    static void PostJanken(net::QXMatching& peer, const std::vector<Sent>& sent) {
        for (const Sent& message : sent)
            if (message.tag == kJanken)
                peer.PostData(Event::ShopJankenSendData::kMessageKind, message.payload.data(),
                              std::uint32_t(message.payload.size()), [](net::RoomResult) {});
    }

    // Player 0 (a person, 1000 in cash, nothing in the pocket) visits village 0 of player 1: a
    // level-1 village with 5000 saved and treasure 29; the visit's event draw is none.
    Play VisitVillage(const std::vector<Sent>* replay, std::deque<std::uint32_t> cursorKeys,
                      const std::vector<std::vector<int>>& villageHands) {
        TestSupport::BoardRecord board;
        board.Human(4).Human(6).Online(1).Story(1).Calendar(1, 2).VillainWaits();
        VillagePerson person;
        person.hands = replay == nullptr;
        person.cursorKeys = std::move(cursorKeys);
        for (const auto& hands : villageHands)
            person.bouts.push_back(HandsFrom(hands));
        if (replay) person.duelBegins = [this, replay] { PostJanken(*m_peer, *replay); };
        Play play = PlayScene(
            replay, board,
            [] {
                GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
                visitor.item.fill(0);
                visitor.n_item = 0;
                visitor.p.money = 1000;
                visitor.prize = visitor.max_prize = 0;
                visitor.crime = 0;
                visitor.rob_money.fill(0);
            },
            [&](BoardScene& s) {
                // The village squares are set by now.
                GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
                v.owner = 1;
                v.lv = 1;
                v.total = 5000;
                v.trs = 29;
                // The visit's first draw: 6 of 8, no village event.
                for (std::int32_t seed = 1;; ++seed) {
                    CRandom probe(seed);
                    CRandom::State state;
                    probe.GetState(state);
                    if (probe.Next(2147483647) % 8 == 6) {
                        CRandom::GetInstance()->SetState(state);
                        break;
                    }
                }
                person.village = GameWork::Village::Create(kVillage);
                s.StartCo(Game::GameBehaviour::MakeCo<GameWork::VillageBehaviour::CoVillage>(person.village));
            },
            [&] { person.Frame(); },
            [] {
                const GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
                const GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
                return std::vector<long long>{p.p.money,
                                              p.prize,
                                              p.max_prize,
                                              p.crime,
                                              p.p.status[14],
                                              p.rob_money[1],
                                              p.ass[0],
                                              v.total,
                                              v.trs,
                                              v.owner,
                                              Game::GetTreasureCount(0, 29)};
            });
        play.bouts = person.boutsSeen;
        return play;
    }

    // The peer's matching layer while a play runs.
    net::QXMatching* m_peer = nullptr;

private:
    std::int32_t m_auto;
    GameWork::Est::Speed m_speed;
};

// The scenes and the devil's Land Warp.
class VillageOnline : public VillageScenes {
protected:
    // The devil's event menu: with replay the peer's messages play it.
    Play LandWarp(const std::vector<Sent>* replay) {
        TestSupport::BoardRecord board;
        board.Human(4).Human(6).Online(1).Story(5);
        DevilSupport::Person person;
        if (!replay) {
            person.keys = {kDecide, FieldItemSupport::kDown, FieldItemSupport::kDown, kDecide};
            person.answers = {0, 0};
        }
        int frame = 0;
        return PlayScene(
            replay, board,
            [] {
                GameWork::DevilRules::EnterDevilForm(0, 1);
                GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
                devil.p.type = GameWork::DevilRules::kDevilType;
                devil.biri_cnt = 10;
                devil.ct = 2;
                devil.p.map = 3;
                devil.p.cx = 70;
                devil.p.cy = 20;
            },
            [&person](BoardScene& s) {
                person.scene = std::static_pointer_cast<BoardScene>(s.shared_from_this());
                s.StartCo(Game::MenuSteps::devilEvent());
            },
            [&] {
                if (!replay) {
                    person.Frame();
                    return;
                }
                Gamepad::Words& words = GamepadInstance().Slot(FieldItemSupport::kKeyboard);
                words.hold = words.trigger = words.repeat = ++frame % 7 == 0 ? kCancel : 0u;
            },
            [] {
                const GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
                return std::vector<long long>{p.p.cx, p.p.cy, p.ct, p.p.map, p.biri_cnt};
            });
    }
};

// Hand 0 beats hand 1 and loses to hand 2; a tied bout is two village hands of 0.
TEST_F(VillageOnline, AHumansRaidSendsOneMessagePerBoutAndBothMachinesEndAlike) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> villageHands; // per bout
        bool won;
    };
    for (const Case& c : std::vector<Case>{
             {"won", {{1}}, true}, {"lost", {{2}}, false}, {"tied, then won", {{0, 0}, {1}}, true}}) {
        SCOPED_TRACE(c.name);
        const Play raider = VisitVillage(nullptr, {kDecide}, c.villageHands);
        EXPECT_EQ(raider.bouts, int(c.villageHands.size()));
        EXPECT_EQ(raider.janken, int(c.villageHands.size())) << "one kind-16 message per bout";
        EXPECT_EQ(raider.records[6], 1) << "raided once";
        if (c.won) {
            EXPECT_EQ(raider.records[0], 6000) << "the revenue taken";
            EXPECT_EQ(raider.records[7], 0);
        } else {
            EXPECT_EQ(raider.records[1], 15000) << "the bounty";
            EXPECT_EQ(raider.records[7], 5000);
        }

        const Play other = VisitVillage(&raider.sent, {}, {});
        EXPECT_EQ(other.janken, 0) << "the other machine sends no hands";
        EXPECT_TRUE(other.oneshots.empty());
        EXPECT_EQ(other.bouts, raider.bouts);
        EXPECT_EQ(other.records, raider.records);
        EXPECT_EQ(other.random.state, raider.random.state);
        EXPECT_EQ(other.random.counter, raider.random.counter);
    }
}

// The village cursor's presses reach the other machine as one-shot values: with nothing in the
// pocket the menu is the raid and leaving. A cancel opens the menu again on "leave", a second
// exchange.
TEST_F(VillageOnline, TheVillageCursorsPressesGiveTheSameChoiceOnBothMachines) {
    struct Case {
        const char* name;
        std::deque<std::uint32_t> keys;
        bool raids;
    };
    for (const Case& c : std::vector<Case>{{"right, decide: leave", {kRight, kDecide}, false},
                                           {"cancel, decide: leave", {kCancel, kDecide}, false},
                                           {"right, left, decide: raid", {kRight, kLeft, kDecide}, true}}) {
        SCOPED_TRACE(c.name);
        const Play here = VisitVillage(nullptr, c.keys, {{1}});
        EXPECT_EQ(here.oneshots, std::vector<std::uint32_t>(c.keys.begin(), c.keys.end()));
        EXPECT_EQ(here.records[6], c.raids ? 1 : 0) << "raided";
        EXPECT_EQ(here.records[7], c.raids ? 0 : 5000);

        const Play there = VisitVillage(&here.sent, {}, {});
        EXPECT_TRUE(there.oneshots.empty()) << "the other machine sends no presses";
        EXPECT_EQ(there.bouts, here.bouts);
        EXPECT_EQ(there.records, here.records);
        EXPECT_EQ(there.random.state, here.random.state);
        EXPECT_EQ(there.random.counter, here.random.counter);
    }
}

// The devil (player 0, ten points, on continent 2 of five open) takes Land Warp, says yes, picks
// the third row of the list (continent 3) and yes again: both machines land it on (94, 51) of map 0.
TEST_F(VillageOnline, ALandWarpChosenOnOneMachineLandsBothOnTheSameSquare) {
    const Play here = LandWarp(nullptr);
    EXPECT_EQ(here.records, (std::vector<long long>{94, 51, 3, 0, 0}));
    ASSERT_GT(PadBatches(here), 0) << "the menu and the list are pad syncs of player 0";
    const Play there = LandWarp(&here.sent);
    EXPECT_EQ(PadBatches(there), 0) << "the other machine sends no pad";
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
}

} // namespace VillageOnlineTestLocal
