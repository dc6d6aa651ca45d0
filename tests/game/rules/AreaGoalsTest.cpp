// The goal the Target command shows, worked out by hand from the goal table: by area, the boss
// event's progress and the map the board shows; the goals that move; the last area's traitor.
#include "game/rules/AreaGoals.h"

#include "RulesFixture.h"

#include <optional>

namespace AreaGoalsTestLocal {

using BoardGuides = RulesTest::GameFixture;

struct Case {
    const char* what;
    int story, event, loadedMap;
    std::optional<Game::AreaGoal> goal; // none: the general message
    TextID general;
};

TEST_F(BoardGuides, TheGoalFollowsTheAreaItsEventAndTheMapShown) {
    World().turn.hell_cx = 31;
    World().turn.hell_cy = 44;
    Enemy(58).p.cx = 70;
    Enemy(58).p.cy = 12;
    const Case cases[] = {
        {"area 0 before its event", 0, 0, 6, std::nullopt, 3237},
        {"a later area before its event", 3, 0, 0, std::nullopt, 3238},
        {"area 0 in the castle", 0, 1, 6, Game::AreaGoal{6, 13, 9, 3239}, 3237},
        // Entry 0.0 is empty: the general message, and nothing moves.
        {"area 0 off the castle map", 0, 1, 0, std::nullopt, 3237},
        {"area 1 on the board", 1, 5, 0, Game::AreaGoal{0, 47, 53, 3253}, 3238},
        {"area 1 in its tower", 1, 5, 4, Game::AreaGoal{4, 23, 7, 3240}, 3238},
        {"area 2 in its second dungeon", 2, 3, 9, Game::AreaGoal{10, 15, 8, 3244}, 3238},
        {"area 2's first dungeon, the event one step on", 2, 12, 7, Game::AreaGoal{10, 15, 8, 3244}, 3238},
        {"area 4's roaming boss", 4, 1, 14, Game::AreaGoal{15, 70, 12, 3246}, 3238},
        {"area 9, floor by event: 1 + 0", 9, 9, 28, Game::AreaGoal{26, 19, 15, 3251}, 3238},
        {"area 9, floor by event: 1 + 1", 9, 15, 26, Game::AreaGoal{27, 19, 27, 3251}, 3238},
        {"area 9, floor by event: 1 + 3", 9, 39, 26, Game::AreaGoal{29, 15, 9, 3251}, 3238},
        {"area 9, an event beyond its floors", 9, 40, 26, std::nullopt, 3238},
        {"the last area's hell gate", 10, 5, 0, Game::AreaGoal{0, 31, 44, 3254}, 3238},
        {"the last area's castle", 10, 5, 31, Game::AreaGoal{33, 10, 5, 3241}, 3238},
        // From event 10 on: entry 3 on maps 19 and 20, else 4; no traitor keeps the text.
        {"the final goal in the west castle", 10, 10, 20, Game::AreaGoal{20, 19, 11, 3242}, 3238},
        {"the final goal elsewhere", 10, 25, 3, Game::AreaGoal{0, 10, 63, 3242}, 3238},
        {"a map id outside the table", 2, 5, 9999, Game::AreaGoal{0, 35, 73, 3255}, 3238},
    };
    for (const Case& c : cases) {
        World().turn.story = c.story;
        World().turn.event = c.event;
        const Game::AreaGoalChoice choice = Game::ChooseAreaGoal(0, c.loadedMap);
        EXPECT_EQ(choice.generalText, c.general) << c.what;
        ASSERT_EQ(choice.goal.has_value(), c.goal.has_value()) << c.what;
        if (!c.goal) continue;
        EXPECT_EQ(choice.goal->map, c.goal->map) << c.what;
        EXPECT_EQ(choice.goal->x, c.goal->x) << c.what;
        EXPECT_EQ(choice.goal->y, c.goal->y) << c.what;
        EXPECT_EQ(choice.goal->text, c.goal->text) << c.what;
    }
}

TEST_F(BoardGuides, TheTraitorIsNamedFromTheRecordAtEachCall) {
    World().turn.story = 10;
    World().turn.event = 10;
    Player(2).flg = 0x200;
    Game::AreaGoalChoice choice = Game::ChooseAreaGoal(0, 0);
    ASSERT_TRUE(choice.goal);
    EXPECT_EQ(choice.goal->text, 3243);
    EXPECT_EQ(choice.namePlayer, 2);
    // The loyal player is not told to fight the traitor.
    Player(1).flg = 0x100;
    choice = Game::ChooseAreaGoal(1, 19);
    EXPECT_EQ(choice.goal->text, 3242);
    EXPECT_EQ(choice.namePlayer, 0);
    // A later game without a traitor shows the goal's own text: nothing is kept from the last.
    Player(2).flg = 0;
    choice = Game::ChooseAreaGoal(0, 0);
    EXPECT_EQ(choice.goal->text, 3242);
    EXPECT_EQ(Game::AreaGoalTable[54].text, 3242);
}

} // namespace AreaGoalsTestLocal
