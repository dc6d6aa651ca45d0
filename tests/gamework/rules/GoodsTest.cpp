#include "gamework/rules/Goods.h"

#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/WorldRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Until the goods masters are in the game: empty tables.
TEST(Goods, EmptyTablesPriceNothingAndAllowNothing) {
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    for (int id : {0, 55, 99}) {
        EXPECT_EQ(goods.TreasurePrice(id), 0);
        EXPECT_EQ(goods.TreasureCategory(id), 0);
    }
    EXPECT_EQ(goods.CheckUseItem(3, 0), "");
    EXPECT_EQ(goods.GetUseResult(), -1);
    EXPECT_EQ(goods.CheckUseMagic(9, 1), "");
    EXPECT_EQ(goods.GetUseResult(), -1);
}

TEST(Goods, SortMovesEmptySlotsLastAndKeepsTheOrder) {
    auto state = std::make_unique<GameWork::GameState>();
    GameWork::GameStateScope scope(*state);
    state->players.resize(2);
    GameWork::PlayerParam& pp = state->players[1].m_param;
    pp.item = {0, 40, 7, 0, 0, 59, 3};
    pp.n_item = 7;
    pp.magic = {12, 0, 5};
    GameWork::Goods::GetInstance().SortItems(1);
    EXPECT_EQ(pp.item, (std::array<unsigned int, 16>{40, 7, 59, 3}));
    EXPECT_EQ(pp.n_item, 4u);
    GameWork::Goods::GetInstance().SortMagic(1);
    EXPECT_EQ(pp.magic, (std::array<unsigned int, 16>{12, 5}));
    EXPECT_EQ(pp.n_magic, 2u);
}

} // namespace
