// The stage and the music of a battle, worked out by hand from the square, season and village tables,
// the music table, the opponents' ranks and the event stage.
#include "battle/rules/StageChoice.h"
#include "battle/rules/BattleRulesFixture.h"

namespace BattleTest {
namespace StageChoiceTestLocal {

using namespace Battle;

// Feeds literal inputs to the two choosers and compares the stage or music number they return.
// ChooseBattleStage takes a square code, season, game mode, village level and last stage, in that
// order. ChooseBattleMusic takes the inputs built by Against and a remembered byte that it may
// rewrite. Tests that count draws call Next before the choice and Draws after it.
class StageChoice : public BattleRulesFixture {};

TEST_F(StageChoice, SeasonalSquaresFollowTheSeasonAndKeepTheLastStageOutsideIt) {
    struct Case {
        int code;
        std::array<int, 4> bySeason;
    } cases[] = {{10, {18, 0, 19, 21}}, {11, {14, 22, 23, 24}}, {12, {3, 3, 3, 25}}, {13, {46, 20, 47, 48}}};
    // The last stage passed here, 33, is in none of the rows, so falling back to it during a valid
    // season would fail the test.
    for (const Case& c : cases) {
        for (int season = 0; season < 4; ++season) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " season " << season);
            EXPECT_EQ(ChooseBattleStage({c.code, season, 0, 0, 33}), c.bySeason[std::size_t(season)]);
        }
        // Seasons 4 and -1 lie just outside the four columns. Two different last stages, 33 and 7,
        // show that the value is handed through and is not a constant.
        EXPECT_EQ(ChooseBattleStage({c.code, 4, 0, 0, 33}), 33) << c.code;
        EXPECT_EQ(ChooseBattleStage({c.code, -1, 0, 0, 7}), 7) << c.code;
    }
}

TEST_F(StageChoice, FixedCodesHaveTheirStageInEverySeasonAndTheRestFightOnStage18) {
    const std::pair<int, int> fixed[] = {{14, 4},  {15, 5},  {16, 6},  {17, 1},  {18, 17}, {19, 37},
                                         {21, 41}, {22, 2},  {23, 40}, {24, 15}, {25, 8},  {26, 9},
                                         {27, 38}, {28, 39}, {29, 36}, {30, 16}, {31, 35}, {32, 44},
                                         {33, 11}, {35, 42}, {36, 43}, {51, 10}};
    for (const auto& [code, stage] : fixed)
        for (int season = 0; season < 4; ++season)
            EXPECT_EQ(ChooseBattleStage({code, season, 0, 0, 0}), stage)
                << "code " << code << " season " << season;
    // These codes fall before, between and after the fixed ones, up to 119, just below the village
    // squares tested further down. The last stage 5 must not come back for them.
    for (int code : {0, 9, 20, 34, 37, 50, 52, 58, 100, 119})
        EXPECT_EQ(ChooseBattleStage({code, 2, 0, 0, 5}), 18) << "code " << code;
}

TEST_F(StageChoice, GameMode6PutsSquare58OnStage11Only) {
    EXPECT_EQ(ChooseBattleStage({58, 0, 6, 0, 0}), 11);
    EXPECT_EQ(ChooseBattleStage({58, 3, 6, 0, 0}), 11);
    EXPECT_EQ(ChooseBattleStage({58, 0, 1, 0, 0}), 18);
    EXPECT_EQ(ChooseBattleStage({57, 0, 6, 0, 0}), 18);
    EXPECT_EQ(ChooseBattleStage({10, 1, 6, 0, 0}), 0);
    // 178 is 120 + 58, so this fails if the game mode test is made on a village square's number
    // counted from 120.
    EXPECT_EQ(ChooseBattleStage({178, 1, 6, 1, 0}), 29) << "a village square is not square 58";
}

TEST_F(StageChoice, VillageSquaresTakeTheirStageFromTheLevel) {
    struct Case {
        int code, season, level, stage;
    } cases[] = {
        {164, 1, 2, 32}, {164, 3, 2, 32}, {163, 0, 0, 26}, {167, 2, 1, 29}, // rows 3-5 whatever the season
        {146, 0, 0, 28}, {147, 2, 1, 31}, {148, 1, 2, 34}, {150, 3, 0, 28}, {151, 0, 2, 34}, // rows 9-11
        {149, 0, 1, 12}, {120, 0, 0, 7},  {120, 1, 0, 26}, {140, 2, 2, 33}, {162, 3, 1, 31}, // season x 3
        {168, 3, 2, 34}, {173, 1, 1, 29},
    };
    // The expected stages fit one list indexed by first row plus level. For code 162 in season 3
    // at level 1 that is 3 * 3 + 1 = 10, stage 31, the same entry that code 147 reaches as 9 + 1
    // in season 2.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseBattleStage({c.code, c.season, 0, c.level, 0}), c.stage)
            << "code " << c.code << " season " << c.season << " level " << c.level;
}

