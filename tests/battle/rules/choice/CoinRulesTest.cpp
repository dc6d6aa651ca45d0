// The coin toss as rules: the faces from one draw, the coin picked after turns of the pair, the
// computer's presses by controller kind with their draws, the press delay by battle speed, and the
// pair's geometry.
#include "battle/rules/BattleDamage.h"
#include "battle/rules/BattleFixture.h"
#include "battle/rules/ScriptedRandom.h"
#include "battle/rules/choice/CoinRules.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/core/GameGlobals.h"

#include <cmath>
#include <vector>

namespace CoinRulesTestLocal {

using namespace BattleTest;

// Plays the coin toss for player 0 in slot 0 against monster fighter 4 in slot 1. A test scripts
// the random draws with Next, calls the rule, and then compares both the result and the number of
// draws made. Turns are run one frame at a time through StartCoinTurn and StepCoinTurn, and the
// computer's choice through CoinCpuStep, whose state number is carried from frame to frame. The
// coins and the battle speed are globals, so the fixture resets the coins before and after each
// test and puts the speed back at the end.
class BattleChoiceCoin : public BattleFixture {
protected:
    // Scripts the coming draws; the draws made since.
    static std::vector<std::uint32_t> Next(const std::vector<Draw>& draws) { return ScriptRandom(draws); }
    static int Draws() { return DrawsSinceScript(); }

    // The HP, attack and defence set here feed the damage rules, which the Reveal decision of
    // controller kind 3 asks for the size of the monster's blow.
    BattleChoiceCoin() {
        Battle::ResetCoins();
        Player(0).p.hp = 500;
        Player(0).p.def = 5;
        MakeEnemy(4, 50).p.atk = 20;
        Fill(0, 0);
        Fill(1, 4);
    }
    ~BattleChoiceCoin() override {
        Battle::ResetCoins();
        // Puts back the speed that was in force before the test, so that SetBattleSpeed in one
        // test does not change the press delay seen by the next.
        SpeedSetting = m_speed;
    }

