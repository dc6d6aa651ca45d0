// The spells on goods cast by the person at the keyboard from Use, in the running board game on
// the null device: Purse Cutter destroys one possession (or finds nothing), Vacuum drains one base
// stat (or fails on a stat of 1), Mix-up and Soul Shuffle shuffle among the players the spell
// reached, Samaritan cures. Each cast leaves the scene's sprite list, flag 0x20 and the effect
// modes as it found them, and the same record and CRandom state whatever C rand() does.
#include "gamework/FieldItemFixture.h"
#include "gamework/magic/CastAtKeyboard.h"

#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/GoodsSpellMakers.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <numeric>
#include <vector>

namespace GoodsSpellsTestLocal {

using CastSupport::Person;
using CastSupport::Calls;

using FieldItemSupport::kDecide;

constexpr std::uint16_t kSquareKind = 10;
constexpr int kColumn = 50, kRow = 55;
constexpr int kPurseCutter = 32, kVacuum = 31, kMixUp = 33, kSamaritan = 30, kSoulShuffle = 45;

// What a cast found and left.
struct Left {
    std::size_t setsBefore = 0, setsAfter = 0;
    std::uint32_t flag20Before = 0, flag20After = 0;
    int fxMode = -1, drawMode = -1;
    CRandom::State random{};
    std::vector<int> texts;
};

class GoodsSpells : public FieldItemTest {
protected:
    // Player 0 at the keyboard and players 1 and 2 (computers, asleep so every roll lands) share a
    // square; setUp adjusts the record before the cast.
    void SetUpCast(int magic, int players = 3) {
        TestSupport::BoardRecord board = TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard);
        for (int p = 1; p < players; ++p)
            board.Computer();
        UseRecord(board.Story(1));
        GameWork::World().currentPlayer = 0;
        for (int p = 0; p < players; ++p) {
            GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
            pp.p.cx = kColumn;
            pp.p.cy = kRow;
            pp.p.map = 0;
            pp.item = {};
            pp.n_item = 0;
            pp.magic = {};
            pp.n_magic = 0;
            pp.weapon = pp.armor = pp.shield = 0;
            pp.p.m_atk = pp.p.m_def = 0;
            pp.p.m_atk_n = 0;
            pp.flg &= ~(GameWork::Magic::kFlagProtector | GameWork::Magic::kFlagActed | GameWork::Magic::kFlagTargeted);
            if (p > 0) pp.p.status[1] = 1;
        }
        GameWork::GetPlayerParam(0).magic[0] = unsigned(magic);
        GameWork::GetPlayerParam(0).n_magic = 1;
    }
    static GameWork::PlayerParam& P(int n) { return GameWork::GetPlayerParam(n); }

    // Casts `magic` from Use: one pick of player 1 on the square, or yes to everyone.
    Left Cast(int magic, unsigned cRandSeed = 1) {
        std::srand(cRandSeed);
        Left left;
        TestSupport::MessageRecorder log;
        Person person;
        const bool everyone = magic == kMixUp || magic == kSoulShuffle;
        if (everyone) {
            person.plan.answers = {kDecide};
        } else {
            person.plan.cursor = {kDecide};
            person.keys.listKeys = {kDecide};
        }
        GameHarness::beforeFrame = [&person] { person.Frame(); };
        auto scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, kSquareKind);
            Game::SelectActingPad();
            Game::UpdateCpuInputFlag(0);
            left.setsBefore = s.SpriteAnimeCount();
            left.flag20Before = Game::GameFlags & Game::Flag::kWaitingForInput;
            s.StartCo(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic));
        }});
        EXPECT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the cast to end");
        TestSupport::FrameWatchdog().RunUntil([] { return GameWork::Magic::GetInstance().fxMode == 0; }, 400,
                                              "the shake to die away");
        GameHarness::beforeFrame = nullptr;
        left.setsAfter = scene->SpriteAnimeCount();
        left.flag20After = Game::GameFlags & Game::Flag::kWaitingForInput;
        left.fxMode = GameWork::Magic::GetInstance().fxMode;
        left.drawMode = GameWork::Magic::GetInstance().drawMode;
        left.random = TestSupport::Random();
        for (const auto& m : log.messages)
            left.texts.push_back(m.textId);
        EXPECT_EQ(left.setsAfter, left.setsBefore) << "the spell's sprite sets are erased";
        EXPECT_EQ(left.flag20After, left.flag20Before);
        EXPECT_EQ(left.fxMode, 0);
        EXPECT_FALSE(Holds(magic)) << "the spell is used up";
        return left;
    }
    static bool Holds(int magic) { return GameWork::Goods::GetInstance().FindGoods(0, 256, magic, 0) != 0; }
    static bool Shows(const Left& left, int text) {
        return std::find(left.texts.begin(), left.texts.end(), text) != left.texts.end();
    }
    // Everything the goods spells may change, to compare two runs.
    static std::vector<long long> Goods() {
        std::vector<long long> v;
        for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
            const GameWork::PlayerParam& pp = P(p);
            v.insert(v.end(), pp.item.begin(), pp.item.end());
            v.insert(v.end(), pp.magic.begin(), pp.magic.end());
            v.insert(v.end(), pp.p.status.begin(), pp.p.status.end());
            for (const long long x : {(long long)pp.n_item, (long long)pp.n_magic, (long long)pp.p.money,
                                      (long long)pp.weapon, (long long)pp.armor, (long long)pp.shield,
                                      (long long)pp.p.m_atk, (long long)pp.p.m_atk_n, (long long)pp.p.m_def,
                                      (long long)pp.p.b_atk, (long long)pp.p.b_def, (long long)pp.p.b_mgc,
                                      (long long)pp.p.b_spd, (long long)pp.b_phy, (long long)pp.p.hp})
                v.push_back(x);
        }
        for (const GameWork::VILLAGE& village : GameWork::World().villages)
            v.push_back(village.owner);
        return v;
    }
};

