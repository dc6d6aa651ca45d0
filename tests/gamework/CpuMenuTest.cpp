// A computer player's decision reaches the command menu of the running game: the menu's computer
// steps think, pick the row, and press the keys of the Use menu, which the menu's key waits take
// from the virtual pad as a person's presses.
#include "game/BoardModeFixture.h"

#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"
#include "game/RollsZero.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/script/CoMakers.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/rules/Goods.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace CpuMenuTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
namespace Steps = Game::MenuSteps;

// Goods whose items may all be used now.
struct UsableGoods : GameWork::Goods {
    std::string CheckUseItem(int, int) override {
        m_useResult = 0;
        return {};
    }
};

class CpuMenuTest : public BoardModeTest {
protected:
    // The turn's set-up and menu for player 0, as the turn cycle runs them, until the menu ends.
    void PlayTurn() {
        GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
        auto scene = BoardScene::Steps({
            [&](BoardScene& s) {
                s.ReadMap(0);
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                s.StartCo(Game::CoInitTurn::Create(&acting.p, &acting));
            },
            [](BoardScene&) { Game::SelectActingPad(); },
            [&](BoardScene& s) { s.StartCo(Game::CoPlPlay::Create(&acting.p, &acting)); },
        });
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4000, "the turn menu to end");
    }

    TurnTest::RollsZeroScope rollsZero;
};

TEST_F(CpuMenuTest, AWoundedComputerPlayerUsesItsPotionThroughTheUseMenu) {
    UsableGoods goods;
    Utility::Service<GameWork::Goods>::Scope bind(goods);
    UseRecord(BoardRecord().Computer(3, GameWork::PlayerParam::ComType::Cautious).Human(4));
    GameWork::PlayerParam& cpu = record->State().players[0].m_param;
    // At 10 of 50 HP the first goal is Heal with the Potion of pocket row 1 (a right press, then
    // the decide).
    cpu.p.hp = 10;
    cpu.p.max_hp = 50;
    cpu.p.money = 5000;
    cpu.item = {};
    cpu.item[0] = 29;
    cpu.item[1] = 1;
    cpu.n_item = 2;
    cpu.m_item = 8;
    std::vector<int> used, lines;
    // The line is said (the computer's own press closes it) before the Use menu's presses.
    Game::Maker<Steps::CoPtr(int)>::Scope voice(Steps::cpuVoice, [&, real = Steps::cpuVoice.Get()](int line) {
        lines.push_back(line);
        return real(line);
    });
    TestSupport::MessageRecorder messages;
    Game::Maker<Steps::CoPtr(int, int*)>::Scope use(Steps::useItem, [&](int item, int*) {
        used.push_back(item);
        // The Potion is used up and heals.
        return Game::GameBehaviour::MakeCo<Game::CoMenuStep>([&cpu] {
            cpu.p.hp = cpu.p.max_hp;
            cpu.item[1] = 0;
            cpu.n_item = 1;
            Game::GoodsUseState = 1;
        });
    });
    PlayTurn();
    EXPECT_EQ(used, std::vector<int>{1});
    // The item line of the computer player's speech comes before the use.
    EXPECT_EQ(lines, std::vector<int>{17});
    const std::vector<int> texts = TestSupport::TextIds(messages);
    EXPECT_NE(std::find(texts.begin(), texts.end(), 826 + 17), texts.end()) << "job 0's item line";
    EXPECT_EQ(Game::TurnOutcome, 0);
}

} // namespace CpuMenuTestLocal
