// The boss charge of every area through the square dispatch, with computer players unless a human
// must answer.
#include "game/story/BossChargeFixture.h"

#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <array>

namespace BossChargeTestLocal {

using namespace BossChargeTesting;
using TestSupport::BoardRecord;
using BossChargeTest = BossChargeFixture;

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
         [this](BoardScene&) {
             EXPECT_EQ(Player().p.cy, 15u);
             // The gift is entry (draw mod 5) of 2, 4, 5, 19, 34, the charge's only draw; the scolding
             // names it and the first player with the second mark.
             const int gift = std::array<int, 5>{2, 4, 5, 19, 34}[DrawFrom(log.atCharge) % 5];
             EXPECT_EQ(int(Player().magic[0]), gift);
             const auto scolding = std::find_if(log.shown.begin(), log.shown.end(),
                                                [](const Game::ShownMessage& m) { return m.textId == 4764; });
             ASSERT_NE(scolding, log.shown.end());
             ASSERT_EQ(scolding->args.size(), 2u);
             const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsMagic, gift);
             ASSERT_NE(name, nullptr);
             EXPECT_EQ(scolding->args[0].value, name);
             EXPECT_EQ(scolding->args[1].value, Player(1).p.name);
         }},
    });
}

// The hand-over collects with its kind: kind 5 (the storm, the ice, the egg, the necklace) leaves out
// the player's ally standing on the square, kind 0 (the envoy, a refused offer) takes him in; a
// player who is no ally is fought under either kind.
TEST_F(BossChargeTest, TheHandOverCollectsWithItsKindSoOnlyKindFiveSparesTheAlly) {
    UseRecord(BoardRecord().Computer().Computer().Seed(11));
    const auto onTheSquare = [](bool ally, unsigned flags) {
        return [ally, flags] {
            GameWork::PlayerParam& other = Player(1);
            other.p.map = 0;
            other.p.cx = kColumn;
            other.p.cy = kRow;
            other.p.hp = other.p.max_hp = 100;
            other.p.status[0] = other.p.status[23] = other.p.status[27] = 0;
            other.ufo = 0;
            other.flg = 0;
            other.union_p = ally ? 0 : -1;
            Player().union_p = ally ? 1 : -1;
            Player().flg = flags;
        };
    };
    const std::string withOther = "battle 0,58,1";
    Run({
        {2, 1, onTheSquare(true, 0), {"charge", "msg 3205", kFought}, 2},
        {2, 1, onTheSquare(false, 0), {"charge", "msg 3205", withOther}, 2},
        {10, 11, onTheSquare(true, 0x100), {"charge", "msg 4763", withOther}, 12},
        {10, 1, onTheSquare(true, 0), {"charge", "msg 4267", "msg 4268", withOther}, 2},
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

} // namespace BossChargeTestLocal