TEST_F(GoodsSpells, PurseCutterDestroysOneHeldThingAndSortsBothPocketsOrSaysThereIsNothing) {
    SetUpCast(kPurseCutter);
    P(1).item = {1, 2, 3, 4, 5};
    P(1).n_item = 5;
    P(1).magic = {3, 4};
    P(1).n_magic = 2;
    const Left left = Cast(kPurseCutter);
    if (HasFatalFailure()) return;
    EXPECT_EQ(P(1).n_item + P(1).n_magic, 6u) << "one possession is gone";
    for (unsigned s = P(1).n_item; s < 16; ++s)
        EXPECT_EQ(P(1).item[s], 0u) << "the items are packed";
    for (unsigned s = P(1).n_magic; s < 16; ++s)
        EXPECT_EQ(P(1).magic[s], 0u) << "the field magic is packed";
    EXPECT_TRUE(Shows(left, 2468));
    EXPECT_EQ(GameWork::UseSteps::MagicEffectResult, 1);

    // A target with nothing: the message, no show, the spell used up all the same.
    SetUpCast(kPurseCutter);
    const Left empty = Cast(kPurseCutter);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Shows(empty, 2469));
    EXPECT_FALSE(Shows(empty, 2468));
}

TEST_F(GoodsSpells, VacuumMovesOnePointOfTheDrawnStatOrFailsOnAStatOfOne) {
    SetUpCast(kVacuum);
    for (GameWork::PlayerParam* pp : {&P(0), &P(1)}) {
        pp->p.b_atk = pp->p.b_def = pp->p.b_mgc = pp->p.b_spd = 5;
        pp->b_phy = 5;
    }
    const Left left = Cast(kVacuum);
    if (HasFatalFailure()) return;
    const int caster[5] = {P(0).p.b_atk, P(0).p.b_def, P(0).p.b_mgc, P(0).p.b_spd, P(0).b_phy};
    const int target[5] = {P(1).p.b_atk, P(1).p.b_def, P(1).p.b_mgc, P(1).p.b_spd, P(1).b_phy};
    int drained = -1;
    for (int s = 0; s < 5; ++s)
        if (target[s] == 4) drained = s;
    ASSERT_GE(drained, 0) << "one stat was drained";
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(target[s], s == drained ? 4 : 5);
        EXPECT_EQ(caster[s], s == drained ? 6 : 5);
    }
    EXPECT_TRUE(Shows(left, 2337 + drained)) << "the message of the drained stat";

    // Every stat at 1: nothing moves and the cast says it failed.
    SetUpCast(kVacuum);
    P(1).p.b_atk = P(1).p.b_def = P(1).p.b_mgc = P(1).p.b_spd = 1;
    P(1).b_phy = 1;
    P(0).p.b_atk = 9;
    const Left failed = Cast(kVacuum);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Shows(failed, 2342));
    EXPECT_EQ(P(1).p.b_atk + P(1).p.b_def + P(1).p.b_mgc + P(1).p.b_spd + P(1).b_phy, 5);
    EXPECT_EQ(P(0).p.b_atk, 9);
}

