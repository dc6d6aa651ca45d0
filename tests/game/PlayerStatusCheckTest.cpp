// The player status check as the command menu runs it at the start of a turn: each case sets up the
// acting player's record, the turn's set-up and menu run, and the check's lines (text ids with their
// arguments), its verdict, its draws, the scenes it reached through their makers and the record it
// left are compared with what was worked out by hand. The turn ends right after the check.
#include "game/TurnChecksFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "game/checks/StatusCheckSteps.h"
#include "game/mode/GameFlags.h"
#include "gamework/item/ItemSequences.h"
#include "gamework/magic/Magic.h"

#include <functional>
#include <string>
#include <vector>

namespace PlayerStatusCheckTestLocal {

using namespace TurnChecksFixture;
namespace Sequences = GameWork::ItemSequences;

// The constructor hooks the scene makers so that reaching one leaves an entry in calls, and Run
// plays one turn of a Case against those hooks. A test hands its cases to Run one after another on
// the same object, so what one case leaves in the shared members and the game's globals has to be
// reset in Run.
class PlayerStatusCheck : public TurnChecksTest {
protected:
    // Cases are filled in by position, so a field inserted in the middle shifts the values of the
    // cases below; a new one belongs at the end, with a default. The fields after result have
    // defaults, which lets a short case stop there.
    struct Case {
        std::string name;
        // Called after Run has given the record its usual values and before the turn starts, so a
        // case can override them.
        std::function<void(GameWork::PlayerParam&)> setUp;
        std::vector<std::string> shown;
        // The cases expect -1 for a lost turn, 0 for one that goes on, and 3 or 24 when footsore
        // or paralysis governs it; those two are the slot numbers of the statuses.
        int result;
        // The scenes reached, in order.
        std::vector<std::string> calls = {};
        int draws = 0;
        // The first number is the range of a draw and the second what it gives: {6, 0} makes a
        // draw out of 6 come out as 0. An entry the check does not use is no failure in itself,
        // since draws counts what was taken.
        std::vector<Drawn> rigged = {};
        std::function<void(const GameWork::PlayerParam&)> check = {};
        // A computer player acts (its lines are spoken).
        bool computer = false;
        // The player dies: the death scene's own lines and draws follow the check's.
        bool dies = false;
    };

    // The handles Watch returns go into scopes, so the hooks outlast the constructor and serve the
    // cases of the test. Most hooks only note their arguments, which keeps the lines and draws of
    // those scenes out of the ones compared.
    PlayerStatusCheck() {
        // The scenes of other parts of the game the check reaches.
        scopes.push_back(Watch(Game::StatusSteps::grudgeLink,
                               [this](Game::GameBehaviour&, int user, int target, int kind) {
                                   // The entry keeps the argument order: "grudge -1 0 1" is user
                                   // -1, target 0, kind 1.
                                   calls.push_back("grudge " + std::to_string(user) + " " +
                                                   std::to_string(target) + " " + std::to_string(kind));
                                   return false;
                               }));
        scopes.push_back(Watch(Game::StatusSteps::ufo, [this](Game::GameBehaviour&, int mode) {
            calls.push_back("ufo " + std::to_string(mode));
            return false;
        }));
        scopes.push_back(
            Watch(Game::StatusSteps::devilReturn, [this](Game::GameBehaviour&, int player, int quiet) {
                calls.push_back("devil " + std::to_string(player) + " " + std::to_string(quiet));
                return false;
            }));
        scopes.push_back(Watch(Game::StatusSteps::helpBiri,
                               [this](Game::GameBehaviour&, GameWork::Param*, GameWork::PlayerParam*) {
                                   // Only the fact of the call is noted, as the two records are
                                   // pointers with no stable text to compare.
                                   calls.push_back("help");
                                   return false;
                               }));
        // The number is the spoken line's. Human cases list no "cpu" entry, so a human who speaks
        // fails the comparison of calls.
        scopes.push_back(Watch(Game::MenuSteps::cpuVoice, [this](int line) {
            calls.push_back("cpu " + std::to_string(line));
            return Ends();
        }));
        scopes.push_back(Watch(Game::Makers::boardEvent, [this](int n) {
            calls.push_back("event " + std::to_string(n));
            return Ends();
        }));
        // The current maker is fetched while the lambda is being built, before Watch puts the hook
        // in its place. Fetching it inside the body instead would find the hook itself and
        // recurse.
        scopes.push_back(
            Watch(Sequences::make, [this, real = Sequences::make.Get()](Sequences::Sequence s, int a, int b) {
                // Just these two sequences leave an entry; they and the others still run through
                // the real maker, so their effects on the record can be checked.
                if (s == Sequences::Sequence::kEngel) calls.push_back("heaven horn");
                if (s == Sequences::Sequence::kMakonde) calls.push_back("cursed idol");
                return real(s, a, b);
            }));
        // The turn ends once the check has.
        scopes.push_back(
            Watch(Game::MenuSteps::checkBlackmail, [] { return Ends([] { Game::GoodsTurnOver = -1; }); }));
    }

