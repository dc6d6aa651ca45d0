// Charging the area's boss: the real square dispatch, made through the turn cycle's maker, runs for
// the acting computer player standing on a fixture square together with the boss, and its battle
// entry plays the charge scene (the game's own maker) before the fight. The battle, the board events
// and the hell scene are recorded and end at once; the messages shown are recorded by text id.
#include "game/BoardModeFixture.h"

#include "battle/standins/BattleScene.h"
#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"
#include "framework/random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoMakers.h"
#include "game/script/MessageLog.h"
#include "game/square/DispatchMakers.h"
#include "game/square/DispatchWords.h"
#include "game/standins/CoHellAnm.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/story/CoBossEvCharge.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "graphics/2d/BG_CellAnime.h"
#include "graphics/board/FieldMap.h"
#include "graphics/resource/Texture.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;
template <class F> using Scope = typename Game::Maker<F>::Scope;

constexpr int kColumn = 42, kRow = 63;
constexpr int kBattleSquare = 10;

CoPtr Ends() {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

CRandom::State RandomState() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

// The draw value CRandom::Rand gives from a state.
std::uint32_t DrawFrom(const CRandom::State& state) {
    CRandom copy(0);
    copy.SetState(state);
    return (copy.Step() % 0xFFFFFFFEu) >> 1;
}

GameWork::PlayerParam& Player(int p = 0) {
    return GameWork::GetPlayerParam(p);
}
GameWork::Param& Boss() {
    return GameWork::GetEnemy(Game::kBossFighter - 4).p;
}

// What a dispatch started and showed: "charge", "battle a,b", "event n", "hell n", "msg id".
class ChargeLog : public Game::IMessageLog {
public:
    ChargeLog()
        : m_messages(*this), m_charge(Game::Makers::bossEvCharge,
                                      [this, f = Game::Makers::bossEvCharge.Get()] {
                                          entries.push_back("charge");
                                          if (forceState) CRandom::GetInstance()->SetState(*forceState);
                                          forceState.reset();
                                          atCharge = RandomState();
                                          // A stale list: the hand-over must collect the targets at the
                                          // square again.
                                          Game::TargetList.fighters = {Game::kBossFighter, 7, -1, -1, -1};
                                          Game::TargetList.count = 2;
                                          return f();
                                      }),
          m_battle(Battle::Makers::battle,
                   [this](int count, const Battle::FighterList& list) {
                       std::string s = "battle ";
                       for (int i = 0; i < std::min(count, 5); ++i)
                           s += (i ? "," : "") + std::to_string(list[std::size_t(i)]);
                       entries.push_back(s);
                       bossPostAtBattle = Boss().status[0];
                       return Ends();
                   }),
          m_event(Game::Makers::boardEvent,
                  [this](int n) {
                      entries.push_back("event " + std::to_string(n));
                      return Ends();
                  }),
          m_hell(Game::Makers::hellAnm, [this, f = Game::Makers::hellAnm.Get()](int n) {
              entries.push_back("hell " + std::to_string(n));
              atHell = RandomState();
              return f(n);
          }) {}

    // The boss's portrait opens with a message of its own (no text id); only texts are recorded.
    void Shown(const Game::ShownMessage& message) override {
        if (message.textId < 0) return;
        entries.push_back("msg " + std::to_string(message.textId));
    }

    std::vector<std::string> entries;
    CRandom::State atCharge{};
    CRandom::State atHell{};
    int bossPostAtBattle = -1;
    // The generator's state at the start of the next charge, when set.
    std::optional<CRandom::State> forceState;

private:
    Utility::Service<Game::IMessageLog>::Scope m_messages;
    Scope<CoPtr()> m_charge;
    Scope<CoPtr(int, const Battle::FighterList&)> m_battle;
    Scope<CoPtr(int)> m_event;
    Scope<std::shared_ptr<Game::CoHellAnm>(int)> m_hell;
};

// One charge: story and event, what is set up after the player and the boss are placed, what the
// dispatch started and showed (in order), TURN `event` afterwards, and a check of the rest.
struct Charge {
    int story;
    int event;
    std::function<void()> setUp;
    std::vector<std::string> started;
    int eventAfter;
    std::function<void(BoardScene&)> check = {};
};

class BossChargeTest : public BoardModeTest {
protected:
    void TearDown() override {
        BoardModeTest::TearDown();
        Game::TargetList = Game::TargetRecord{};
        Game::AreaFirstVillage = m_areaFirstVillage;
    }

    // The acting player 0 and the boss on the fixture square of the shown main board, with a
    // battle square under them.
    static void Place(BoardScene& s, int story, int event) {
        GameWork::TURN& turn = GameWork::World().turn;
        turn.story = story;
        turn.event = event;
        GameWork::PlayerParam& p = Player();
        p.p.map = 0;
        p.ct = 0;
        p.p.cx = kColumn;
        p.p.cy = kRow;
        p.p.hp = p.p.max_hp = 100;
        p.p.status[0] = 0;
        p.battle = 0;
        p.flg = 0;
        p.union_p = -1;
        // The board's per-frame update is hook 1, as the turn cycle installs it while a turn plays
        // (the battle entry clears it): it brings the computer players' queued presses.
        s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
        GameWork::Param& b = Boss();
        b.map = 0;
        b.cx = kColumn;
        b.cy = kRow;
        b.hp = 100;
        b.type = 150;
        b.status[0] = 1;
        GameWork::GetEnemy(Game::kBossFighter - 4).rank = 3;
        GameWork::World().currentPlayer = 0;
        s.SetMapPosition(kColumn, kRow);
        Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, static_cast<std::uint16_t>(kBattleSquare));
        Game::UpdateCpuInputFlag(0);
        Game::SelectActingPad();
    }

    // Enters the board and runs each charge through the square dispatch, checking each afterwards.
    // Every player is a computer: nothing is pressed.
    void Run(const std::vector<Charge>& charges) {
        std::vector<BoardScene::Step> steps{[](BoardScene& s) { s.ReadMap(0); }};
        for (std::size_t i = 0; i < charges.size(); ++i) {
            steps.push_back([this, &charges, i](BoardScene& s) {
                const Charge& c = charges[i];
                Place(s, c.story, c.event);
                if (c.setUp) c.setUp();
                log.entries.clear();
                log.bossPostAtBattle = -1;
                spritesBefore = s.SpriteAnimeCount();
                s.StartCo(Game::Makers::disMasu(&Player().p, &Player()));
            });
            steps.push_back([this, &charges, i](BoardScene& s) {
                const Charge& c = charges[i];
                const std::string label =
                    "story " + std::to_string(c.story) + " event " + std::to_string(c.event);
                // "..." at the end: only the entries before it are checked.
                std::vector<std::string> seen = log.entries;
                if (!c.started.empty() && c.started.back() == "..." && seen.size() >= c.started.size() - 1)
                    seen.resize(c.started.size() - 1), seen.push_back("...");
                EXPECT_EQ(seen, c.started) << label;
                EXPECT_EQ(GameWork::World().turn.event, c.eventAfter) << label;
                if (c.check) c.check(s);
            });
        }
        auto scene = BoardScene::Steps(std::move(steps));
        ASSERT_NE(Enter(scene), nullptr);
        // Each charge, with the battle entry around it, ends within its bound, or the test fails.
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); },
                                                          2000 * int(charges.size() + 1), "the charges"));
    }

    // The boss was released from its post before the battle, which the targets collected again at
    // the square ("battle 0,58", not the stale list) shows.
    void BossStaysAndIsReleased() const {
        EXPECT_EQ(Boss().hp, 100);
        EXPECT_EQ(log.bossPostAtBattle, 0) << "the boss is released from its post";
    }

    ChargeLog log;
    std::size_t spritesBefore = 0;