TEST_F(GoodsSpells, MixUpShufflesAmongThePlayersItReachedAndShowsWhatItSwapped) {
    // Player 2 holds a Magic Mirror: the spell is turned away and player 2 keeps everything.
    const auto setUp = [this] {
        SetUpCast(kMixUp);
        P(0).p.money = 100;
        P(1).p.money = 0;
        P(2).p.money = 50;
        P(0).item = {1, 2};
        P(0).n_item = 2;
        P(0).m_item = 12;
        P(1).m_item = 12;
        P(1).weapon = 3;
        P(2).item = {20};
        P(2).n_item = 1;
    };
    setUp();
    const Left left = Cast(kMixUp);
    if (HasFatalFailure()) return;
    const int mode = GameWork::Magic::GetInstance().shuffleMode;
    ASSERT_GE(mode, 0);
    ASSERT_LE(mode, 2);
    EXPECT_TRUE(Shows(left, 2344 + mode));
    EXPECT_EQ(P(2).p.money, 50) << "the reflected player keeps its money";
    EXPECT_EQ(P(2).n_item, 0u) << "the mirror was used up, nothing else taken or given";
    std::vector<int> money{P(0).p.money, P(1).p.money};
    std::sort(money.begin(), money.end());
    EXPECT_EQ(money, (std::vector<int>{0, 100}));
    EXPECT_EQ(P(0).n_item + P(1).n_item, 2u);
    EXPECT_EQ(P(0).weapon + P(1).weapon, 3u);
    EXPECT_NE(P(0).flg & GameWork::Magic::kFlagActed, 0u);
    EXPECT_EQ(P(0).flg & GameWork::Magic::kFlagTargeted, 0u);
    for (const auto& icon : GameWork::Magic::GetInstance().icons)
        EXPECT_EQ(icon[GameWork::Magic::kIconY], 0) << "no symbol is left flying";

    // The same cast under another C rand() seed gives the same records and the same CRandom state.
    const std::vector<long long> first = Goods();
    setUp();
    const Left again = Cast(kMixUp, 7777);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Goods(), first);
    EXPECT_EQ(again.random.state, left.random.state);
    EXPECT_EQ(again.random.counter, left.random.counter);
}

// The shuffle itself on the caster's board, the mode drawn first (here 0: five money symbols for
// each player it reaches). Each symbol leaves on a draw of 0 in 8 and takes two draws for its
// flight; the flight of five symbols thus takes at least 5 x 3 draws and 26 frames of one draw to
// rise out of sight.
TEST_F(GoodsSpells, TheShuffleAppendsTheCasterStrikesOutTheReflectedAndFliesEachReachedPlayersSymbols) {
    for (const bool mirror : {false, true}) {
        SCOPED_TRACE(mirror);
        SetUpCast(kMixUp, 2);
        if (mirror) {
            P(1).item[0] = 20;
            P(1).n_item = 1;
        }
        Game::TargetList = {};
        Game::TargetList.fighters[0] = 1;
        Game::TargetList.count = 1;
        GameWork::Magic::GetInstance().shuffleMode = -1;
        CRandom::State start{};
        std::size_t setsBefore = 0, setsAfter = 0;
        FieldItemSupport::Keyboard keyboard;
        GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
        auto scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            setsBefore = s.SpriteAnimeCount();
            // The next draw is 0.
            CRandom::GetInstance()->SetState({0, 8});
            start = TestSupport::Random();
            s.StartCo(Game::GameBehaviour::MakeCo<Calls>(
                [](QXFramework::Behaviour::Ptr self) { GameWork::Magic::GetInstance().barabara(0, kMixUp, self); }));
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the shuffle to end");
        GameHarness::beforeFrame = nullptr;
        setsAfter = scene->SpriteAnimeCount();
        EXPECT_EQ(TestSupport::DrawsFrom(start, 1)[0] % 8, 0u);
        EXPECT_EQ(GameWork::Magic::GetInstance().shuffleMode, 0);
        EXPECT_EQ(Game::TargetList.count, 2);
        EXPECT_EQ(Game::TargetList.fighters[0], mirror ? -1 : 1);
        EXPECT_EQ(Game::TargetList.fighters[1], 0) << "the caster comes last";
        const int draws = TestSupport::Random().counter - start.counter;
        const int reached = mirror ? 1 : 2;
        EXPECT_GE(draws, 1 + reached * (1 + 5 * 3 + 26));
        EXPECT_EQ(GameWork::Magic::GetInstance().fxMode, 0);
        for (const auto& icon : GameWork::Magic::GetInstance().icons)
            EXPECT_EQ(icon[GameWork::Magic::kIconMark], 0);
        EXPECT_EQ(setsAfter, setsBefore);
    }
}