    // The pair angle after the turn presses (each run to its end) and the frames they took.
    static std::pair<float, int> Turn(const std::vector<std::int32_t>& presses) {
        // The angle carries over from press to press, so each turn starts where the last one
        // ended; the frames add up over all presses.
        float angle = 0.0f;
        int frames = 0;
        for (const std::int32_t press : presses) {
            const Battle::CoinTurn turn = Battle::StartCoinTurn(angle, press);
            std::array<float, 2> scales{1.0f, 1.0f};
            // The frame is counted before the step's answer is looked at, so the step that ends
            // the turn counts too: 18 steps give 18 frames. The limit of 1000 keeps a turn that
            // never reports its end from hanging the test.
            do
                ++frames;
            while (!Battle::StepCoinTurn(angle, turn, scales) && frames < 1000);
            // A finished turn must leave both coins at exactly their normal size, so this compares
            // without a tolerance.
            EXPECT_EQ(scales, (std::array<float, 2>{1.0f, 1.0f}));
        }
        return {angle, frames};
    }

private:
    // The initialiser runs before the constructor's body, so this holds the setting from before
    // the test.
    std::int32_t m_speed = SpeedSetting;
};

// One draw serves both coins: a lowest bit of 0 gives the faces {0, 1} and a bit of 1 gives {1,
// 0}, so the two coins never show the same face.
TEST_F(BattleChoiceCoin, OneDrawGivesCoin0ItsLowestBitAndCoin1TheOtherFace) {
    Next({Masked(1, 0)});
    EXPECT_EQ(Battle::DrawCoinFaces(), (std::array<int, 2>{0, 1}));
    EXPECT_EQ(Draws(), 1);
    Next({Masked(1, 1)});
    EXPECT_EQ(Battle::DrawCoinFaces(), (std::array<int, 2>{1, 0}));
    EXPECT_EQ(Draws(), 1);
}

// The angle must come back into range after each turn. Turning back from 0 runs to -180, which has
// to read as 180, and a second turn back then ends at 0.
TEST_F(BattleChoiceCoin, TheCoinInFrontAfterTurnsOfThePair) {
    struct Case {
        std::vector<std::int32_t> presses;
        float angle;
        int coin;
    } cases[] = {
        {{}, 0.0f, 0},
        {{Battle::kCoinTurnOn}, 180.0f, 1},
        {{Battle::kCoinTurnBack}, 180.0f, 1},
        // Two turns the same way come back to coin 0 (360 becomes 0).
        {{Battle::kCoinTurnOn, Battle::kCoinTurnOn}, 0.0f, 0},
        {{Battle::kCoinTurnBack, Battle::kCoinTurnBack}, 0.0f, 0},
        {{Battle::kCoinTurnOn, Battle::kCoinTurnBack}, 0.0f, 0},
        {{Battle::kCoinTurnOn, Battle::kCoinTurnOn, Battle::kCoinTurnBack}, 180.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.presses.size() << " turns");
        const auto [angle, frames] = Turn(c.presses);
        // Whole steps of 10 degrees are exact in a float, so the end angle can be compared without
        // a tolerance. CoinAt depends on that angle: 0 puts coin 0 in front and 180 puts coin 1
        // there.
        EXPECT_EQ(angle, c.angle);
        EXPECT_EQ(Battle::CoinAt(angle), c.coin);
        // 18 frames of 10 degrees a turn.
        EXPECT_EQ(frames, 18 * int(c.presses.size()));
    }
}

TEST_F(BattleChoiceCoin, TheCoinsSwellOppositeWaysWhileThePairTurns) {
    // A turn that stays within 0-360 swells coin 1 and shrinks coin 0; one that leaves it the other way.
    struct Case {
        float from;
        std::int32_t press;
        std::array<float, 2> directions;
    } cases[] = {
        {0.0f, Battle::kCoinTurnOn, {-1.0f, 1.0f}},
        {0.0f, Battle::kCoinTurnBack, {1.0f, -1.0f}},
        {180.0f, Battle::kCoinTurnBack, {-1.0f, 1.0f}},
        {180.0f, Battle::kCoinTurnOn, {-1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // The directions are settled once, from the starting angle and the press, and hold for the
        // whole turn.
        const Battle::CoinTurn turn = Battle::StartCoinTurn(c.from, c.press);
        EXPECT_EQ(turn.scaleDirections, c.directions);
        float angle = c.from;
        std::array<float, 2> scales{};
        // Nine steps of 10 degrees make 90, the middle of the turn. A direction of 1 gives a scale
        // of 1.5 there and a direction of -1 gives 0.5. The scales start at 0, so the step has to
        // write them rather than rely on what was there.
        for (int i = 0; i < 9; ++i)
            Battle::StepCoinTurn(angle, turn, scales);
        // Half way: |sin| = 1, so the scales are 1 +- 0.5.
        EXPECT_NEAR(scales[0], 1.0f + 0.5f * c.directions[0], 1e-4f);
        EXPECT_NEAR(scales[1], 1.0f + 0.5f * c.directions[1], 1e-4f);
    }
}

// Battle speed 4 divides the wait, 60 / 4 = 15 frames, while the setting 0x102 leaves the full 60.
TEST_F(BattleChoiceCoin, TheComputerWaitsSixtyFramesOfTheBattleSpeed) {
    Battle::SetBattleSpeed(0x102);
    EXPECT_EQ(Battle::CoinPressDelay(), 60);
    Battle::SetBattleSpeed(4);
    EXPECT_EQ(Battle::CoinPressDelay(), 15);
    // The chance grows by 5 % a level from 1 to 3, but level 4 does not carry on to 20: it gives
    // 0, as level 0 does.
    for (const auto& [com, percent] : std::vector<std::pair<unsigned, int>>{{0, 0}, {1, 5}, {2, 10}, {3, 15}, {4, 0}})
        EXPECT_EQ(Battle::CoinComLevelChance(com), percent) << "com " << com;
}

// Each case runs CoinCpuStep from state 0 over a list of frames (what the computer sees) and checks
// the presses, the state reached and the draws.
TEST_F(BattleChoiceCoin, TheComputersPressesByControllerKind) {
    struct Frame {
        bool turning = false;
        // Face 0 is the attack coin and face 1 the defend coin. Kind 1 wants face 1 in front and
        // kind 3 wants face 0, so the same view can make one decide and the other turn.
        int frontFace = 0;
        bool facesVisible = false;
        bool revealOffered = false;
    };
    struct Case {
        const char* what;
        int controller;
        unsigned com;
        // The draws in the order they are asked for. Any() stands for a draw that is made although
        // its value does not change the outcome, as when the faces are already visible.
        std::vector<Draw> draws;
        std::vector<Frame> frames;
        std::vector<std::int32_t> presses;
        // State 5 is reached with the kCoinDecide press; a case whose last frame is still turning
        // stops at 4.
        int state;
    } cases[] = {
        {"kind 1 uses Reveal, then takes the defend coin in front", 1, 3,
         {Any()},
         {{false, 1, false, true}, {false, 1, false, true}, {false, 1, true, false}, {false, 1, true, false},
          {false, 1, true, false}},
         {Battle::kCoinReveal, 0, 0, 0, Battle::kCoinDecide}, 5},
        {"kind 1 that knows the faces turns away from the attack coin", 1, 3,
         {Any()},
         {{false, 0, true, false}, {false, 0, true, false}, {true, 0, true, false}, {false, 1, true, false}},
         {0, Battle::kCoinTurnBack, 0, Battle::kCoinDecide}, 5},
        {"kind 2 throws a bit for Reveal and a quarter for the turn", 2, 0,
         {Masked(1, 1), ByteAtMost(63)},
         {{false, 0, false, true}, {false, 0, true, false}, {false, 0, true, false}, {true, 0, true, false},
          {false, 1, true, false}},
         {Battle::kCoinReveal, 0, Battle::kCoinTurnBack, 0, Battle::kCoinDecide}, 5},
        {"kind 2 without luck keeps the pair", 2, 0,
         {Masked(1, 0), Byte(64)},
         {{false, 0, false, true}, {false, 0, false, true}, {false, 0, false, true}},
         {0, 0, Battle::kCoinDecide}, 5},
        {"kind 3 at level 3 sees the faces with 15 % and takes the attack coin", 3, 3,
         {Byte(38)},
         {{false, 1, false, false}, {false, 1, false, false}, {true, 1, false, false}, {false, 0, false, false}},
         {0, Battle::kCoinTurnBack, 0, Battle::kCoinDecide}, 5},
        {"kind 3 at level 3 keeps the attack coin in front", 3, 3,
         {Byte(0)},
         {{false, 0, false, false}, {false, 0, false, false}, {false, 0, false, false}},
         {0, 0, Battle::kCoinDecide}, 5},
        {"kind 3 that does not know turns with a quarter chance", 3, 3,
         {Byte(39), ByteAbove(63)},
         {{false, 1, false, false}, {false, 1, false, false}, {false, 1, false, false}},
         {0, 0, Battle::kCoinDecide}, 5},
        {"kind 3 that does not know, turning", 3, 1,
         {Byte(13), ByteAtMost(63)},
         {{false, 0, false, false}, {false, 0, false, false}, {true, 0, false, false}},
         {0, Battle::kCoinTurnBack, 0}, 4},
        // A player of level 0 under outside control: 0 %, but the chance still draws.
        {"kind 1 at level 0", 1, 0,
         {Byte(0), ByteAbove(63)},
         {{false, 0, false, false}, {false, 0, false, false}, {false, 0, false, false}},
         {0, 0, Battle::kCoinDecide}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripted bytes sit at the edges of the chances. Level 3 has 15 % of 256 = 38.4, so
        // 38 knows the faces and 39 does not; level 1 has 5 % = 12.8, so 13 fails. A quarter is 64
        // values of 256, so 63 turns the pair and 64 keeps it.
        Next(c.draws);
        // CoinCpuStep takes the state by reference and moves it on, so it must live outside the
        // frame loop and start at 0 for each case.
        int state = 0;
        std::vector<std::int32_t> presses;
        for (const Frame& f : c.frames) {
            Battle::CoinCpuView view;
            view.controller = c.controller;
            view.com = c.com;
            view.turning = f.turning;
            view.frontFace = f.frontFace;
            view.facesVisible = f.facesVisible;
            view.revealOffered = f.revealOffered;
            presses.push_back(Battle::CoinCpuStep(state, view));
        }
        // The frames without a press are compared as well, so a press that comes one frame early
        // or late fails.
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(state, c.state);
        // The count must match the script exactly: a draw left over or one too many would shift
        // the random numbers of everything after it.
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST_F(BattleChoiceCoin, Kind3UsesRevealWhenTheMonstersDefendedAttackWouldTakeItsHp) {
    // The blow of slot 1 against slot 0 is taken from the damage rules, so the test follows the
    // fixture's attack and defence values instead of a fixed number.
    const int blow = Battle::BtCalcAttackDamage(1, 0, 2);
    // The first case uses the blow as the player's HP, which only makes sense above 0.
    ASSERT_GT(blow, 0);
    // The edge of the decision: HP equal to the blow would be lost, so Reveal is pressed; one HP
    // more survives it and nothing is pressed.
    for (const auto& [hp, press] : std::vector<std::pair<int, std::int32_t>>{{blow, Battle::kCoinReveal},
                                                                              {blow + 1, 0}}) {
        Player(0).p.hp = hp;
        Next({});
        int state = 0;
        Battle::CoinCpuView view;
        view.controller = 3;
        view.revealOffered = true;
        EXPECT_EQ(Battle::CoinCpuStep(state, view), press) << "hp " << hp;
        // Using Reveal leads to state 1, passing it over leads straight to state 2. Unlike kind 2,
        // kind 3 decides this by calculation, without a draw.
        EXPECT_EQ(state, press ? 1 : 2);
        EXPECT_EQ(Draws(), 0);
    }
}

TEST_F(BattleChoiceCoin, TheCoinsTurnWithTheHolderAndKeepTheirPlaceWhenDetached) {
    Battle::CoinToss& t = Battle::Coins();
    t.holderPosition = {10.0f, 0.0f, 500.0f};
    t.coins[0].position = {-60.0f, 0.0f, 0.0f};
    t.coins[1].position = {60.0f, 0.0f, 0.0f};
    // Half a turn about the vertical axis flips each coin's x offset from the holder: 10 + 60 = 70
    // for coin 0 and 10 - 60 = -50 for coin 1. The depth stays at 500 because the offsets have no
    // z part.
    t.holderRotation = {0.0f, 180.0f, 0.0f};
    Battle::UpdateCoinPair();
    const std::array<float, 3> first = Battle::CoinWorldPosition(0), second = Battle::CoinWorldPosition(1);
    EXPECT_NEAR(first[0], 70.0f, 1e-3f);
    EXPECT_NEAR(first[2], 500.0f, 1e-3f);
    EXPECT_NEAR(second[0], -50.0f, 1e-3f);
    Battle::DetachCoins();
    EXPECT_TRUE(t.detached);
    // With the coins still attached, this rotation and the update after it would swap them to x =
    // -50 and 70. Detached coins must keep the positions they had.
    t.holderRotation = {0.0f, 0.0f, 0.0f};
    Battle::UpdateCoinPair();
    EXPECT_EQ(Battle::CoinWorldPosition(0), first);
    EXPECT_EQ(Battle::CoinWorldPosition(1), second);
}

} // namespace CoinRulesTestLocal
