// The manager's tables: the background of a character event and the music by event number.
#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "support/BoardRecord.h"

#include <gtest/gtest.h>

namespace EventTablesTestLocal {

TEST(EventTables, CharacterEventBackgroundBySquareSeasonAndHome) {
    TestSupport::BoardRecord::Scope scope(TestSupport::BoardRecord().Computer().Computer());
    GameWork::World().villages[5].lv = 1;   // square 125
    GameWork::World().villages[27].lv = 2;  // square 147
    GameWork::World().villages[45].lv = 0;  // square 165
    GameWork::World().villages[53].lv = 7;  // square 173: a level beyond the village backgrounds
    struct Row {
        int square, season, map, ct;
        int expected;
    };
    const Row rows[] = {
        {50, 2, 0, 0, 40},    // the duel's square
        {125, 2, 0, 0, 48},   // village: 42 + 4 x 1 + season
        {147, 0, 0, 0, 53},   // village with the fixed variant 3
        {165, 3, 0, 0, 43},   // village with the fixed variant 1
        {173, 0, 0, 0, 0},    // level out of the table
        {175, 0, 0, 0, 0},    // no village 55
        {14, 1, 0, 0, 17},    // 14..36: K + 3
        {36, 1, 0, 0, 39},
        {10, 0, 0, 0, 1},     // 10..13: 4K - 39 + S
        {13, 3, 0, 0, 16},
        {0, 1, 7, 0, 6},      // by the map
        {0, 1, 33, 0, 35},
        {0, 2, 0, 1, 7},      // map 0: by the home, plus the season below 17
        {0, 2, 2, 7, 17},     // 17 takes no season
        {0, 3, 3, 9, 3},      // home 9: 0 + season
        {0, 1, 34, 0, 0},     // map beyond the table
        {0, 1, -1, 0, 0},
        {0, 1, 0, 10, 0},     // home beyond the table
        {0, 1, 0, -1, 0},
    };
    for (const Row& row : rows) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        player.p.map = row.map;
        player.ct = row.ct;
        EXPECT_EQ(Event::CharacterEventBackground(row.square, row.season, &player.p, &player), row.expected)
            << "square " << row.square << " season " << row.season << " map " << row.map << " ct " << row.ct;
    }
    // An enemy fighter has no home: no background, whatever the square.
    GameWork::Param& enemy = GameWork::GetEnemy(3).p;
    enemy.map = 7;
    EXPECT_EQ(Event::CharacterEventBackground(20, 0, &enemy, nullptr), 0);
    EXPECT_EQ(Event::CharacterEventBackground(0, 0, &enemy, nullptr), 0);
}

TEST(EventTables, MusicByEventNumber) {
    TestSupport::BoardRecord::Scope scope(TestSupport::BoardRecord().Computer().Computer().Story(1));
    GameWork::TURN& turn = GameWork::World().turn;
    struct Row {
        int eventNo, expected;
    };
    const Row fixed[] = {{0, 0},   {1, -1},  {4, -1},  {5, 38},  {8, 18},  {9, 25},  {10, 18}, {11, 34},
                         {17, 23}, {18, 33}, {19, 24}, {25, 17}, {29, 24}, {33, 34}, {34, -1}, {48, -1},
                         {49, 21}, {50, 18}, {-1, -1}, {51, -1}};
    for (const Row& row : fixed)
        EXPECT_EQ(Event::EventBGMNo(row.eventNo), row.expected) << row.eventNo;

    turn.event = 0;
    EXPECT_EQ(Event::EventBGMNo(6), 18);
    turn.event = 1;
    EXPECT_EQ(Event::EventBGMNo(6), 26);
    turn.story = 0;
    EXPECT_EQ(Event::EventBGMNo(7), 23);
    turn.story = 3;
    EXPECT_EQ(Event::EventBGMNo(7), 18);
    GameWork::World().currentPlayer = 1;
    GameWork::GetPlayerParam(1).grudgeLv = 2;
    EXPECT_EQ(Event::EventBGMNo(20), 24);
    GameWork::GetPlayerParam(1).grudgeLv = 0;
    EXPECT_EQ(Event::EventBGMNo(20), 34);

    // Event 32: one draw; a multiple of 4 chooses the rarer music and sets the roll.
    for (int i = 0; i < 8; ++i) {
        CRandom::State before{};
        CRandom::GetInstance()->GetState(before);
        const std::uint32_t draw = CRandom::Rand();
        CRandom::GetInstance()->SetState(before);
        const int bgm = Event::EventBGMNo(32);
        CRandom::State after{};
        CRandom::GetInstance()->GetState(after);
        EXPECT_EQ(after.counter, before.counter + 1);
        EXPECT_EQ(bgm, draw % 4 == 0 ? 31 : 34);
        EXPECT_EQ(Event::Work.bgmRoll, draw % 4 == 0 ? 1 : 0);
    }
}

} // namespace EventTablesTestLocal