private:
    std::int32_t m_areaFirstVillage = Game::AreaFirstVillage;
};

const std::string kFought = "battle 0,58";
const std::string kStale = "battle 0,58,7";

// A generator state whose next Rand value has the given parity.
CRandom::State StateWithParity(std::uint32_t parity) {
    for (std::int32_t seed = 1;; ++seed)
        if (DrawFrom({1, seed}) % 2 == parity) return {1, seed};
}

TEST_F(BossChargeTest, EachAreaPlaysItsConfrontationAndHandsTheBattleOver) {
    UseRecord(BoardRecord().Computer().Computer().Seed(11));
    const auto released = [this](BoardScene&) { BossStaysAndIsReleased(); };
    const auto kept = [this](BoardScene&) {
        EXPECT_EQ(log.bossPostAtBattle < 0 ? 1 : log.bossPostAtBattle, 1);
    };
    const auto keepsOneEffect = [this](BoardScene& s) {
        BossStaysAndIsReleased();
        EXPECT_EQ(s.SpriteAnimeCount(), spritesBefore + 1);
    };
    Run({
        // A line alone hands nothing over: the battle fights the list the dispatch had.
        {1, 1, {}, {"charge", "msg 282", kStale}, 2, kept},
        {2, 1, {}, {"charge", "msg 3205", kFought}, 2, released},
        {3, 1, {}, {"charge", "msg 284", kStale}, 2, kept},
        {4, 11, {}, {"charge", "msg 260", kStale}, 12, kept},
        // The ice keeps its second effect file's entry, the necklace its effect's.
        {5, 1, {}, {"charge", "msg 4767", "msg 4765", "msg 4766", kFought}, 2, keepsOneEffect},
        // The guardian of the fried egg: a computer answers by a draw.
        {7,
         1,
         [this] { log.forceState = StateWithParity(0); },
         {"charge", "msg 4255", "msg 4251", "msg 4252", "msg 4253", kFought},
         2,
         released},
        {7,
         1,
         [this] { log.forceState = StateWithParity(1); },
         {"charge", "msg 4255", "msg 4251", "msg 4252", "msg 4254", kFought},
         2,
         released},
        {8, 1, {}, {"charge", "msg 1189", "msg 1188", kFought}, 2, keepsOneEffect},
        {9, 1, {}, {"charge", "msg 271", kStale}, 2, kept},
        {9, 11, {}, {"charge", "msg 272", kStale}, 12, kept},
        {9, 21, {}, {"charge", "msg 273", kStale}, 22, kept},
        {9, 31, {}, {"charge", "msg 274", kStale}, 32, kept},
        // Past the fourth meeting the boss has nothing more to say: only `event` rises.
        {9, 41, {}, {"charge", kStale}, 42, kept},
        // Areas without a confrontation.
        {0, 1, {}, {"charge", kStale}, 2, kept},
        // In the last area the dispatch fights only a player with the first mark once `event` is 10.
        {10, 21, {}, {"charge"}, 22, kept},
    });
}

