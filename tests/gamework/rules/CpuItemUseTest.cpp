/*
 * Runs ChooseCpuItemUse against a scripted view of the game and checks the item it picks, the
 * target that goes with it and the questions it asked on the way. Each test fills a Scene, takes a
 * CpuItemUseView from it, may overwrite plain fields of that view, and passes it on. The view's
 * callbacks work on the Scene itself, so answers are set there before the call and the log is read
 * there afterwards. Item 0 means nothing was chosen, target -1 that the choice has no target.
 */
#include "gamework/rules/CpuItemUse.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace CpuItemUseTestLocal {

using GameWork::ChooseCpuItemUse;
using GameWork::CpuItemUseView;

// These ids are what the usable callback receives and what choice.item returns; none may be 0,
// which the tables expect when no item is chosen.
constexpr int kBlackmail = 53, kWhiteArrow = 41, kPudding = 65, kGoldBug = 14, kCashSpin = 46, kTownWarp = 15,
              kStoreWarp = 16, kContract = 44;

// A player 1 in fourth place, mid money, level 10, total 100, in week 10 on a Tuesday; villages 0-5
// owned by nobody (-1... the owners given), no leader; what the running game answers is scripted
// and every question is logged.
struct Scene {
    // Lookups here are not logged, so asked holds only the four scripted questions.
    std::set<int> usable;
    bool wins = false;
    int under = -1;
    int aim = -1;
    // Any count above 0 holds the warps back, so the default of 3 keeps them out unless a test
    // sets 0.
    int candidates = 3;
    // Keeps the order of the questions as well as their number; it is never cleared, so each case
    // needs a fresh Scene.
    std::vector<std::string> asked;

    // The callbacks capture this, so the view must not be used after its Scene is gone.
    CpuItemUseView View() {
        CpuItemUseView v;
        v.usable = [this](int item) { return usable.count(item) != 0; };
        v.beatsFinalBoss = [this] {
            asked.push_back("wins");
            return wins;
        };
        v.villageUnderPlayer = [this] {
            asked.push_back("under");
            return under;
        };
        v.aimAtFinalBoss = [this] {
            asked.push_back("aim");
            return aim;
        };
        v.survey = [this] {
            asked.push_back("survey");
            return candidates;
        };
        v.player = 1;
        v.rank = 4;
        v.money = 1000;
        v.level = 10;
        v.total = 100;
        v.week = 10;
        v.day = 2;
        // The index is the village. Only village 1, with owner 0, belongs to another player, so it
        // is the one target the arrow can fall back on.
        v.villageOwners = {5, 0, 1, 6, 5, 5};
        return v;
    }
};

TEST(CpuItemUseTest, PriorityRunsBlackmailArrowPuddingGambleCashSpinWarpsContract) {
    struct Case {
        const char* what;
        std::set<int> usable;
        int item;
    };
    const std::vector<Case> cases = {
        {"nothing held", {}, 0},
        {"blackmail first", {kBlackmail, kWhiteArrow, kPudding, kTownWarp}, kBlackmail},
        {"pudding before the warps", {kPudding, kTownWarp, kStoreWarp}, kPudding},
        {"town warp before store warp", {kTownWarp, kStoreWarp}, kTownWarp},
        {"store warp", {kStoreWarp, kContract}, kStoreWarp},
    };
    for (const Case& c : cases) {
        Scene s;
        s.usable = c.usable;
        // With squares left to go for, the two warp rows would choose nothing.
        s.candidates = 0;
        const auto choice = ChooseCpuItemUse(s.View());
        EXPECT_EQ(choice.item, c.item) << c.what;
        EXPECT_EQ(choice.target, -1) << c.what;
        // The blackmail row also holds the arrow, yet none of the arrow's questions is logged:
        // they are asked only once the choice gets as far as the arrow.
        EXPECT_EQ(s.asked, std::vector<std::string>{"survey"}) << "the survey runs whatever was chosen: " << c.what;
    }
}