TEST_F(GoodsSpells, SoulShuffleSwapsEverythingAndTheVillagesOfThePlayersItReached) {
    SetUpCast(kSoulShuffle, 2);
    for (GameWork::VILLAGE& v : GameWork::World().villages)
        v.owner = 4;
    for (int v = 0; v < 5; ++v)
        GameWork::World().villages[std::size_t(v)].owner = 1;
    GameWork::World().villages[5].owner = 5;
    P(0).p.money = 300;
    P(1).p.money = 20;
    const Left left = Cast(kSoulShuffle);
    if (HasFatalFailure()) return;
    EXPECT_EQ(GameWork::Magic::GetInstance().shuffleMode, 3);
    EXPECT_TRUE(Shows(left, 2347));
    EXPECT_EQ(P(0).p.money + P(1).p.money, 320);
    EXPECT_TRUE(P(0).p.money == 300 || P(0).p.money == 20);
    int held = 0;
    for (int v = 0; v < 5; ++v)
        held += GameWork::World().villages[std::size_t(v)].owner <= 1 ? 1 : 0;
    EXPECT_EQ(held, 5) << "the five villages stay with the two players";
    EXPECT_EQ(GameWork::World().villages[5].owner, 5u) << "the monsters' village does not move";
}

TEST_F(GoodsSpells, SamaritanCuresAtItsFourthBeatAndItsSparklesDrawTheSameWhateverCRandDoes) {
    const auto setUp = [this] {
        SetUpCast(kSamaritan);
        GameWork::Param& t = P(1).p;
        t.hp = 1;
        t.max_hp = 40;
        t.status[8] = 1;  // poison
        t.status[5] = 1;  // a curse at 1
        t.status[6] = 2;  // possessed past 1
        t.status[9] = 1;  // disease
        t.status[30] = 0x13;
    };
    setUp();
    const Left left = Cast(kSamaritan);
    if (HasFatalFailure()) return;
    const GameWork::Param& t = P(1).p;
    EXPECT_EQ(t.hp, 40);
    EXPECT_EQ(t.status[8], 0);
    EXPECT_EQ(t.status[5], 0);
    EXPECT_EQ(t.status[6], 2);
    EXPECT_EQ(t.status[9], 1);
    EXPECT_EQ(t.status[30], 0x13);
    EXPECT_TRUE(Shows(left, 2456));

    const std::vector<long long> first = Goods();
    setUp();
    const Left again = Cast(kSamaritan, 4242);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Goods(), first);
    EXPECT_EQ(again.random.counter, left.random.counter);
    EXPECT_EQ(again.random.state, left.random.state);
}

// Samaritan's show alone: a sparkle, two draws, every fourth frame from the ring's full size until
// the cure at the fourth beat; the beats start after 60 frames and each waits for the one before,
// whose animation (sequences 0, 1, 1 and 2 of EFFECT28_02) lasts 20 frames.
TEST_F(GoodsSpells, SamaritansSparklesDrawTwiceEveryFourthFrameUntilTheFourthBeat) {
    SetUpCast(kSamaritan, 2);
    P(1).p.hp = 3;
    P(1).p.max_hp = 30;
    CRandom::State start{};
    int hpAtEnd = 0;
    auto scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
        s.ReadMap(0);
        s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
        start = TestSupport::Random();
        s.StartCo(Game::GameBehaviour::MakeCo<Calls>(
            [](QXFramework::Behaviour::Ptr self) { GameWork::Magic::GetInstance().helpyu(0, 1, self); }));
    }});
    ASSERT_NE(Enter(scene), nullptr);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 5000, "Samaritan's show to end");
    hpAtEnd = P(1).p.hp;
    const int draws = TestSupport::Random().counter - start.counter;
    EXPECT_EQ(hpAtEnd, 30);
    EXPECT_EQ(draws % 2, 0);
    // Beat 4 comes once four 20-frame animations have played after frame 60, give or take the
    // frame that notices each end.
    const int earliest = 61 + 4 * 20, latest = 61 + 4 * 22;
    EXPECT_GE(draws, 2 * ((earliest + 3) / 4));
    EXPECT_LE(draws, 2 * ((latest + 3) / 4 + 1));
}

} // namespace GoodsSpellsTestLocal
