// Mystery in the running board game: a person at the keyboard casts it from the Use menu. The
// generator is set as the spell begins, so that its first draw is the outcome's: each of the five
// outcomes plays and changes the caster's record as it says (stats +3 up to 999, up to 8 traps on
// trap squares of the continent with their number told, the villages' revenue and treasures with the
// money clamp, seven silent ailments in their order, stats -1 down to 1), with its message; an
// outcome that cannot happen is drawn again. The spell is used up, and the board's sprite sets and
// the input-wait bit are as they were.
#include "gamework/FieldItemFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Treasures.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/magic/MysterySpellMakers.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/TrapCandidates.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace MysterySpellTestLocal {

constexpr int kMystery = 35;
constexpr int kColumn = 50, kRow = 55;

std::vector<int> Stats(const GameWork::PlayerParam& p) {
    return {p.p.b_atk, p.p.b_def, p.p.b_spd, p.p.b_mgc, p.b_phy};
}
void SetStats(GameWork::PlayerParam& p, const std::vector<int>& v) {
    p.p.b_atk = v[0];
    p.p.b_def = v[1];
    p.p.b_spd = v[2];
    p.p.b_mgc = v[3];
    p.b_phy = v[4];
}

class MysterySpell : public FieldItemTest {
protected:
    static GameWork::PlayerParam& Caster() { return GameWork::GetPlayerParam(0); }

    // Player 0, the person at the keyboard, casts Mystery from Use; when the spell begins the
    // generator is set so that its next draw is firstDraw. setUp runs once the record is in place.
    void CastAsPerson(std::uint32_t firstDraw, const std::function<void()>& setUp = {}) {
        UseRecord(TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Story(1));
        GameWork::World().currentPlayer = 0;
        Caster().magic = {};
        Caster().magic[0] = unsigned(kMystery);
        Caster().n_magic = 1;
        Caster().p.cx = kColumn;
        Caster().p.cy = kRow;
        Caster().p.map = 0;
        for (GameWork::VILLAGE& v : GameWork::World().villages)
            if (v.owner == 0) v.owner = 4;
        Caster().flg &= ~GameWork::Magic::kFlagActed;
        if (setUp) setUp();
        start = CRandom::State{std::int32_t(2 * firstDraw), 8};
        GameWork::MagicSpells::Maker0::Scope spell(GameWork::MagicSpells::bibi, [this, made = GameWork::MagicSpells::bibi.Get()] {
            CRandom::GetInstance()->SetState(start);
            return made();
        });
        keys = FieldItemSupport::Keyboard{};
        GameHarness::beforeFrame = [this] { keys.Frame(); };
        Run(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(kMystery), [this](TestSupport::BoardScene& s) {
            keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            // The areas the story has opened, as a turn's start sets them.
            Game::SetAreaVillageRange();
            candidates = GameWork::TrapCandidates(Game::LoadedBoardCells(s.GetMain()), Game::AreaIndex);
            setsBefore = s.SpriteAnimeCount();
            flag20Before = Game::GameFlags & Game::Flag::kWaitingForInput;
            Game::SelectActingPad();
            Game::UpdateCpuInputFlag(0);
        });
        GameHarness::beforeFrame = nullptr;
        setsAfter = keys.scene ? keys.scene->SpriteAnimeCount() : 0;
        keys.scene.reset();
        EXPECT_EQ(setsAfter, setsBefore) << "the spell's sets are gone";
        EXPECT_EQ(Game::GameFlags & Game::Flag::kWaitingForInput, flag20Before);
        EXPECT_FALSE(GameWork::Goods::GetInstance().FindGoods(0, 256, kMystery, 0)) << "the spell is used up";
        EXPECT_EQ(GameWork::UseSteps::MagicEffectResult, 1);
        EXPECT_NE(Caster().flg & GameWork::Magic::kFlagActed, 0u) << "the caster has acted this turn";
        EXPECT_EQ(GameWork::World().currentPlayer, 0);
    }
    // The draws of the generator from the spell's start.
    std::vector<std::uint32_t> Draws(int n) const { return TestSupport::DrawsFrom(start, n); }
    // The draws the spell made.
    int DrawsMade() const { return TestSupport::Random().counter - start.counter; }