    // The order matters: record, usual values, the case's own set-up, then the hooks' log and the
    // measuring, then the turn. The results are read before LeaveBoard.
    void Run(const Case& c) {
        SCOPED_TRACE(c.name);
        BoardRecord board;
        // The acting player takes the first seat either way, and two humans follow, so there are
        // three players and Player(1) and Player(2) can be named below.
        if (c.computer)
            board.Computer(1, GameWork::PlayerParam::ComType::Normal, 0);
        else
            board.Human(kKeyboard, 0);
        UseRecord(board.Human(0).Human(1));
        GameWork::PlayerParam& me = Player(0);
        me.p.name = "Ann";
        Player(1).p.name = "Bob";
        Player(2).p.name = "Cid";
        me.p.lv = 10;
        me.b_phy = 10;
        // With a maximum of 100 the expected losses are easy to follow: an area or poison takes
        // 10, disease takes 30.
        me.p.hp = me.p.max_hp = 100;
        // Only a starting value: the turn's set-up ranks the players again by worth, so a case
        // that needs a certain place sets money instead.
        me.rank = 1;
        // Cleared before setUp, not after it, because two of the lucky roll cases set this global
        // to 1 themselves to play a call left from an earlier turn.
        Game::LuckyRollFlag = 0;
        c.setUp(me);
        // The decide key is held on all three devices, so lines are read on whoever acts; in the
        // puppet case that is Bob and not Ann.
        Hold({{kKeyboard, kDecide}, {0, kDecide}, {1, kDecide}});
        calls.clear();
        // No case expects -1, so a count that was not taken shows up as a failure instead of
        // passing for zero draws.
        draws = -1;
        // The result has to stay in a named variable: a discarded temporary would be destroyed at
        // the end of this statement, before the turn is played.
        auto measured = Measure(Game::MenuSteps::playerCheckStatus, c.rigged);
        PlayTurn();
        std::vector<std::string> shown = Shown();
        // The death scene adds lines of its own, so the list is cut to the expected length. With
        // two lines expected and five shown, the last three are dropped; a list that is too short
        // is left alone and still fails.
        if (c.dies && shown.size() > c.shown.size()) shown.resize(c.shown.size());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Game::PlayerStatusResult, c.result);
        EXPECT_EQ(calls, c.calls);
        // The death scene draws as well, so the total says nothing about the check alone.
        if (!c.dies) {
            EXPECT_EQ(draws, c.draws);
        }
        // Cases without a check hold an empty function, and calling that would throw.
        if (c.check) c.check(Player(0));
        LeaveBoard();
    }

    // The hooks append here while the turn runs. Run empties it just before the turn, so entries
    // of the previous case are not counted again.
    std::vector<std::string> calls;
    // Declared after calls and therefore destroyed first: the handles are released while the list
    // their hooks write to still exists.
    std::vector<std::shared_ptr<void>> scopes;
};

const std::string kAnn = "args \"Ann\"";

// Builds the form Shown gives a line in. Line(2467) is "text 2467 flags 0x0" with no trailing
// blank; args has to bring the word args and the quotes itself.
std::string Line(int id, const std::string& args = "") {
    return "text " + std::to_string(id) + " flags 0x0" + (args.empty() ? "" : " " + args);
}
// For lines whose first argument is the acting player: Named(2394, "\"2\"") gives text 2394 flags
// 0x0 args "Ann" "2".
std::string Named(int id, const std::string& more = "") {
    return Line(id, kAnn + (more.empty() ? "" : " " + more));
}

