// A computer player's lines worked out by hand: the situation its turn start chooses with the draws
// it takes (given one by one), the happenings it consumes, the names its lines quote, and the text,
// voice keys and expression of a line.
#include "gamework/rules/CpuSpeech.h"

#include "game/rules/RulesFixture.h"
#include "support/RandomDraws.h"

#include <functional>
#include <string>
#include <vector>

namespace CpuSpeechTestLocal {

using Speech = GameWork::CpuSpeech;

// The fixture has the same name as the class under test and hides it here, which is why the tests
// call that class through the Speech alias.
class CpuSpeech : public RulesTest::GameFixture {
protected:
    explicit CpuSpeech(int players = 4) : RulesTest::GameFixture(players) {
        // Player 0 starts in first place, so a test that leaves the ranks alone gets situation 0,
        // 1 or 2 from the rank draw.
        for (int i = 0; i < players; ++i)
            Player(i).rank = unsigned(i + 1);
    }
    // The turn-start line of player 0 with the given draws; taken counts the draws it took.
    std::optional<Speech::Speech> TurnStart(std::vector<std::uint32_t> draws, int* taken = nullptr) {
        TestSupport::ListedDraws listed(std::move(draws));
        auto speech = Speech::TurnStart(0, listed.Source());
        // Set even when no line comes back, so the draws of a silent turn can be checked too.
        if (taken) *taken = listed.taken;
        return speech;
    }
};

struct RankCase {
    const char* what;
    int players;
    unsigned rank;
    // Its length is also the expected number of draws, so a draw too many or too few fails the
    // row.
    std::vector<std::uint32_t> draws;
    int situation;
};

// Each place adds its draw mod 3 to a base of 0, 3 or 6, and the last place to 9. A player who is
// both gets two draws and the second decides: third of three with draws 0 and 2 first gives 6,
// then 9 + 2 = 11.
TEST_F(CpuSpeech, TheRankDrawsOncePerPlaceThatHoldsAndTheLastPlaceDrawsLast) {
    const RankCase cases[] = {
        {"first of four", 4, 1, {5}, 2},                // 5 mod 3 = 2
        {"second of four", 4, 2, {7}, 4},               // 3 + 1
        {"third of four", 4, 3, {9}, 6},                // 6 + 0
        {"last of four", 4, 4, {8}, 11},                // 9 + 2
        {"second of two, also last", 2, 2, {1, 4}, 10}, // 3 + 1, then 9 + 1
        {"one of one", 1, 1, {2, 3}, 9},                // 0 + 2, then 9 + 0
        {"third of three, also last", 3, 3, {0, 2}, 11},
        {"no place yet", 4, 0, {}, 0},
    };
    for (const RankCase& c : cases) {
        // The number of players changes per row, while the test's own fixture always has four, so
        // each row builds its own game. TestBody has to be defined because googletest leaves it
        // pure virtual.
        struct Fixture : RulesTest::GameFixture {
            explicit Fixture(int players) : GameFixture(players) {}
            void TestBody() override {}
            GameWork::PlayerParam& Speaker() { return Player(0); }
        } game(c.players);
        game.Speaker().rank = c.rank;
        TestSupport::ListedDraws listed(c.draws);
        const auto speech = Speech::TurnStart(0, listed.Source());
        ASSERT_TRUE(speech) << c.what;
        EXPECT_EQ(speech->situation, c.situation) << c.what;
        EXPECT_EQ(listed.taken, int(c.draws.size())) << c.what;
        EXPECT_EQ(speech->names[0], "Player 0") << c.what;
    }
}

// Among up to three ailments the one tested last wins, and that order is not the slot order: slot
// 5 beats slot 24, yet slot 8 beats slot 2. A fourth ailment replaces them all with situation 31.
TEST_F(CpuSpeech, AilmentsInTheirOrderAndMoreThanThreeGiveTheirOwnLines) {
    struct Case {
        const char* what;
        std::vector<int> slots;
        int situation;
    };
    const Case cases[] = {
        {"fear", {2}, 24},
        {"footsore", {3}, 23},
        {"paralysis", {24}, 25},
        {"fear and poison: the later test wins", {2, 8}, 22},
        {"curse after paralysis", {24, 5}, 26},
        {"three: the last of them", {2, 3, 14}, 30},
        {"four", {2, 3, 7, 22}, 31},
    };
    for (const Case& c : cases) {
        Player(0).p.status = {};
        // This slot holds a player number, as the devil test shows when 2 names Player 2, so a
        // cleared 0 would point at player 0; -1 means nobody.
        Player(0).p.status[29] = -1;
        for (int slot : c.slots)
            Player(0).p.status[std::size_t(slot)] = 2;
        int taken = 0;
        const auto speech = TurnStart({0}, &taken);
        ASSERT_TRUE(speech) << c.what;
        EXPECT_EQ(speech->situation, c.situation) << c.what;
        EXPECT_EQ(taken, 1) << c.what << ": the rank draw is still taken";
    }
}

TEST_F(CpuSpeech, APlayerOutOfActionSaysNothingAndDrawsNothing) {
    for (int slot : {0, 1, 23, 28}) {
        Player(0).p.status[std::size_t(slot)] = 1;
        // Starts at a value no count can have, so the 0 below proves that it was written.
        int taken = -1;
        EXPECT_FALSE(TurnStart({}, &taken)) << "slot " << slot;
        EXPECT_EQ(taken, 0);
        // Cleared again so that each slot is shown to silence the player by itself, and so that
        // ufo is the only cause left at the end.
        Player(0).p.status[std::size_t(slot)] = 0;
    }
    Player(0).ufo = 2;
    EXPECT_FALSE(TurnStart({}));
}

TEST_F(CpuSpeech, AHappeningIsSaidOnceAndItsBitConsumed) {
    struct Case {
        const char* what;
        unsigned flags;
        // Left empty in rows that need no preparation; calling an empty std::function throws,
        // hence the test before the call.
        std::function<void(GameWork::PlayerParam&)> setUp;
        int situation;
        std::string name;
        // Only the bit of the line that was said may go; other bits wait for a later turn.
        unsigned flagsAfter;
    };
    const unsigned bullied = Speech::kBullied, rare = Speech::kRareFind, allied = Speech::kAllied;
    const unsigned ended = Speech::kAllianceEnded, left = Speech::kLeftPartner, wasLeft = Speech::kWasLeft;
    // Where two bits are set, the rows fix which is said first: the end of an alliance before
    // allied, leaving before the end, being left before leaving. A rare find that is no longer
    // held loses its bit without being said, while allied without a partner keeps its bit; both
    // fall back to the ranking's situation 0.
    const Case cases[] = {
        {"bullied", bullied, {}, 21, "Player 0", 0},
        {"a rare item", rare,
         [](GameWork::PlayerParam& p) {
             // Index 1 counts as held only because n_item is 2.
             p.item[1] = 57;
             p.n_item = 2;
         },
         16, "Player 0", 0},
        {"a rare spell", rare,
         [](GameWork::PlayerParam& p) {
             p.magic[0] = 44;
             p.n_magic = 1;
         },
         16, "Player 0", 0},
        {"the rare item is gone", rare,
         [](GameWork::PlayerParam& p) {
             p.item[3] = 57; // beyond n_item
             p.n_item = 1;
         },
         0, "Player 0", 0},
        {"allied", allied, [](GameWork::PlayerParam& p) { p.union_p = 2; }, 35, "Player 2", 0},
        {"allied without a partner", allied, {}, 0, "Player 0", allied},
        {"the alliance ran out", allied | ended,
         [](GameWork::PlayerParam& p) {
             // The two partner fields differ on purpose: the expected Player 3 shows that the line
             // quotes union_pw, not union_p.
             p.union_p = 2;
             p.union_pw = 3;
         },
         37, "Player 3", allied},
        {"left the partner", left | ended, [](GameWork::PlayerParam& p) { p.union_pw = 1; }, 36, "Player 1",
         ended},
        {"was left", wasLeft | left, [](GameWork::PlayerParam& p) { p.union_pw = 2; }, 38, "Player 2", left},
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam& me = Player(0);
        me.item = {};
        me.magic = {};
        me.n_item = me.n_magic = 0;
        // The same player serves every row, so all this is reset before setUp runs. No partner is
        // -1, since 0 would be a player.
        me.union_p = -1;
        me.union_pw = 0;
        me.flg = c.flags;
        if (c.setUp) c.setUp(me);
        const auto speech = TurnStart({0});
        ASSERT_TRUE(speech) << c.what;
        EXPECT_EQ(speech->situation, c.situation) << c.what;
        EXPECT_EQ(speech->names[0], c.name) << c.what;
        EXPECT_EQ(me.flg, c.flagsAfter) << c.what;
    }
    // Said once: the next turn start is the ranking's line again.
    Player(0).flg = bullied;
    ASSERT_EQ(TurnStart({0})->situation, 21);
    // The bit is gone, so first place with draw 1 gives 0 + 1.
    EXPECT_EQ(TurnStart({1})->situation, 1);
}

TEST_F(CpuSpeech, JobFourNamesTheLeaderTheLastAndTheRivalsAhead) {
    GameWork::PlayerParam& me = Player(0);
    me.p.type = 4;
    // Second: the line of draw 0 names the leader.
    me.rank = 2;
    // The default ranks would leave player 0 sharing second place with nobody in first.
    Player(1).rank = 1;
    auto speech = TurnStart({0});
    EXPECT_EQ(speech->situation, 3);
    EXPECT_EQ(speech->names[0], "Player 1");
    // Third: draw 0 names the last player; draw 2 the others ranked at most third, in player order.
    me.rank = 3;
    Player(1).rank = 2;
    // Rank 4 is last among four, which makes player 2 the one quoted.
    Player(2).rank = 4;
    Player(3).rank = 1;
    speech = TurnStart({0});
    EXPECT_EQ(speech->situation, 6);
    EXPECT_EQ(speech->names[0], "Player 2");
    speech = TurnStart({2});
    EXPECT_EQ(speech->situation, 8);
    // Player 2, ranked fourth, and the speaker are left out; unused places stay empty strings.
    EXPECT_EQ(speech->names, (std::array<std::string, 5>{"Player 1", "Player 3", "", "", ""}));
    // Nobody last (a tie for third): the other line of the place.
    Player(2).rank = 3;
    speech = TurnStart({0});
    // Draw 0 would give 6, but with nobody ranked fourth there is no name to quote, so 7 is said
    // with the speaker's own name.
    EXPECT_EQ(speech->situation, 7);
    EXPECT_EQ(speech->names[0], "Player 0");
}

TEST_F(CpuSpeech, ADevilSpeaksAsItsFormerJobAndAPossessedOneNamesItsMaster) {
    GameWork::PlayerParam& me = Player(0);
    me.p.type = 8;
    me.w_type = 3;
    me.rank = 2;
    int taken = 0;
    // The second draw decides: 12 + 6 mod 4 = 14 replaces the 3 that second place gave.
    auto speech = TurnStart({0, 6}, &taken); // rank, then 12 + 6 mod 4
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(speech->job, 3);
    EXPECT_EQ(speech->situation, 14);
    me.p.status[29] = 2;
    // Possession overrides the devil's line, 12 + 1 = 13, with 29, but only after both draws are
    // taken.
    speech = TurnStart({0, 1}, &taken);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(speech->job, 3);
    EXPECT_EQ(speech->situation, 29);
    EXPECT_EQ(speech->names[0], "Player 2");
    // A former job outside the eight says nothing; its draws stay taken.
    me.w_type = 9;
    EXPECT_FALSE(TurnStart({0, 1}, &taken));
    EXPECT_EQ(taken, 2);
}

TEST_F(CpuSpeech, ANamedLineQuotesTheSpeakerAndADevilSaysNone) {
    Player(0).p.type = 2;
    const auto speech = Speech::Named(0, 33);
    ASSERT_TRUE(speech);
    EXPECT_EQ(speech->job, 2);
    EXPECT_EQ(speech->situation, 33);
    EXPECT_EQ(speech->names[0], "Player 0");
    // Situations run from 0 to 38. With 39 texts per job, situation 39 of one job would land on
    // situation 0 of the next.
    EXPECT_FALSE(Speech::Named(0, 39));
    EXPECT_FALSE(Speech::Named(0, -1));
    Player(0).p.type = 8;
    EXPECT_FALSE(Speech::Named(0, 32));
    Player(0).p.type = 9;
    EXPECT_FALSE(Speech::Named(0, 32));
}

TEST_F(CpuSpeech, EachLineHasItsTextVoiceKeysAndExpression) {
    // The braces fill Line in the order text, key1, key2, group, expression.
    struct Case {
        int job, situation;
        Speech::Line line;
    };
    // Text 826 + 39 x job + situation; keys: the clip's first key, its key of the job, group job.
    const Case cases[] = {
        {0, 0, {826, 0, 95, 0, 1}},       // clip 1, cheerful
        {4, 3, {985, 2667, 323, 4, 3}},   // clip 7, angry
        {2, 6, {910, 4142, 154, 2, 2}},   // clip 10, gloomy
        {1, 19, {884, 7142, 95, 1, 1}},   // clip 18, cheerful
        {6, 27, {1087, 5704, 40, 6, 2}},  // clip 14, gloomy
        {7, 29, {1128, 5413, 44, 7, 0}},  // clip 13, plain
        {7, 38, {1137, 3085, 125, 7, 3}}, // clip 8, angry
    };
    // The last row is the highest job with the highest situation: 826 + 39 x 7 + 38 = 1137.
    for (const Case& c : cases) {
        const Speech::Line line = Speech::LineOf(c.job, c.situation);
        EXPECT_EQ(line.text, c.line.text) << c.job << "/" << c.situation;
        EXPECT_EQ(line.key1, c.line.key1) << c.job << "/" << c.situation;
        EXPECT_EQ(line.key2, c.line.key2) << c.job << "/" << c.situation;
        EXPECT_EQ(line.group, c.line.group) << c.job << "/" << c.situation;
        EXPECT_EQ(line.expression, c.line.expression) << c.job << "/" << c.situation;
    }
}

} // namespace CpuSpeechTestLocal
