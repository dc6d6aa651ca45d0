/*
 * Announces and pays a defeated player's bounty in two resumable steps. The first checks that both
 * fighters are players and that there is a bounty, keeps the winner's record, plays the sound and
 * shows the message. The second adds the bounty to the winner's money.
 */
#include "game/checks/CoPlChkPrize.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace CoPlChkPrizeLocal {

constexpr TextID kRewardText = 2503;

} // namespace CoPlChkPrizeLocal

bool CoPlChkPrize::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    switch (m_resume) {
    case kBegin: {
        // Both sides must be players of this game: the bounty is read from one and paid to the other.
        if (!game || pay != kPay || !IsPlayerFighter(defeated) || !IsPlayerFighter(winner)) break;
        const int prize = GameWork::GetPlayerParam(defeated).prize;
        if (prize == 0) break;
        winnerParam = &GameWork::GetPlayerParam(winner).p;
        QXFramework::PlaySE(soundEffect);
        m_resume = kAnnounced;
        if (game->MessageWait(
                CoPlChkPrizeLocal::kRewardText, unsigned(messageFlags),
                {QXFramework::String_Arg(winnerParam->name), QXFramework::String_Arg::FromNumber(prize)}))
            return true;
        [[fallthrough]];
    }
    case kAnnounced:
        // This runs either directly or after a wait for the message, so the bounty is read again
        // instead of kept from the first step. The sum is made in 64 bits, so ClampMoney gets the
        // true total.
        winnerParam->money =
            ClampMoney(std::int64_t(winnerParam->money) + GameWork::GetPlayerParam(defeated).prize);
        break;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Game
