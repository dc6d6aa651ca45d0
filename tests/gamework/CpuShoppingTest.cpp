// The computer player's shopping evaluation over the game record of the running board: what it
// reads of the current player, the other players and the final boss, and the trip its equipment
// choice records through the continent choice.
#include "game/BoardModeFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/BoardAreas.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuWork.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <functional>

namespace CpuShoppingTestLocal {

using GameWork::Cpu;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

class CpuShopping : public BoardModeTest {
protected:
    static Cpu& Brain() { return Cpu::GetInstance(); }
    static GameWork::PlayerParam& Player(int i) { return GameWork::GetPlayerParam(i); }

    void OnBoard(const std::function<void()>& body) {
        bool ran = false;
        auto scene = BoardScene::Steps({[&](BoardScene&) {
            body();
            ran = true;
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 300, "the CPU steps");
        EXPECT_TRUE(ran);
    }
};

TEST_F(CpuShopping, TheEvaluationReadsTheCurrentPlayersRecords) {
    UseRecord(BoardRecord().Computer(3).Computer(3).Computer(3));
    OnBoard([&] {
        TestSupport::ScopedValue<std::int32_t> areas(Game::AreaIndex, 1);
        GameWork::World().currentPlayer = 1;
        GameWork::World().turn.map_size = 1;
        GameWork::World().turn.story = 0;
        for (int i = 0; i < 3; ++i) {
            Player(i).p.mgc = 20;
            Player(i).p.atk = Player(i).p.def = Player(i).p.spd = 10;
            Player(i).item = {};
            Player(i).magic = {};
            Player(i).weapon = Player(i).armor = Player(i).shield = 0;
            Player(i).savings = 0;
        }
        GameWork::PlayerParam& me = Player(1);
        me.p.money = 0;
        me.p.mgc = 5;
        me.p.type = 1;
        me.item[0] = 1; // a potion, which job 1 sells: 300
        me.magic[0] = 1; // a volt, which the weakest magician sells: 150
        me.n_item = me.n_magic = 1;
        EXPECT_EQ(Brain().CpEvalHoldings(1, 1), 0);
        EXPECT_EQ(Brain().CpEvalHoldings(3, 0), 450);
        EXPECT_EQ(Brain().RankByMagic(1), 3);
        EXPECT_EQ(Brain().RankByMagic(0), 1);
        Player(2).p.mgc = 5;
        EXPECT_EQ(Brain().CpEvalHoldings(2, 1), -1) << "another player's magic is no higher";

        // Weapon shop 0 costs 1050 for a bare player: 300 of holdings (the potion) and 750 of
        // savings, which count only with the player's own card.
        me.savings = 750;
        EXPECT_EQ(Brain().CpChooseArmsShop(), -3);
        me.item[1] = 61;
        EXPECT_EQ(Brain().CpChooseArmsShop(), 0);
        // A trip already planned makes the continent choice refuse.
        GameWork::World().turn.story = 2;
        GameWork::CpuWorkBlock.tripContinent = 5;
        EXPECT_EQ(Brain().CpChooseArmsShop(), -2);
        GameWork::CpuWorkBlock.tripContinent = -1;
    });
}

} // namespace CpuShoppingTestLocal
