// What every item picture of the rocks, cures, auras, statuses and vanishing leaves: game-flag bit
// 0x20 clear while it runs and set again after it (it was set before), the sprite-set list as
// long as before, effect mode 0, and none of the picture's looping sprites 350-399 still showing
// (a sprite that plays once may play out on its own).
#include "gamework/item/ItemPicturesSupport.h"

#include "foundation/records/WorldRecord.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace PictureLifecycleTestLocal {

using ItemPicturesSupport::BoardAsInPlay;
using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

TEST_F(ItemSequenceTest, EveryPictureHoldsBit0x20ClearedAndLeavesTheBoardAsItFoundIt) {
    struct Item {
        int id;
        std::function<void()> usable = {};
    };
    const auto status = [](int slot, int value) { return [slot, value] { Player(0).p.status[std::size_t(slot)] = value; }; };
    for (const Item& item : {Item{21, status(8, 1)}, Item{22, status(5, 1)}, Item{47, status(2, 3)}, Item{29},
                             Item{38}, Item{34}, Item{35}, Item{37}, Item{42}, Item{65},
                             Item{40, [] { GameWork::World().rocks[0].cx = GameWork::World().rocks[0].cy = 20; }}}) {
        SCOPED_TRACE("item " + std::to_string(item.id));
        const Watched w = UseItem({item.id,
                                   [&item](BoardScene& s) {
                                       BoardAsInPlay(s);
                                       if (item.usable) item.usable();
                                       Game::GameFlags |= 0x20u;
                                   },
                                   {},
                                   6000});
        ASSERT_TRUE(w.ended);
        EXPECT_TRUE(w.flagBefore);
        EXPECT_TRUE(w.flagAfter);
        EXPECT_TRUE(std::any_of(w.before.begin(), w.before.end(), [](const auto& b) { return !b.flag20; }))
            << "bit 0x20 is clear while the picture runs";
        EXPECT_EQ(w.setsAfter, w.setsBefore);
        EXPECT_EQ(GameWork::Item::GetInstance().effectMode == 5 ? 0 : GameWork::Item::GetInstance().effectMode, 0)
            << "no effect but a shake running out";
        for (int id = 350; id < 400; ++id) {
            const auto* sprite = ItemScenesSupport::At(*lastScene, id) ? dynamic_cast<QXFramework::S2DObject*>(lastScene->GetObject(id).get()) : nullptr;
            EXPECT_TRUE(!sprite || sprite->GetVisible() == 0 || sprite->GetPlayMode() != 0) << "sprite " << id;
        }
        EXPECT_EQ(Player(0).n_item, 1u) << "used up";
        LeaveBoard();
    }
}

} // namespace PictureLifecycleTestLocal
