// What a few field magics leave behind once their effect has run, in the running game: Assault
// summons a monster onto the player on its square (not onto a character of type 8), Local Assault
// and Army Attack put monsters into the villages the spell gave them and name them, and a caster
// who then stands in a battle ends the turn.
#include "game/BoardModeFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/random/CRandom.h"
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

namespace {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
namespace Use = GameWork::UseSteps;

// A square kind of the main board with an encounter row for area 0.
constexpr std::uint16_t kEncounterKind = 10;

class FieldMagicUseTest : public BoardModeTest {
protected:
    // A computer caster (player 0) and a second player (1) standing elsewhere on the main board.
    void TwoPlayers(unsigned secondType = 0) {
        UseRecord(BoardRecord().Computer().Human(4));
        GameWork::World().currentPlayer = 0;
        caster().p.cx = 10;
        caster().p.cy = 10;
        other().p.cx = 20;
        other().p.cy = 12;
        other().p.type = secondType;
        other().ct = 0;
    }
    static GameWork::PlayerParam& caster() { return GameWork::GetPlayerParam(0); }
    static GameWork::PlayerParam& other() { return GameWork::GetPlayerParam(1); }

    // Casts magic with its effect answering result (and choosing target for Assault) on the main
    // board; cellKind, when set, is put under player 1 once the map is read.
    void Cast(int magic, int result, Use::MagicSquare target = {}, int cellKind = -1) {
        Game::Maker<Use::CoPtr(int)>::Scope effect(Use::effectMagic, [result, target](int) {
            return Game::GameBehaviour::MakeCo<Game::CoMenuStep>([result, target] {
                Use::MagicEffectResult = result;
                Use::MagicTarget = target;
            });
        });
        auto scene = BoardScene::Steps({
            [&](BoardScene& s) {
                s.ReadMap(0);
                if (cellKind >= 0)
                    Game::LoadedBoardCells(s.GetMain())
                        .Set(int(other().p.cx), int(other().p.cy), std::uint16_t(cellKind));
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                Game::UpdateCpuInputFlag(0);
                CRandom::GetInstance()->GetState(before);
                s.StartCo(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic));
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4000, "the cast to end");
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& m : log.messages) shown.push_back(TestSupport::MessageRecorder::Describe(m));
        return shown;
    }
    static int Outcome() { return GameWork::Goods::GetInstance().GetMagicUseState(); }

    TestSupport::MessageRecorder log;
    CRandom::State before{};
};

TEST_F(FieldMagicUseTest, AssaultSummonsTheEncounterMonsterOntoThePlayerOnItsSquare) {
    TwoPlayers();
    std::vector<int> marks;
    Game::Maker<void(int)>::Scope battleMarks(Game::MenuSteps::updateBattleMarks,
                                              [&](int player) { marks.push_back(player); });
    Cast(GameWork::CoUseMagic::kAssault, 1, {20, 12}, kEncounterKind);

    // The monster is the one the encounter table gives the target on its square, with the same draws.
    CRandom::State after{};
    CRandom::GetInstance()->GetState(after);
    CRandom::GetInstance()->SetState(before);
    const int monster = Game::ChooseEncounterMonster(other().p, other(), kEncounterKind);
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
    EXPECT_NE(Shown()[0].find(summoned.p.name), std::string::npos) << Shown()[0];
    EXPECT_EQ(Outcome(), 1);
    EXPECT_EQ(Game::GoodsUseState, 1);
}

TEST_F(FieldMagicUseTest, AssaultLeavesACharacterOfType8AndAnEmptySquareAlone) {
    TwoPlayers(8);
    Cast(GameWork::CoUseMagic::kAssault, 1, {20, 12}, kEncounterKind);
    EXPECT_EQ(GameWork::GetEnemy(55 + 1).p.max_hp, 0);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].textId, 2408);
    EXPECT_NE(Shown()[0].find(other().p.name), std::string::npos) << Shown()[0];
    EXPECT_EQ(Outcome(), 1);

    log.messages.clear();
    other().p.type = 0;
    Cast(GameWork::CoUseMagic::kAssault, 1, {30, 30});
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(GameWork::GetEnemy(55 + 1).p.max_hp, 0);
    EXPECT_EQ(Outcome(), 1);
}

TEST_F(FieldMagicUseTest, OverrunVillagesGetTheirMonstersAndAreNamed) {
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
        TwoPlayers();
        log.messages.clear();
        caster().ct = 2;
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
            caster().p.cx = 40;
            caster().p.cy = 41;
        }
        std::vector<int> marks;
        Game::Maker<void(int)>::Scope battleMarks(Game::MenuSteps::updateBattleMarks, [&](int player) {
            marks.push_back(player);
            if (player == -1) caster().battle = c.inBattle ? 1 : 0;
        });
        Cast(c.magic, 1);
        if (HasFatalFailure()) return;
        EXPECT_GT(world.enemies[3].m_param.p.max_hp, 0);
        EXPECT_EQ(world.enemies[3].m_param.rank, 1);
        EXPECT_EQ(world.enemies[7].m_param.p.max_hp, 77) << "a village with its monster is left alone";
        EXPECT_EQ(marks, (std::vector<int>{-1, 0}));
        EXPECT_EQ(Outcome(), c.outcome);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].textId, c.text);
        const std::string shown = Shown()[0];
        if (c.text == 2405) {
            EXPECT_NE(shown.find("Place 3"), std::string::npos) << shown;
            EXPECT_NE(shown.find("Town"), std::string::npos) << shown;
        } else {
            EXPECT_NE(shown.find(GetText(817 + 2) + 2), std::string::npos) << shown;
        }
    }
}

TEST_F(FieldMagicUseTest, ALocalAssaultThatTookNoVillageNamesNone) {
    TwoPlayers();
    Cast(GameWork::CoUseMagic::kLocalAssault, 1);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(Outcome(), 1);
}

} // namespace
