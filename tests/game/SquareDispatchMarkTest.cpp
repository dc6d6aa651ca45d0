// The square dispatch of a player whose battle mark is set fights from the target list that the
// refresh of the marks left: the acting player's opponents, not those of the last player marked.
#include "game/story/BossChargeFixture.h"

#include <gtest/gtest.h>

namespace SquareDispatchMarkTestLocal {

using namespace BossChargeTesting;

class SquareDispatchMark : public BossChargeFixture {};

// Two players share a battle square and a scene refreshes every player's mark (as the objective
// announcement's destination display does); player 1 is marked last, with player 0 as its
// opponent. Player 0's dispatch then fights player 1, not itself.
TEST_F(SquareDispatchMark, AMarkedPlayerFightsItsOwnOpponentsAfterARefreshOfEveryMark) {
    UseRecord(TestSupport::BoardRecord().Computer().Computer().Seed(11));
    Run({{1, 0,
          [] {
              // The boss elsewhere; player 1 on the square with player 0.
              Boss().cx = kColumn - 5;
              GameWork::PlayerParam& other = Player(1);
              other.p.map = 0;
              other.p.cx = kColumn;
              other.p.cy = kRow;
              other.p.hp = other.p.max_hp = 100;
              other.p.status[0] = 0;
          },
          {"battle 0,1"},
          0,
          {},
          [](BoardScene&) {
              Game::GameBehaviour::UpdateBattleMarks(-1);
              ASSERT_NE(Player().battle, 0);
              ASSERT_NE(Player(1).battle, 0);
              EXPECT_EQ(Game::TargetList.count, 1);
              EXPECT_EQ(Game::TargetList.fighters[0], 1) << "the refresh leaves player 0's opponents";
          }}});
}

} // namespace SquareDispatchMarkTestLocal
