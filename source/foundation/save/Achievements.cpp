/*
 * Turns game events into stored achievements. The battle and raid entry points pick achievement
 * numbers, the player gate decides whether that player may earn them, and UnlockAchievement marks,
 * saves and checks for the complete set. Facts about players come through one replaceable view,
 * which starts as an empty one, so nothing is granted through the gate until the game installs its
 * own.
 */
#include "foundation/save/Achievements.h"

#include "foundation/save/AchievementPlayers.h"
#include "foundation/save/AchievementStore.h"

// The position is the achievement number used by callers, and the digits ending each id repeat it:
// entry 26 ends in _26. Reordering would grant the wrong achievement.
const std::array<const char*, kAchievementCount> AchievementIds = {
    "QXARC_All_1_00",         "QXARC_Stage0_1_01", "QXARC_Stage1_1_02",     "QXARC_Stage2_1_03",
    "QXARC_Stage3_1_04",      "QXARC_Stage4_1_05", "QXARC_Stage5_1_06",     "QXARC_Stage6_1_07",
    "QXARC_Stage7_1_08",      "QXARC_Stage8_1_09", "QXARC_Stage9_1_10",     "QXARC_EndA_1_11",
    "QXARC_EndB_1_12",        "QXARC_Scop_1_13",   "QXARC_Urara_1_14",      "QXARC_Gamamaru_1_15",
    "QXARC_Brikin_1_16",      "QXARC_Molde_1_17",  "QXARC_Don_1_18",        "QXARC_Valtz_1_19",
    "QXARC_Wiwi_1_20",        "QXARC_Hard_1_21",   "QXARC_Treasure1_1_22",  "QXARC_Treasure50_1_23",
    "QXARC_Treasure100_1_24", "QXARC_Union_1_25",  "QXARC_Revenge_1_26",    "QXARC_Bank_1_27",
    "QXARC_Arena_1_28",       "QXARC_Long_1_29",   "QXARC_Rich_1_30",       "QXARC_Property_1_31",
    "QXARC_Debt_1_32",        "QXARC_City_1_33",   "QXARC_OnlineMain_1_34", "QXARC_OnlineSub_1_35",
    "QXARC_Continue_1_36",    "QXARC_Wanted_1_37", "QXARC_Devil_1_38",      "QXARC_Raid_1_39",
    "QXARC_Smash_1_40",       "QXARC_Move_1_41",   "QXARC_Barely_1_42",     "QXARC_LargeMargin_1_43",
    "QXARC_VillageGirl_1_44",
};

namespace AchievementsLocal {

const AchievementPlayers g_noPlayers;
// Borrowed, not owned: an installed view must stay alive until Set replaces it.
const AchievementPlayers* g_players = &g_noPlayers;

// Limits indices to the four player places as well as the current count: with 2 players, only 0
// and 1 pass.
bool IsPlayer(const AchievementPlayers& players, int index) {
    return index >= 0 && index < 4 && index < players.PlayerCount();
}

} // namespace AchievementsLocal

const AchievementPlayers& AchievementPlayers::Get() {
    return *AchievementsLocal::g_players;
}
void AchievementPlayers::Set(const AchievementPlayers* players) {
    AchievementsLocal::g_players = players ? players : &AchievementsLocal::g_noPlayers;
}

void UnlockAchievement(AchievementStore& stats, int n) {
    if (n < 0 || n >= kAchievementCount) return;
    stats.SetAchievement(AchievementIds[static_cast<std::size_t>(n)]);
    stats.StoreStats();
    // Starts at 1 because 0 is the reward itself. The first id not held, or whose query fails,
    // ends the check.
    for (int i = 1; i < kAchievementCount; ++i) {
        bool achieved = false;
        if (!stats.GetAchievement(AchievementIds[static_cast<std::size_t>(i)], achieved) || !achieved) return;
    }
    stats.SetAchievement(AchievementIds[0]);
    stats.StoreStats();
}

void UnlockAchievementForPlayer(AchievementStore& stats, int p, int n) {
    const AchievementPlayers& players = AchievementPlayers::Get();
    if (!AchievementsLocal::IsPlayer(players, p)) return;
    const AchievementPlayers::PlayerView self = players.GetPlayer(p);
    // With status29 = 0 on player 2, player 0's com and status28 decide. A negative value makes
    // the player's own count.
    const int r = self.status29;
    if (r < 0) {
        if (self.com != 0 || self.status28 == 1) return;
    } else {
        // The stand-in must be a player of this game: enemies (4 and up) and indices past the
        // player count grant nothing.
        if (!AchievementsLocal::IsPlayer(players, r)) return;
        const AchievementPlayers::PlayerView standsFor = players.GetPlayer(r);
        if (standsFor.com != 0 || standsFor.status28 == 1) return;
    }
    // Online, the account tested is that of player p, not of the one p stands for.
    if (players.IsInGroup() && !players.IsSelf(self.netPlayerId)) return;
    UnlockAchievement(stats, n);
}

void UnlockBattleAchievements(AchievementStore& stats, int p, int q) {
    const AchievementPlayers& players = AchievementPlayers::Get();
    if (!AchievementsLocal::IsPlayer(players, p) || !AchievementsLocal::IsPlayer(players, q)) return;
    const AchievementPlayers::PlayerView attacker = players.GetPlayer(p);
    const AchievementPlayers::PlayerView defender = players.GetPlayer(q);
    // The three tests are independent, so one fight can grant several achievements, all to p. The
    // flags are those of the two fighters themselves; status29 matters only inside the gate.
    if (attacker.flg & 0x4) UnlockAchievementForPlayer(stats, p, 26);
    if (defender.defeatFlag != 0) UnlockAchievementForPlayer(stats, p, 37);
    if (defender.flg & 0x4) UnlockAchievementForPlayer(stats, p, 38);
}

void UnlockRaidAchievement(AchievementStore& stats, int p) {
    UnlockAchievementForPlayer(stats, p, 39);
}