TEST_F(BossChargeTest, TheCastleBossVanishesWithoutABattle) {
    UseRecord(BoardRecord().Computer().Computer().Seed(11));
    Run({{6, 1, {}, {"charge", "event 6"}, 2, [](BoardScene&) {
              EXPECT_EQ(Boss().hp, 0);
              EXPECT_EQ(Boss().status[0], 0);
          }}});
}

TEST_F(BossChargeTest, HeavensEnvoyFightsTheMarkedAndGivesTheOthersMagicAndSendsThemBack) {
    UseRecord(BoardRecord().Computer().Computer().Seed(11));
    Run({
        {10, 11, [] { Player().flg = 0x100; }, {"charge", "msg 4763", kFought}, 12},
        {10, 11, [] { Player().flg = 0x300; }, {"charge", "msg 4762", kFought}, 12},
        // The second branch brings `event` back, so the envoy acts again at the next charge.
        {10,
         11,
         [] {
             Player(1).flg = 0x200;
             for (auto& slot : Player().magic)
                 slot = 0;
         },
         {"charge", "msg 4764", "..."},
         11,
         [](BoardScene&) {
             EXPECT_EQ(Player().p.cy, 15u);
             const auto& gifts = Game::CoBossEvCharge::kGiftMagic;
             EXPECT_NE(std::find(gifts.begin(), gifts.end(), int(Player().magic[0])), gifts.end())
                 << "the player received one of the envoy's gifts";
         }},
    });
}

TEST_F(BossChargeTest, AComputerRefusesTheDemonLordAndFights) {
    UseRecord(BoardRecord().Computer().Computer().Seed(11));
    Run({{10, 1, {}, {"charge", "msg 4267", "msg 4268", kFought}, 2, [this](BoardScene&) {
              BossStaysAndIsReleased();
              EXPECT_EQ(Player().flg & 0x300u, 0u);
          }}});
}

