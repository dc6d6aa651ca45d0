// The achievements the turn cycle grants on this machine when an online game starts and when a
// game ends.
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "game/checks/CoCheckEndGame.h"
#include "game/mode/GameFlags.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "net/IMember.h"
#include "net/QXMatching.h"

#include <array>

namespace Game {

namespace MainLoopAchievementsLocal {

constexpr int kOwnerAchievement = 34;
constexpr int kMemberAchievement = 35;
constexpr int kContinueAchievement = 36;
constexpr int kEndingA = 11;
constexpr int kEndingB = 12;
// The character achievements by character type 0-7.
constexpr std::array<int, 8> kCharacterAchievement{13, 14, 17, 15, 18, 16, 19, 20};
constexpr int kHardAchievement = 21;
constexpr int kHardLevel = 2;
constexpr int kLongAchievement = 29;
constexpr int kLongWeeks = 200;
constexpr int kRichAchievement = 30;
constexpr int kRichMoney = 1000000;
constexpr int kPropertyAchievement = 31;
constexpr int kPropertyTotal = 10000000;
constexpr int kBarelyAchievement = 42;
constexpr int kBarelyLead = 10000;
constexpr int kMarginAchievement = 43;
constexpr int kMarginLead = 1000000;

} // namespace MainLoopAchievementsLocal

// Looks for the first player that belongs to this machine and grants at most one achievement for
// it. Offline, or outside a group, nothing is granted.
void MainLoop::GrantStartAchievements() {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (OnlineGame != 1 || !matching.IsInGroup()) return;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (!matching.IsSelf(player.netPlayerId)) continue;
        if (CurrentGameMode == 0) {
            const auto member = matching.FindMember(player.netPlayerId);
            // If the member lookup finds nobody, the player counts as an ordinary member and gets
            // 35 rather than 34.
            Makers::unlockAchievement(member && member->IsOwner() ? MainLoopAchievementsLocal::kOwnerAchievement : MainLoopAchievementsLocal::kMemberAchievement);
        } else if (CurrentGameMode == 1) {
            Makers::unlockAchievement(MainLoopAchievementsLocal::kContinueAchievement);
        }
        // Leaves after the first own player, so several players on one machine do not repeat the
        // unlock. A game mode other than 0 or 1 also ends here, without a grant.
        return;
    }
}

// Runs from the general to the personal: the story achievement needs just a valid row, the rest a
// winner that was never marked becameCom. The conditions after that are independent, so one game
// can earn several.
void MainLoop::GrantEndAchievements(int w) {
    if (w < 0 || w >= GameWork::GetPlayerCount()) return;
    // The flag is cleared as it is used, so a second call for the same ending does not unlock
    // again.
    if (StoryCompleteFlag) {
        StoryCompleteFlag = 0;
        Makers::unlockAchievement(m_endingB ? MainLoopAchievementsLocal::kEndingB : MainLoopAchievementsLocal::kEndingA);
    }
    const GameWork::PlayerParam& winner = GameWork::GetPlayerParam(w);
    // Placed after the story part on purpose of order: a computer-controlled winner still leaves
    // the ending achievement granted.
    if (winner.becameCom) return;
    const int type = static_cast<int>(winner.p.type);
    // The type is used as an index and so is checked first: type 2 gives 17, while type 8 lies
    // outside the table and gives nothing.
    if (type >= 0 && type < static_cast<int>(MainLoopAchievementsLocal::kCharacterAchievement.size()))
        Makers::unlockAchievement(MainLoopAchievementsLocal::kCharacterAchievement[static_cast<std::size_t>(type)]);
    const GameWork::WorldRecord& world = GameWork::World();
    if (world.gameLevel == MainLoopAchievementsLocal::kHardLevel) Makers::unlockAchievement(MainLoopAchievementsLocal::kHardAchievement);
    if (world.turn.week >= MainLoopAchievementsLocal::kLongWeeks) Makers::unlockAchievement(MainLoopAchievementsLocal::kLongAchievement);
    if (winner.p.money >= MainLoopAchievementsLocal::kRichMoney) Makers::unlockAchievement(MainLoopAchievementsLocal::kRichAchievement);
    // Measured on total, whereas the test above it looks at money alone.
    if (winner.total >= MainLoopAchievementsLocal::kPropertyTotal) Makers::unlockAchievement(MainLoopAchievementsLocal::kPropertyAchievement);
    // Searches for the row ranked 2 and stops at the first one. If no player holds that rank,
    // neither lead achievement is considered.
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& second = GameWork::GetPlayerParam(i);
        if (second.rank != 2) continue;
        // In 64 bits: two nine-digit amounts of opposite signs do not fit a lead in an int.
        const long long lead = static_cast<long long>(winner.p.money) - second.p.money;
        // Both limits are inclusive. With 60000 against 55000 the lead is 5000 and 42 is unlocked;
        // 1500000 against 200000 gives 1300000 and 43; a lead of 50000 earns neither.
        if (lead <= MainLoopAchievementsLocal::kBarelyLead) Makers::unlockAchievement(MainLoopAchievementsLocal::kBarelyAchievement);
        if (lead >= MainLoopAchievementsLocal::kMarginLead) Makers::unlockAchievement(MainLoopAchievementsLocal::kMarginAchievement);
        return;
    }
}

} // namespace Game
