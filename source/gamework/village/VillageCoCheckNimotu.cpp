/*
 * Checks for the parcel, then thanks, pays and finally empties the pocket slot, one step per
 * resume. Each step names its successor and returns, so the message or typing it pushed runs down
 * before the next one starts.
 */
#include "gamework/village/VillageCoCheckNimotu.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/SceneWork.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/VillageRules.h"

namespace GameWork {

namespace VillageCoCheckNimotuLocal {

// The first pocket slot holding the parcel, -1 none.
int ParcelSlot(int player) {
    // The acting fighter may be an enemy, for whom no player record is searched.
    if (!Game::IsPlayerFighter(player)) return -1;
    const PlayerParam& p = GetPlayerParam(player);
    // The slot count is bounded by the array size as well, so a larger n_item cannot read past the
    // pocket.
    for (unsigned k = 0; k < p.n_item && k < p.item.size(); ++k)
        if (int(p.item[k]) == VillageRules::kParcel) return int(k);
    return -1;
}

} // namespace VillageCoCheckNimotuLocal

bool Village::CoCheckNimotu::operator()(QXFramework::Behaviour::Ptr) {
    using namespace VillageCoCheckNimotuLocal;
    Village& v = m_village;
    const int acting = Acting();
    switch (m_resume) {
    case kCheck:
        if (ParcelSlot(acting) < 0 || World().turn.nimotu != PlaceNo) {
            m_resume = kFinished;
            return false;
        }
        SpeakerPose = 1;
        v.SetSpeakerPose(0);
        m_resume = kThanked;
        v.MessageWaitVillage(4656, 3, -1);
        return true;
    case kThanked:
        // Kept in a member because the next step prints the amount after this call has returned.
        m_reward = VillageRules::ParcelReward(World().turn.week);
        Game::AddCurrentMoney(m_reward);
        QXFramework::PlaySE(SoundNo("SE050"));
        v.MoneyDisplayVillage();
        m_resume = kPaid;
        return true;
    case kPaid:
        m_resume = kEnd;
        v.MessageWait(4660, 3, {QXFramework::String_Arg::FromNumber(m_reward)});
        return true;
    case kEnd: {
        SpeakerPose = 0;
        v.SetSpeakerPose(0);
        // The slot is searched for again instead of being kept across the messages. Only the first
        // parcel found is cleared, and SortItems runs after the slot has become 0.
        if (const int slot = ParcelSlot(acting); slot >= 0) {
            GetPlayerParam(acting).item[std::size_t(slot)] = 0;
            Goods::GetInstance().SortItems(acting);
        }
        m_resume = kFinished;
        return false;
    }
    default:
        return false;
    }
}

} // namespace GameWork