// A human accepts the offer (decide answers yes): the player is marked, the boss slot goes to the
// final boss, the player is sent to an open village by one draw and the hell scene plays; the
// square dispatch then runs the second mark's event.
TEST_F(BossChargeTest, AcceptingTheOfferSendsThePlayerToAVillageByOneDraw) {
    UseRecord(BoardRecord().Human(4).Computer().Seed(11));
    Hold({{4, 0x10}});
    const auto oneDraw = [this] {
        CRandom copy(0);
        copy.SetState(log.atCharge);
        copy.Step();
        CRandom::State after{};
        copy.GetState(after);
        EXPECT_EQ(after.state, log.atHell.state) << "the offer makes exactly one draw";
        EXPECT_EQ(after.counter, log.atHell.counter);
    };
    const std::vector<std::string> accepted{"charge",   "msg 4267", "msg 4269",
                                            "msg 4271", "hell 0",   "event 8"};
    Run({
        {10, 1, [] { Game::AreaFirstVillage = 3; }, accepted, 11,
         [this, oneDraw](BoardScene&) {
             oneDraw();
             EXPECT_EQ(Player().flg & 0x300u, 0x300u);
             EXPECT_EQ(Boss().type, 178u) << "the final boss took the boss slot";
             const GameWork::VILLAGE& v = GameWork::World().villages[DrawFrom(log.atCharge) % 3];
             EXPECT_EQ(Player().p.cx, v.cx);
             EXPECT_EQ(Player().p.cy, v.cy);
             EXPECT_EQ(Player().ct, int(v.continent));
             EXPECT_EQ(Player().p.map, 0);
         }},
        // No area open: the draw is still made and the player keeps its square.
        {10, 1, [] { Game::AreaFirstVillage = 0; }, accepted, 11,
         [oneDraw](BoardScene&) {
             oneDraw();
             EXPECT_EQ(Player().p.cx, unsigned(kColumn));
             EXPECT_EQ(Player().p.cy, unsigned(kRow));
         }},
        // With an ally: the alliance ends on both sides and the shared treasures become the player's
        // own, flagged and capped; the ally and the shared array keep theirs.
        {10,
         1,
         [] {
             Game::AreaFirstVillage = 0;
             Player().union_p = 1;
             Player().union_t = 0;
             Player().union_d = 3;
             Player(1).union_p = 0;
             Player(1).union_t = 0;
             Player(1).union_d = 3;
             Player().trs = {};
             Player(1).trs = {};
             Player().trs[5] = 98;
             auto& shared = GameWork::World().unionTreasures[0];
             std::fill(std::begin(shared), std::end(shared), 0u);
             shared[5] = 3;
             shared[7] = 0x80 | 2;
         },
         {"charge", "msg 4267", "msg 4269", "msg 4270", "msg 4271", "hell 0", "event 8"},
         11,
         [](BoardScene&) {
             EXPECT_EQ(Player().union_p, -1);
             EXPECT_EQ(Player().union_d, 0u);
             EXPECT_EQ(Player(1).union_p, -1);
             EXPECT_EQ(Player(1).union_d, 0u);
             EXPECT_EQ(Player().trs[5], 0x80u | 99u);
             EXPECT_EQ(Player().trs[7], 0x80u | 2u);
             EXPECT_EQ(Player().trs[6], 0u);
             EXPECT_EQ(Player(1).trs[5], 0u);
             EXPECT_EQ(GameWork::World().unionTreasures[0][5], 3u);
             EXPECT_EQ(GameWork::World().unionTreasures[0][7], 0x82u);
         }},
    });
}

// Without the effect files the ice and the necklace report the paths, show nothing and play on to
// the battle.
TEST_F(BossChargeTest, AMissingEffectFileIsReportedAndTheChargeStillEnds) {
    UseRecord(BoardRecord().Computer().Computer().Seed(11));
    Scope<QX2D::ResourceBytes(const std::string&)> unreadable(
        GameWork::readEffectFile, [](const std::string&) { return QX2D::ResourceBytes{}; });
    const auto released = [this](BoardScene&) { BossStaysAndIsReleased(); };
    testing::internal::CaptureStderr();
    Run({
        {5, 1, {}, {"charge", "msg 4767", "msg 4765", "msg 4766", kFought}, 2, released},
        {8, 1, {}, {"charge", "msg 1189", "msg 1188", kFought}, 2, released},
    });
    const std::string errors = testing::internal::GetCapturedStderr();
    for (const char* path : {"/Field/Effect/EFFECT32_00.spranm", "/Field/Effect/EFFECT32_01.spranm",
                             "/Field/Effect/EFFECT29_00.spranm"})
        EXPECT_NE(errors.find(path), std::string::npos) << path;
}

} // namespace