TEST_F(StageChoice, AVillageLevelOutsideTheTableStaysOnItsEnds) {
    // Level 5 gives the stage of level 2, and -3 below gives that of level 0. Unclamped, 9 + 5 =
    // 14 would run past row 11, the last one.
    EXPECT_EQ(ChooseBattleStage({151, 0, 0, 5, 0}), 34);
    EXPECT_EQ(ChooseBattleStage({120, 0, 0, -3, 0}), 7);
}

MusicInputs Against(std::vector<MusicParticipant> others, unsigned option = 0, int stage = 18) {
    MusicInputs in;
    in.optionMusic = option;
    // Participant 0 keeps its default value and is counted too, so one opponent makes a count of
    // 2. The opponents start at index 1 and must fit in the array behind it.
    in.count = static_cast<int>(others.size()) + 1;
    in.stage = stage;
    for (std::size_t i = 0; i < others.size(); ++i)
        in.participants[i + 1] = others[i];
    return in;
}

// The first field tells whether the participant is a monster, the second is its rank.
constexpr MusicParticipant kPlayer{false, 0};
constexpr MusicParticipant Monster(int rank) {
    return {true, rank};
}

TEST_F(StageChoice, TheOptionsChooseTheMusicOfAFirstBattleAndItIsRemembered) {
    const int table[] = {27, 41, 42, 43, 44, 45};
    for (unsigned option = 0; option < 6; ++option) {
        // 9 is not an option tested here, so finding the option in this byte afterwards proves
        // that the choice wrote it.
        std::uint8_t remembered = 9;
        // The empty script demands nothing of the coming values, but it starts the count that
        // Draws reports for this pass.
        Next({});
        EXPECT_EQ(ChooseBattleMusic(Against({Monster(0)}, option), remembered), table[option]);
        EXPECT_EQ(remembered, option);
        EXPECT_EQ(Draws(), 0);
    }
}

TEST_F(StageChoice, TheRandomOptionDrawsOnceAndRemembersTheDraw) {
    // The tested options above 5 all count as random. The draw modulo 6 picks the music: a
    // remainder of 4 gives 44 and is stored as 4.
    for (unsigned option : {6u, 7u, 200u}) {
        for (std::uint32_t r = 0; r < 6; ++r) {
            std::uint8_t remembered = 0;
            Next({Modulo(6, r)});
            const int music = ChooseBattleMusic(Against({Monster(0)}, option), remembered);
            EXPECT_EQ(Draws(), 1);
            EXPECT_EQ(remembered, r);
            const int table[] = {27, 41, 42, 43, 44, 45};
            EXPECT_EQ(music, table[r]) << "option " << option;
        }
    }
}

TEST_F(StageChoice, AfterTheFirstBattleThePlayersRememberedMusicPlays) {
    // Option 7 would draw in a first battle, so zero draws below shows that the nonzero
    // playerBattle bypasses the option. The remembered 2 then selects 42.
    MusicInputs in = Against({Monster(0)}, 7);
    in.playerBattle = 3;
    std::uint8_t remembered = 2;
    Next({});
    EXPECT_EQ(ChooseBattleMusic(in, remembered), 42);
    EXPECT_EQ(remembered, 2);
    EXPECT_EQ(Draws(), 0) << "no draw for the random option";
    remembered = 250; // never written by a choice
    // A remembered value beyond the table falls back to its first entry, 27, so a stale byte never
    // indexes outside it.
    EXPECT_EQ(ChooseBattleMusic(in, remembered), 27);
}

TEST_F(StageChoice, OpponentsRanksAndPlayersDecideTheMusic) {
    struct Case {
        const char* what;
        std::vector<MusicParticipant> others;
        int stage, music;
    } cases[] = {
        {"a monster of rank 0 keeps the option", {Monster(0)}, 18, 43},
        {"rank 1", {Monster(1)}, 18, 28},
        {"rank 4", {Monster(4)}, 18, 30},
        {"rank 6", {Monster(6)}, 18, 30},
        {"rank 2", {Monster(2)}, 18, 37},
        {"rank 5", {Monster(5)}, 18, 37},
        {"a negative rank", {Monster(-1)}, 18, 37},
        {"another player", {kPlayer}, 18, 37},
        {"three fighters without a ranked monster", {Monster(0), kPlayer}, 18, 37},
        {"three fighters, a rank-1 monster", {Monster(1), kPlayer}, 18, 28},
        {"the last ranked monster wins", {Monster(1), Monster(4)}, 18, 30},
        {"a rank-0 monster after a ranked one changes nothing", {Monster(4), Monster(0)}, 18, 30},
        {"stage 10 against a monster", {Monster(0)}, 10, 37},
        {"stage 10 against a rank-1 monster", {Monster(1)}, 10, 37},
    };
    for (const Case& c : cases) {
        std::uint8_t remembered = 0;
        // Option 3 stands for music 43, so 43 appears only when nothing overrides the option.
        // Stage 10 takes precedence over ranks: a rank-1 monster gives 28 on stage 18 but 37
        // there.
        EXPECT_EQ(ChooseBattleMusic(Against(c.others, 3, c.stage), remembered), c.music) << c.what;
    }
}

} // namespace StageChoiceTestLocal
} // namespace BattleTest