TEST_F(PlayerStatusCheck, DeathRevivalAndTheHeavenHorn) {
    // Status 0 counts the turns until revival and is lowered before it is told, so 3 is shown as
    // "2" and kept as 2. At 1 it runs out and the player is revived in this same turn, with result
    // 0.
    const std::vector<Case> cases{
        {"dead with 3 turns to go",
         [](auto& me) { me.p.status[0] = 3; },
         {Named(2394, "\"2\"")},
         -1,
         {},
         0,
         {},
         [](auto& me) { EXPECT_EQ(me.p.status[0], 2); }},
        {"revived in last place: full HP, no bounty, the guide's help",
         [](auto& me) {
             me.p.status[0] = 1;
             me.p.hp = 0;
             // Set so that the loss of the bounty can be seen; with 0 the check below would pass
             // whatever happened.
             me.prize = 700;
             // The turn's set-up ranks the players by their worth.
             Player(1).p.money = Player(2).p.money = 5000;
         },
         {Named(2509)},
         0,
         {"help", "cpu 34"},
         0,
         {},
         [](auto& me) {
             EXPECT_EQ(me.p.hp, 100);
             EXPECT_EQ(me.prize, 0);
         },
         true},
        {"revived, not in last place: no help, and a human says nothing",
         [](auto& me) {
             // Bob alone is made richer, which is enough to keep Ann out of last place.
             me.p.status[0] = 1;
             Player(1).p.money = 5000;
         },
         {Named(2509)},
         0},
        {"the Heaven Horn instead of a lost turn",
         [](auto& me) {
             // Three turns would mean losing this one, as in the first case. The horn, item 49,
             // brings the count straight to 0 instead.
             me.p.status[0] = 3;
             me.p.hp = 0;
             me.prize = 700;
             me.item[0] = 49;
             me.item[1] = 5;
             me.n_item = 2;
         },
         {Named(2509)},
         0,
         {"heaven horn"},
         0,
         {},
         [](auto& me) {
             EXPECT_EQ(me.p.status[0], 0);
             EXPECT_EQ(me.p.hp, 100);
             EXPECT_EQ(me.prize, 0);
             // The horn in slot 0 is used up and item 5 moves down from slot 1, leaving no gap.
             EXPECT_EQ(me.n_item, 1u);
             EXPECT_EQ(me.item[0], 5u);
         }},
    };
    for (const Case& c : cases)
        Run(c);
}