TEST(CpuItemUseTest, GoldBugCashSpinAndWarpsByMoneyRankWeekDayAndTheSurvey) {
    struct Case {
        const char* what;
        int item, money, rank, week, day, candidates;
        int chosen;
    };
    // Rows come in pairs around each limit: 50001 passes and 50000 does not, -100001 passes and
    // -100000 does not, week 31 passes and week 30 does not. Day 6 stops the store warp but not
    // the town warp.
    const std::vector<Case> cases = {
        {"rich", kGoldBug, 50001, 4, 10, 2, 3, kGoldBug},
        {"at 50000", kGoldBug, 50000, 4, 10, 2, 3, 0},
        {"at -100000", kGoldBug, -100000, 4, 10, 2, 3, 0},
        {"in debt", kGoldBug, -100001, 4, 10, 2, 3, kGoldBug},
        {"rich leader", kGoldBug, 900000, 1, 10, 2, 3, 0},
        {"cash spin week 31", kCashSpin, 0, 4, 31, 2, 3, kCashSpin},
        {"cash spin week 30", kCashSpin, 0, 4, 30, 2, 3, 0},
        {"town warp with squares", kTownWarp, 0, 4, 10, 2, 1, 0},
        {"town warp on day 6", kTownWarp, 0, 4, 10, 6, 0, kTownWarp},
        {"store warp on day 6", kStoreWarp, 0, 4, 10, 6, 0, 0},
        {"store warp with squares", kStoreWarp, 0, 4, 10, 2, 2, 0},
    };
    for (const Case& c : cases) {
        Scene s;
        s.usable = {c.item};
        // The survey reads this from the Scene, while money, rank, week and day are plain fields
        // of the view and are set on it below.
        s.candidates = c.candidates;
        CpuItemUseView v = s.View();
        v.money = c.money;
        v.rank = c.rank;
        v.week = c.week;
        v.day = c.day;
        EXPECT_EQ(ChooseCpuItemUse(v).item, c.chosen) << c.what;
    }
}

TEST(CpuItemUseTest, WhiteArrowAimsAtTheVillageUnderAWinnerOrAnotherPlayersVillage) {
    struct Case {
        const char* what;
        bool wins;
        int under, aim;
        // A village target is 100 plus its index, so village 4 gives 104; -1 means the arrow found
        // nothing.
        int target;
        std::vector<std::string> asked;
    };
    // Owners of villages 0-5: 5, 0, 1, 6, 5, 5; the player is 1.
    const std::vector<Case> cases = {
        {"winner on village 4", true, 4, -1, 104, {"wins", "under", "survey"}},
        {"winner on village 1 (another player's)", true, 1, -1, 101, {"wins", "under", "survey"}},
        {"winner on a village of owner 6, boss square empty", true, 3, -1, -1, {"wins", "under", "aim", "survey"}},
        {"winner on a village of owner 6, boss square taken", true, 3, 0, 101, {"wins", "under", "aim", "survey"}},
        {"loser, boss square taken: the last other player's village", false, 4, 0, 101,
         {"wins", "under", "aim", "survey"}},
        {"loser standing on that village: none", false, 1, 0, -1, {"wins", "under", "aim", "survey"}},
        {"loser, boss down", false, -1, -2, -1, {"wins", "under", "aim", "survey"}},
        {"winner off the villages, boss square taken", true, -1, 0, 101, {"wins", "under", "aim", "survey"}},
    };
    for (const Case& c : cases) {
        Scene s;
        // The town warp is the next usable choice, so an arrow without a target shows up as
        // kTownWarp rather than as 0.
        s.usable = {kWhiteArrow, kTownWarp};
        s.wins = c.wins;
        s.under = c.under;
        s.aim = c.aim;
        s.candidates = 0;
        const auto choice = ChooseCpuItemUse(s.View());
        EXPECT_EQ(choice.item, c.target >= 0 ? kWhiteArrow : kTownWarp) << c.what;
        EXPECT_EQ(choice.target, c.target) << c.what;
        EXPECT_EQ(s.asked, c.asked) << c.what;
    }
}

// Both limits are inclusive: level 15 is 10 + 5 and total 400 is 4 x 100, while 14 or 399 fails.
// Leader 0 is a real player; only -1 means there is none, and then even level 99 does not help.
TEST(CpuItemUseTest, TheContractNeedsALeaderFiveLevelsAndFourTimesTheTotalAhead) {
    struct Case {
        int leader, leaderLevel, leaderTotal;
        int chosen;
    };
    // The player: level 10, total 100.
    for (const Case& c : {Case{0, 15, 400, kContract}, Case{2, 20, 1000, kContract}, Case{0, 14, 400, 0},
                          Case{0, 15, 399, 0}, Case{-1, 99, 9999, 0}}) {
        Scene s;
        s.usable = {kContract};
        CpuItemUseView v = s.View();
        v.leader = c.leader;
        v.leaderLevel = c.leaderLevel;
        v.leaderTotal = c.leaderTotal;
        EXPECT_EQ(ChooseCpuItemUse(v).item, c.chosen) << c.leader << " " << c.leaderLevel << " " << c.leaderTotal;
    }
}

} // namespace CpuItemUseTestLocal
