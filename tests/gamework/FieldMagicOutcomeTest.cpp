// What a few field magics leave behind once their effect has run, in the running game: Assault
// summons a monster onto the player on its square (not onto a character of type 8), Local Assault
// and Army Attack put monsters into the villages the spell gave them and name them, and a caster
// who then stands in a battle ends the turn.
#include "gamework/FieldItemFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/rules/EncounterTables.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/TurnSteps.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/rules/Goods.h"
#include "support/MessageRecorder.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FieldMagicOutcomeTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
namespace Use = GameWork::UseSteps;

// A square kind of the main board with an encounter row for area 0.
constexpr std::uint16_t kEncounterKind = 10;

// A computer caster (player 0) and a second player (1) standing elsewhere on the main board.
void PlaceTwoPlayers(unsigned secondType = 0) {
    GameWork::World().currentPlayer = 0;
    GameWork::PlayerParam& caster = GameWork::GetPlayerParam(0);
    GameWork::PlayerParam& other = GameWork::GetPlayerParam(1);
    caster.p.cx = 10;
    caster.p.cy = 10;
    other.p.cx = 20;
    other.p.cy = 12;
    other.p.type = secondType;
    other.ct = 0;
}
GameWork::PlayerParam& Caster() {
    return GameWork::GetPlayerParam(0);
}
GameWork::PlayerParam& Other() {
    return GameWork::GetPlayerParam(1);
}

// The field magic's effect, answering result and choosing target (for Assault), while it lives.
class MagicEffect {
public:
    MagicEffect(int result, Use::MagicSquare target = {})
        : m_scope(Use::effectMagic, [result, target](int) {
              return Game::GameBehaviour::MakeCo<Game::CoMenuStep>([result, target] {
                  Use::MagicEffectResult = result;
                  Use::MagicTarget = target;
              });
          }) {}

private:
    Game::Maker<Use::CoPtr(int)>::Scope m_scope;
};

// What Run does before the cast: the computer caster decides its messages, the random state is
// kept in before, and cellKind (when not -1) is put under player 1.
std::function<void(BoardScene&)> BeforeCast(CRandom::State& before, int cellKind = -1) {
    return [&before, cellKind](BoardScene& s) {
        if (cellKind >= 0)
            Game::LoadedBoardCells(s.GetMain()).Set(int(Other().p.cx), int(Other().p.cy), std::uint16_t(cellKind));
        Game::UpdateCpuInputFlag(0);
        CRandom::GetInstance()->GetState(before);
    };
}

std::string Describe(const TestSupport::MessageRecorder& log, std::size_t k) {
    return TestSupport::MessageRecorder::Describe(log.messages.at(k));
}

int Outcome() {
    return GameWork::Goods::GetInstance().GetMagicUseState();
}

std::shared_ptr<GameWork::CoUseMagic> Cast(int magic) {
    return Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic);
}

TEST_F(FieldItemTest, AssaultSummonsTheEncounterMonsterOntoThePlayerOnItsSquare) {
    UseRecord(BoardRecord().Computer().Human(4));
    PlaceTwoPlayers();
    TestSupport::MessageRecorder log;
    std::vector<int> marks;
    Game::Maker<void(int)>::Scope battleMarks(Game::MenuSteps::updateBattleMarks,
                                              [&](int player) { marks.push_back(player); });
    MagicEffect effect(1, {20, 12});
    CRandom::State before{};
    Run(Cast(GameWork::CoUseMagic::kAssault), BeforeCast(before, kEncounterKind));

    // The monster is the one the encounter table gives the target on its square, with the same draws.
    CRandom::State after{};
    CRandom::GetInstance()->GetState(after);
    CRandom::GetInstance()->SetState(before);
    const int monster = Game::ChooseEncounterMonster(Other().p, Other(), kEncounterKind);
    CRandom::State expected{};
    CRandom::GetInstance()->GetState(expected);
    ASSERT_GE(monster, 0);
    EXPECT_EQ(std::make_pair(after.state, after.counter), std::make_pair(expected.state, expected.counter));

    EXPECT_EQ(Game::CurrentSquareKind, kEncounterKind);
    const GameWork::EnemyParam& summoned = GameWork::GetEnemy(55 + 1);
    EXPECT_EQ(int(summoned.p.type), monster);
    EXPECT_GT(summoned.p.max_hp, 0);
    EXPECT_EQ(summoned.p.cx, 20u);
    EXPECT_EQ(summoned.p.cy, 12u);
    EXPECT_EQ(marks, std::vector<int>{0});
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].textId, 2407);
    EXPECT_NE(Describe(log, 0).find(summoned.p.name), std::string::npos) << Describe(log, 0);
    EXPECT_EQ(Outcome(), 1);
    EXPECT_EQ(Game::GoodsUseState, 1);
}