// The roll is drawn for every type-4 player before its conditions; the castle's gate square, a
// running spin effect or footsore take the call away, not the draw.
TEST_F(PlayerStatusCheck, TheLuckyRollIsDrawnBeforeItsConditions) {
    // -1 stands for no extra status. A status is set to 2, not 1, so that it is still running
    // after this turn's countdown and can block the call.
    const auto lucky = [](int status) {
        return [status](GameWork::PlayerParam& me) {
            me.p.type = 4;
            if (status >= 0) me.p.status[std::size_t(status)] = 2;
        };
    };
    // The outcome lies in a global, so the record passed in is not looked at.
    const auto called = [](bool yes) {
        return [yes](const GameWork::PlayerParam&) { EXPECT_EQ(Game::LuckyRollFlag, yes ? 1 : 0); };
    };
    // A draw of 0 out of 6 is the call. The footsore and spin booster cases are rigged to hit and
    // still expect one draw with the flag at 0; the other type is rigged the same way and expects
    // no draw at all.
    const std::vector<Case> cases{
        {"called", lucky(-1), {Named(2328)}, 0, {}, 1, {{6, 0}}, called(true)},
        {"not this time", lucky(-1), {}, 0, {}, 1, {{6, 1}}, called(false)},
        {"footsore", lucky(3), {}, 3, {}, 1, {{6, 0}}, called(false)},
        {"spin booster", lucky(25), {}, 0, {}, 1, {{6, 0}}, called(false)},
        {"another type draws nothing", [](auto&) {}, {}, 0, {}, 0, {{6, 0}}, called(false)},
        // A call holds for its own turn only: the turn's set-up clears one left from before.
        {"an earlier call is not inherited", [](auto&) { Game::LuckyRollFlag = 1; }, {}, 0, {}, 0, {{6, 0}},
         called(false)},
        {"an earlier call does not block this one",
         [lucky](GameWork::PlayerParam& me) {
             lucky(-1)(me);
             Game::LuckyRollFlag = 1;
         },
         {Named(2328)}, 0, {}, 1, {{6, 0}}, called(true)},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(PlayerStatusCheck, TheDeathCurseCountsDownAndKills) {
    // Status 30 packs two numbers: the upper hex digit is the player who laid the curse, the lower
    // one the days left. 0x13 is Bob, player 1, with three days; it becomes 0x12 and the line
    // names 2 and Bob. 0x21 is player 2 with one day, and the last day kills.
    const std::vector<Case> cases{
        {"Bob's curse, three days: two remain",
         [](auto& me) { me.p.status[30] = 0x13; },
         {Line(2372, "args \"2\" \"Bob\"")},
         0,
         {},
         0,
         {},
         [](auto& me) {
             // Only the lower digit may change, or the curse would pass to another player.
             EXPECT_EQ(me.p.status[30], 0x12);
             EXPECT_EQ(me.p.hp, 100);
         }},
        {"the last day kills",
         [](auto& me) { me.p.status[30] = 0x21; },
         {Line(2358), Named(2395)},
         -1,
         {},
         0,
         {},
         [](auto& me) { EXPECT_NE(me.p.status[0], 0) << "dead"; },
         false,
         true},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(PlayerStatusCheck, HostileAreasPoisonAndDisease) {
    // Treasure 0 means none is given, so this helper cannot hand out treasure number 0.
    const auto at = [](int map, int treasure) {
        return [map, treasure](GameWork::PlayerParam& me) {
            me.p.map = map;
            if (treasure) me.trs[std::size_t(treasure)] = 1;
        };
    };
    const auto hp = [](int value) {
        return [value](const GameWork::PlayerParam& me) { EXPECT_EQ(me.p.hp, value); };
    };
    // Treasure 30 protects on map 14 and treasure 29 on map 25, while 29 is no help on map 30. The
    // last case starts from two marks, 0x8000 and 0x8, and expects just the first to go, so the
    // clearing must not touch other bits.
    const std::vector<Case> cases{
        {"the whale's stomach", at(14, 0), {Named(2566, "\"10\"")}, 0, {}, 0, {}, hp(90)},
        {"the whale's stomach with its treasure", at(14, 30), {}, 0, {}, 0, {}, hp(100)},
        {"thin air", at(25, 0), {Named(2461, "\"10\"")}, 0, {}, 0, {}, hp(90)},
        {"thin air with its treasure", at(25, 29), {}, 0, {}, 0, {}, hp(100)},
        {"the cold: no treasure helps", at(30, 29), {Named(2464, "\"10\"")}, 0, {}, 0, {}, hp(90)},
        {"an area's damage leaves 1 HP",
         [](auto& me) {
             // The line still says 10 although only 3 HP can be lost: area damage stops at 1 HP,
             // unlike disease and poison damage's 30 and 10, of which the disease is seen to kill
             // below.
             me.p.map = 30;
             me.p.hp = 4;
         },
         {Named(2464, "\"10\"")},
         0,
         {},
         0,
         {},
         hp(1)},
        {"disease before poison; neither runs out",
         [](auto& me) {
             // 100 less 30 less 10 leaves 60. Both statuses stay at 1, where a counted status
             // would have ended this turn.
             me.p.status[9] = 1;
             me.p.status[8] = 1;
         },
         {Named(2426, "\"30\""), Named(2496, "\"10\"")},
         0,
         {},
         0,
         {},
         [](auto& me) {
             EXPECT_EQ(me.p.hp, 60);
             EXPECT_EQ(me.p.status[9], 1);
             EXPECT_EQ(me.p.status[8], 1);
         }},
        {"a deadly disease: no poison after it",
         [](auto& me) {
             // 20 HP cannot bear the 30. The death line coming straight after the disease line is
             // what shows that poison was skipped, as the lines after it are cut off in Run.
             me.p.status[9] = 1;
             me.p.status[8] = 1;
             me.p.hp = 20;
         },
         {Named(2426, "\"30\""), Named(2395)},
         -1,
         {},
         0,
         {},
         [](auto& me) { EXPECT_NE(me.p.status[0], 0); },
         false,
         true},
        {"no poison clears the poison mark",
         [](auto& me) { me.flg = 0x8000 | 0x8; },
         {},
         0,
         {},
         0,
         {},
         [](auto& me) { EXPECT_EQ(me.flg, 0x8u); }},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(PlayerStatusCheck, DrunkAsleepSurrenderedParalysedAndFootsore) {
    // Takes slot and value pairs, so several statuses can be combined. The list is copied into the
    // returned function, which runs long after the braces at the call are gone.
    const auto with = [](std::vector<std::pair<int, int>> statuses, int escape = 0) {
        return [statuses, escape](GameWork::PlayerParam& me) {
            for (auto [slot, value] : statuses)
                me.p.status[std::size_t(slot)] = value;
            me.escape = escape;
        };
    };
    const auto status = [](int slot, int value) {
        return [slot, value](const GameWork::PlayerParam& me) {
            EXPECT_EQ(me.p.status[std::size_t(slot)], value);
        };
    };
    // Drunkenness is looked at first: footsore at 2 still gives result 3 but stays at 2, while the
    // sober case lowers it to 1. With paralysis as well, 24 wins over 3. The line for falling
    // asleep is compared by its text, not its id, and its one draw is the length of the sleep.
    const std::vector<Case> cases{
        {"drunk: staggers on",
         with({{28, 3}}),
         {Named(2352)},
         0,
         {},
         0,
         {},
         [](auto&) { EXPECT_EQ(Game::AutoInputFlag, 1); }},
        {"drunk and footsore: footsore is not lowered",
         with({{28, 3}, {3, 2}}),
         {Named(2352)},
         3,
         {},
         0,
         {},
         status(3, 2)},
        {"drunk and paralysed",
         with({{28, 2}, {3, 2}, {24, 2}}),
         {Named(2352)},
         24,
         {},
         0,
         {},
         status(24, 2)},
        {"sobering up: falls asleep for a drawn while",
         with({{28, 1}}),
         {"\"" + std::string(GetText(2526)) + "\" flags 0x0 " + kAnn},
         -1,
         {},
         1,
         {},
         [](auto& me) { EXPECT_NE(me.p.status[1], 0); }},
        {"asleep",
         with({{1, 2}}),
         {Named(2527)},
         -1,
         {},
         0,
         {},
         [](auto& me) {
             // Sleep lowers its count and costs the turn; a count of 1 wakes the player and the
             // turn goes on.
             EXPECT_EQ(me.p.status[1], 1);
             EXPECT_EQ(Game::InputState, 0);
         }},
        {"asleep owing a battle",
         [](auto& me) {
             // The same sleep as above, but a battle that is due keeps the turn: the line is shown
             // and the result is 0, not -1.
             me.p.status[1] = 2;
             me.battle = 1;
         },
         {Named(2527)},
         0},
        {"wakes up", with({{1, 1}}), {Named(2528)}, 0},
        {"surrendered", with({{23, 2}}), {Named(2349)}, -1, {"cpu 33"}, 0, {}, status(23, 1), true},
        {"back in the game",
         with({{23, 1}}),
         {Named(2350)},
         0,
         {"cpu 34"},
         0,
         {},
         [](auto& me) { EXPECT_NE(me.flg & 0x20000u, 0u); },
         true},
        {"an escape ends the surrender quietly",
         with({{23, 1}}, 1),
         {},
         0,
         {},
         0,
         {},
         [](auto& me) {
             // The escape is used up together with the status. Neither the line nor the voice of
             // an ordinary return is expected.
             EXPECT_EQ(me.escape, 0);
             EXPECT_EQ(me.p.status[23], 0);
         },
         true},
        {"paralysed", with({{24, 2}}), {}, 24, {}, 0, {}, status(24, 1)},
        {"paralysis cured", with({{24, 1}}), {Named(2493)}, 0, {"cpu 32"}, 0, {}, {}, true},
        {"footsore", with({{3, 2}}), {}, 3, {}, 0, {}, status(3, 1)},
        {"footsore healed, no line while a battle is due",
         [](auto& me) {
             // The healing line itself is shown; it is the spoken one that is missing, although a
             // computer player acts.
             me.p.status[3] = 1;
             me.battle = 1;
         },
         {Named(2565)},
         0,
         {},
         0,
         {},
         {},
         true},
    };
    for (const Case& c : cases)
        Run(c);
}

// Everything that runs out in one turn, in the check's order, with what each leaves behind; the
// grudge links of the marks whose status is 0, in their order.
TEST_F(PlayerStatusCheck, EndingsComeInOrderWithTheirGrudgeLinks) {
    const Case everything{
        "every timer at 1",
        [](GameWork::PlayerParam& me) {
            // The slots may be set in any order here, since the order under test is that of the
            // expected lines and calls.
            for (int slot : {31, 4, 2, 10, 25, 18, 27, 14, 11, 12, 13, 19, 22, 15, 16, 17, 20, 21})
                me.p.status[std::size_t(slot)] = 1;
            me.p.status[7] = 2; // the seal runs on: its grudge mark waits
            me.union_d = 1;
            me.devil_cnt = 1;
            me.mdr = 1;
            me.ss = 1;
            me.prize = 500;
            // Five grudge marks are set, but four grudge calls are expected, in the order 1, 4, 5,
            // 3, because the seal is still running.
            me.flg = 0x800 | 0x400 | 0x2000 | 0x4000 | 0x1000;
            GameWork::World().rocks[4].map = 7;
        },
        {Named(2531), Line(2467),  Line(2530),  Named(2560), Named(2368), Named(2334), Named(2336),
         Named(2428), Named(2558), Named(2374), Named(2381), Named(2383), Named(2387), Named(2385),
         Line(2379),  Named(2547), Named(2549), Named(2553), Named(2551), Line(2545)},
        0,
        {"event 11", "devil 0 0", "cpu 32", "cpu 32", "grudge -1 0 1", "grudge -1 0 4", "grudge -1 0 5",
         "cpu 32", "grudge -1 0 3"},
        0,
        {},
        [](const GameWork::PlayerParam& me) {
            EXPECT_EQ(me.p.hp, 1) << "the Magical Medicine wore off";
            EXPECT_EQ(me.prize, 0) << "pardoned";
            EXPECT_EQ(GameWork::World().rocks[4].map, 0u) << "the Block Bone's rock goes";
            for (int slot : {31, 4, 2, 10, 25, 18, 27, 14, 11, 12, 13, 19, 22, 15, 16, 17, 20, 21})
                EXPECT_EQ(me.p.status[std::size_t(slot)], 0) << slot;
            EXPECT_EQ(me.p.status[7], 1);
        },
        true};
    Run(everything);
    // A human says no lines; a threat that runs out while a battle is due waits for a later turn.
    Run({"the hitman waits for a turn without a battle",
         [](auto& me) {
             // The threat is held at 1 and does not drop to 0, while ss goes from 2 to 1 in the
             // same turn: the battle holds back the one counter, not the countdown as a whole.
             me.mdr = 1;
             me.battle = 1;
             me.ss = 2;
         },
         {},
         0,
         {},
         0,
         {},
         [](auto& me) {
             EXPECT_EQ(me.mdr, 1);
             EXPECT_EQ(me.ss, 1);
         }});
    // The strike ends silently during the weekly state 2.
    Run({"a silent strike end",
         [](auto& me) {
             // At 1 the status ends this turn as it does in the big case, but no line is expected.
             me.p.status[31] = 1;
             GameWork::World().turn.w_event = 2;
         },
         {},
         0,
         {},
         0,
         {},
         [](auto& me) { EXPECT_EQ(me.p.status[31], 0); }});
}

// A lost turn leaves the counters of the steps before it advanced, those after it as they were.
TEST_F(PlayerStatusCheck, AnAbductionLosesTheTurnAfterTheEarlierCounters) {
    Run({"taken away",
         [](auto& me) {
             // Four counters start at 3 so that none runs out. Those for status 31 and the
             // abduction drop to 2, the other two keep their 3, which pins the abduction's place
             // in the order.
             me.ufo = 3;
             me.p.status[31] = 3;
             me.devil_cnt = 3;
             me.p.status[10] = 3;
         },
         {Named(2554)},
         -1,
         {},
         0,
         {},
         [](auto& me) {
             EXPECT_EQ(me.ufo, 2);
             EXPECT_EQ(me.p.status[31], 2);
             EXPECT_EQ(me.devil_cnt, 3);
             EXPECT_EQ(me.p.status[10], 3);
             EXPECT_EQ(Game::InputState, 0);
         }});
    // The last turn away: the return scene is reached with mode 1 and the turn is not lost.
    Run({"brought back", [](auto& me) { me.ufo = 1; }, {}, 0, {"ufo 1"}});
}

TEST_F(PlayerStatusCheck, ThePuppetAndTheCursedIdol) {
    Run({"under Bob's control",
         [](auto& me) {
             // Status 29 holds the index of the controlling player, here 1 for Bob, and puppet
             // holds the turns left.
             me.p.puppet = 3;
             me.p.status[29] = 1;
         },
         {Named(2504, "\"Bob\"")},
         0,
         {},
         0,
         {},
         [](auto& me) {
             EXPECT_EQ(me.p.puppet, 2);
             // Only the two lowest bits are compared; the other flags are masked off.
             EXPECT_EQ(Game::GameFlags & 0x3u, 0x2u) << "Bob acts";
         }});
    // The idol is item 54. The item count has to be set along with the slot for the pocket to hold
    // it.
    const auto idol = [](int count, bool held) {
        return [count, held](GameWork::PlayerParam& me) {
            me.p.status[26] = count;
            if (held) {
                me.item[0] = 54;
                me.n_item = 1;
            }
        };
    };
    const auto count = [](int value) {
        return [value](const GameWork::PlayerParam& me) { EXPECT_EQ(me.p.status[26], value); };
    };
    // A holder without a count gets 8 silently, and it is not lowered in the same turn.
    Run({"picked up", idol(0, true), {}, 0, {}, 0, {}, count(8)});
    Run({"the idol vibrates", idol(2, true), {Line(2465)}, 0, {}, 0, {}, count(1)});
    // The rampage gives every bad status the holder lacks, each told by the status service (three of
    // them draw their length), and takes the idol; the check goes on with the poison it gave and
    // ends with the footsore.
    const auto status = [](int id) { return std::string("\"") + GetText(id) + "\" flags 0x0 " + kAnn; };
    // The six status lines match the six slots checked below. Poison then strikes in the same
    // check, for 10, and the new footsore decides the result of 3.
    Run({"the idol's curse",
         idol(1, true),
         {Line(2466), status(2367), status(2563), status(2376), status(2536), status(2522), status(2495),
          Named(2496, "\"10\"")},
         3,
         {"cursed idol"},
         3,
         {},
         [](const GameWork::PlayerParam& me) {
             EXPECT_EQ(me.p.status[26], 0);
             EXPECT_EQ(me.n_item, 0u) << "the idol has left the pocket";
             // Only non-zero is asked for, because some of the lengths are drawn.
             for (const int s : {2, 3, 5, 6, 7, 8})
                 EXPECT_NE(me.p.status[std::size_t(s)], 0) << s;
             EXPECT_EQ(me.p.status[4], 0);
         }});
    // Statuses the holder has already are left as they are, and only the first of two idols goes.
    Run({"the idol's curse on the afraid and cursed holder of two idols",
         [](GameWork::PlayerParam& me) {
             // Two of the six statuses are there already, so two lines, 2367 and 2376, drop out
             // and the draws go from three to two.
             me.p.status[26] = 1;
             me.p.status[2] = 9;
             me.p.status[5] = 3;
             me.item[0] = 54;
             me.item[1] = 54;
             me.n_item = 2;
         },
         {Line(2466), status(2563), status(2536), status(2522), status(2495), Named(2496, "\"10\"")},
         3,
         {"cursed idol"},
         2,
         {},
         [](const GameWork::PlayerParam& me) {
             EXPECT_EQ(me.n_item, 1u);
             EXPECT_EQ(me.item[0], 54u);
             EXPECT_EQ(me.p.status[5], 3) << "a curse it had stays";
         }});
    // Without the idol the count goes from 5 straight to 0, not to 4.
    Run({"dropped", idol(5, false), {}, 0, {}, 0, {}, count(0)});
}

} // namespace PlayerStatusCheckTestLocal