    static int Outcome(const TestSupport::MessageRecorder& log) {
        for (const auto& m : log.messages)
            if (m.textId >= 2353 && m.textId <= 2357) return m.textId - 2353;
        return -1;
    }
    static const Game::ShownMessage* Told(const TestSupport::MessageRecorder& log, int id) {
        for (const auto& m : log.messages)
            if (m.textId == id) return &m;
        return nullptr;
    }
    static int FreeTraps() { return GameWork::FreeTrapCount(); }
    // Fills the trap records but the first `free` ones... in use from index `free` on.
    static void TrapsInUse(int free) {
        for (int i = 0; i < GameWork::WorldRecord::kTrapCount; ++i) {
            GameWork::TRAP& t = GameWork::World().traps[i];
            t.cx = i < free ? 0 : unsigned(10 + i);
            t.cy = i < free ? 0 : 10u;
            t.pno = 0;
        }
    }

    FieldItemSupport::Keyboard keys;
    CRandom::State start{};
    std::vector<GameWork::TrapSquare> candidates;
    std::size_t setsBefore = 0, setsAfter = 0;
    std::uint32_t flag20Before = 0;
};

TEST_F(MysterySpell, StatsRiseByThreeUpToNineHundredNinetyNine) {
    TestSupport::MessageRecorder log;
    CastAsPerson(0, [] { SetStats(Caster(), {998, 10, 999, 20, 30}); });
    EXPECT_EQ(Outcome(log), 0);
    EXPECT_EQ(Stats(Caster()), (std::vector<int>{999, 13, 999, 23, 33}));
    const Game::ShownMessage* told = Told(log, 2353);
    ASSERT_NE(told, nullptr);
    ASSERT_EQ(told->args.size(), 1u);
    EXPECT_EQ(told->args[0].value, Caster().p.name);
    EXPECT_EQ(DrawsMade(), 1) << "the outcome is the spell's only draw";
}

TEST_F(MysterySpell, StatsFallByOneDownToOne) {
    TestSupport::MessageRecorder log;
    CastAsPerson(4, [] { SetStats(Caster(), {1, 2, 50, 999, 1}); });
    EXPECT_EQ(Outcome(log), 4);
    EXPECT_EQ(Stats(Caster()), (std::vector<int>{1, 1, 49, 998, 1}));
    EXPECT_EQ(DrawsMade(), 1);
}

// Up to 8 traps, never more than the free records: each on a trap square of the open areas, drawn
// right after the outcome, set by the villain on map 0; the message gives their number.
TEST_F(MysterySpell, TrapsAppearOnTrapSquaresUpToEightAndTheirNumberIsTold) {
    for (const auto& row : std::vector<std::pair<int, int>>{{3, 3}, {12, 8}}) {
        const int free = row.first, placed = row.second;
        SCOPED_TRACE(free);
        TestSupport::MessageRecorder log;
        CastAsPerson(1, [free] { TrapsInUse(free); });
        EXPECT_EQ(Outcome(log), 1);
        ASSERT_FALSE(candidates.empty());
        const std::vector<std::uint32_t> d = Draws(1 + placed);
        for (int i = 0; i < placed; ++i) {
            const GameWork::TRAP& t = GameWork::World().traps[i];
            const GameWork::TrapSquare& square = candidates[d[std::size_t(i + 1)] % candidates.size()];
            EXPECT_EQ(t.cx, unsigned(square.x)) << i;
            EXPECT_EQ(t.cy, unsigned(square.y)) << i;
            EXPECT_EQ(t.map, 0u);
            EXPECT_EQ(t.pno, 58u);
        }
        EXPECT_EQ(FreeTraps(), free - placed);
        EXPECT_EQ(DrawsMade(), 1 + placed);
        const Game::ShownMessage* told = Told(log, 2354);
        ASSERT_NE(told, nullptr);
        ASSERT_EQ(told->args.size(), 1u);
        EXPECT_EQ(told->args[0].value, std::to_string(placed));
    }
}

