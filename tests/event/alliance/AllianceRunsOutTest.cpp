// An alliance running out: the start-of-turn status check counts the acting player's `union_d` down
// and, when it reaches 0, runs event 11, which deals the pool with its draws and ends the alliance.
#include "game/TurnChecksFixture.h"

#include "foundation/records/PlayerParam.h"
#include "game/menu/MenuSteps.h"

#include <algorithm>
#include <string>
#include <vector>

namespace AllianceRunsOutTestLocal {

using namespace TurnChecksFixture;

class AllianceRunsOut : public TurnChecksTest {};

// Pool {4: 1, 9: 1}: even, so no share draw. First treasure: kind 4 passed (draw % 10 = 3), kind 9
// taken (0), the side draw even: the partner. Second: the partner's share is spent, so the holder
// gets it without a side draw; kind 4 taken (0). Four draws.
TEST_F(AllianceRunsOut, TheStatusCheckRunsEvent11WhenTheDaysRunOut) {
    UseRecord(BoardRecord().Computer().Computer().Computer());
    for (int i = 0; i < 3; ++i)
        Player(i).p.name = "P" + std::to_string(i);
    GameWork::World().currentPlayer = 0;
    Player(0).union_p = 1;
    Player(1).union_p = 0;
    Player(0).union_t = Player(1).union_t = 0;
    Player(0).union_d = 1;
    Player(1).union_d = 2;
    for (auto& pool : GameWork::World().unionTreasures)
        std::fill(std::begin(pool), std::end(pool), 0u);
    GameWork::World().unionTreasures[0][4] = 1;
    GameWork::World().unionTreasures[0][9] = 1;
    auto measured = Measure(Game::MenuSteps::playerCheckStatus, {{10, 3}, {10, 0}, {2, 0}, {10, 0}});
    PlayTurn(12000);
    EXPECT_EQ(draws, 4);
    EXPECT_EQ(Player(0).trs[4], 0x81u);
    EXPECT_EQ(Player(0).trs[9], 0x80u);
    EXPECT_EQ(Player(1).trs[9], 0x81u);
    EXPECT_EQ(Player(1).trs[4], 0x80u);
    for (const int p : {0, 1}) {
        EXPECT_EQ(Player(p).union_p, -1) << p;
        EXPECT_EQ(Player(p).union_d, 0u) << p;
    }
    std::vector<std::string> said;
    for (const std::string& line : Shown())
        if (line.find("text 18") == 0) said.push_back(line.substr(0, 9));
    EXPECT_EQ(said, (std::vector<std::string>{"text 1803", "text 1804", "text 1809", "text 1810", "text 1810",
                                              "text 1811", "text 1805"}));
}

// A day left: the check counts down and runs nothing.
TEST_F(AllianceRunsOut, DaysLeftOnlyCountDown) {
    UseRecord(BoardRecord().Computer().Computer().Computer());
    GameWork::World().currentPlayer = 0;
    Player(0).union_p = 1;
    Player(1).union_p = 0;
    Player(0).union_d = 2;
    GameWork::World().unionTreasures[0][4] = 1;
    auto measured = Measure(Game::MenuSteps::playerCheckStatus, {});
    PlayTurn(6000);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(Player(0).union_d, 1u);
    EXPECT_EQ(Player(0).union_p, 1);
    EXPECT_EQ(GameWork::World().unionTreasures[0][4], 1u);
}

} // namespace AllianceRunsOutTestLocal