TEST_F(FieldItemTest, AssaultLeavesACharacterOfType8AndAnEmptySquareAlone) {
    UseRecord(BoardRecord().Computer().Human(4));
    PlaceTwoPlayers(8);
    TestSupport::MessageRecorder log;
    CRandom::State before{};
    {
        MagicEffect effect(1, {20, 12});
        Run(Cast(GameWork::CoUseMagic::kAssault), BeforeCast(before, kEncounterKind));
    }
    EXPECT_EQ(GameWork::GetEnemy(55 + 1).p.max_hp, 0);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].textId, 2408);
    EXPECT_NE(Describe(log, 0).find(Other().p.name), std::string::npos) << Describe(log, 0);
    EXPECT_EQ(Outcome(), 1);

    log.messages.clear();
    Other().p.type = 0;
    MagicEffect effect(1, {30, 30});
    Run(Cast(GameWork::CoUseMagic::kAssault), BeforeCast(before));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(GameWork::GetEnemy(55 + 1).p.max_hp, 0);
    EXPECT_EQ(Outcome(), 1);
}

TEST_F(FieldItemTest, OverrunVillagesGetTheirMonstersAndAreNamed) {
    struct Case {
        int magic;
        bool casterOnVillage, inBattle;
        int outcome;
        int text;
    };
    for (const Case& c : {Case{GameWork::CoUseMagic::kLocalAssault, false, false, 1, 2405},
                          Case{GameWork::CoUseMagic::kLocalAssault, true, true, 3, 2405},
                          Case{GameWork::CoUseMagic::kLocalAssault, false, true, 1, 2405},
                          Case{GameWork::CoUseMagic::kArmyAttack, true, true, 3, 2406}}) {
        SCOPED_TRACE(c.magic * 100 + c.casterOnVillage * 10 + c.inBattle);
        UseRecord(BoardRecord().Computer().Human(4));
        PlaceTwoPlayers();
        TestSupport::MessageRecorder log;
        Caster().ct = 2;
        GameWork::WorldRecord& world = GameWork::World();
        // Village 3 was given to the monsters by the spell; village 7 has its monster already.
        world.villages[3].owner = 5;
        world.villages[3].lv = 1;
        world.villages[3].cx = 40;
        world.villages[3].cy = 41;
        world.enemies[3].m_param.p.type = 12;
        world.enemies[3].m_param.p.max_hp = 0;
        world.villages[7].owner = 5;
        world.enemies[7].m_param.p.type = 13;
        world.enemies[7].m_param.p.max_hp = 77;
        if (c.casterOnVillage) {
            Caster().p.cx = 40;
            Caster().p.cy = 41;
        }
        std::vector<int> marks;
        Game::Maker<void(int)>::Scope battleMarks(Game::MenuSteps::updateBattleMarks, [&](int player) {
            marks.push_back(player);
            if (player == -1) Caster().battle = c.inBattle ? 1 : 0;
        });
        MagicEffect effect(1);
        CRandom::State before{};
        Run(Cast(c.magic), BeforeCast(before));
        if (HasFatalFailure()) return;
        EXPECT_GT(world.enemies[3].m_param.p.max_hp, 0);
        EXPECT_EQ(world.enemies[3].m_param.rank, 1);
        EXPECT_EQ(world.enemies[7].m_param.p.max_hp, 77) << "a village with its monster is left alone";
        EXPECT_EQ(marks, (std::vector<int>{-1, 0}));
        EXPECT_EQ(Outcome(), c.outcome);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].textId, c.text);
        const std::string shown = Describe(log, 0);
        if (c.text == 2405) {
            EXPECT_NE(shown.find("Place 3"), std::string::npos) << shown;
            EXPECT_NE(shown.find("Town"), std::string::npos) << shown;
        } else {
            EXPECT_NE(shown.find(GetText(817 + 2) + 2), std::string::npos) << shown;
        }
    }
}

TEST_F(FieldItemTest, ALocalAssaultThatTookNoVillageNamesNone) {
    UseRecord(BoardRecord().Computer().Human(4));
    PlaceTwoPlayers();
    TestSupport::MessageRecorder log;
    MagicEffect effect(1);
    CRandom::State before{};
    Run(Cast(GameWork::CoUseMagic::kLocalAssault), BeforeCast(before));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(Outcome(), 1);
}

} // namespace FieldMagicOutcomeTestLocal