TEST_F(MysterySpell, TheVillagesRevenueAndTreasuresGoToTheCasterWithTheMoneyClamped) {
    TestSupport::MessageRecorder log;
    int held = 0;
    CastAsPerson(2, [&held] {
        Caster().p.money = 999999800;
        GameWork::VILLAGE* v = GameWork::World().villages;
        v[1].owner = 0;
        v[1].total = 150;
        v[1].trs = 12;
        v[5].owner = 0;
        v[5].total = 90;
        v[5].trs = -1;
        held = Game::GetTreasureCount(0, 12);
    });
    EXPECT_EQ(Outcome(log), 2);
    EXPECT_EQ(Caster().p.money, 999999999);
    EXPECT_EQ(GameWork::World().villages[1].total, 0);
    EXPECT_EQ(GameWork::World().villages[5].total, 0);
    EXPECT_EQ(GameWork::World().villages[1].trs, -1);
    EXPECT_EQ(Game::GetTreasureCount(0, 12), held + 1);
    EXPECT_NE(Told(log, 2355), nullptr);
}

// The seven ailments come in their order, silently, each with the length setting it draws (Fear,
// Footsore, Seal and the lowered stats draw; Curse, Possess and Poison do not); a curse already on
// the caster keeps its value.
TEST_F(MysterySpell, SevenAilmentsComeSilentlyInTheirOrder) {
    TestSupport::MessageRecorder log;
    CastAsPerson(3, [] { Caster().p.status[5] = 3; });
    EXPECT_EQ(Outcome(log), 3);
    const std::vector<std::uint32_t> d = Draws(5);
    const auto& s = Caster().p.status;
    EXPECT_EQ(s[2], int(d[1] % 3 + 5)) << "Fear first";
    EXPECT_EQ(s[3], int(d[2] % 3 + 4)) << "then Footsore";
    EXPECT_EQ(s[5], 3) << "the curse kept";
    EXPECT_NE(s[6], 0) << "possessed";
    EXPECT_EQ(s[7], int(d[3] % 3 + 4)) << "then Seal";
    EXPECT_EQ(s[8], 1) << "poisoned";
    EXPECT_EQ(s[22], int(d[4] % 3 + 4)) << "all stats down last";
    EXPECT_EQ(DrawsMade(), 5);
    for (const int text : {2367, 2563, 2376, 2536, 2522, 2495, 2378})
        EXPECT_EQ(Told(log, text), nullptr) << text << " is not said";
    EXPECT_NE(Told(log, 2356), nullptr);
}

// A caster without villages gets no revenue, and no traps with every trap record in use, or with
// free records but no trap square (no area open yet): a first draw of 1 (traps) or 2 (revenue) is
// drawn again, and the outcome is the first later draw among 0, 3 and 4.
TEST_F(MysterySpell, AnOutcomeThatCannotHappenIsDrawnAgain) {
    struct Case {
        const char* what;
        int freeTraps, story;
    };
    for (const Case& c : {Case{"no free trap record", 0, 1}, Case{"no trap square", 20, 0}})
    for (const std::uint32_t first : {1u, 2u, 6u, 7u}) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(first));
        TestSupport::MessageRecorder log;
        CastAsPerson(first, [&c] {
            TrapsInUse(c.freeTraps);
            GameWork::World().turn.story = c.story;
        });
        const std::vector<std::uint32_t> d = Draws(40);
        std::size_t k = 0;
        while (d[k] % 5 == 1 || d[k] % 5 == 2)
            ++k;
        ASSERT_GE(k, 1u);
        EXPECT_EQ(Outcome(log), int(d[k] % 5));
        EXPECT_EQ(FreeTraps(), c.freeTraps);
    }
}

} // namespace MysterySpellTestLocal
