/*
 * Works in up to two calls around one message. The first call makes the draws, records the outcome
 * in m_category and lossResult and shows the message; the slot is emptied on the next call, or in
 * the same one when Show returns false. For battle magic m_category stays 0, so the closing step
 * changes nothing.
 */
#include "gamework/death/CoLoseArms.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "gamework/death/Death.h"
#include "gamework/death/LossMessage.h"
#include "gamework/rules/GoodsCategory.h"

#include <vector>

namespace GameWork {

namespace CoLoseArmsLocal {

enum Step : int { kStart = 0, kTake };

constexpr TextID kTextOne = 2396;
constexpr TextID kTextTwo = 2397;

// The three equipment places in the order they are offered, each with its draw: taken when
// the draw modulo `range` is below 2 and something is worn there.
struct Place {
    int category;
    unsigned int range;
    unsigned int PlayerParam::*slot;
};
constexpr Place kPlaces[] = {
    {kGoodsWeapon, 10, &PlayerParam::weapon},
    {kGoodsArmor, 8, &PlayerParam::armor},
    {kGoodsShield, 6, &PlayerParam::shield},
};
constexpr unsigned int kBattleMagicRange = 4;

} // namespace CoLoseArmsLocal

bool CoLoseArms::operator()(QXFramework::Behaviour::Ptr self) {
    Death& death = Death::GetInstance();
    PlayerParam& player = GetPlayerParam(m_player);
    switch (m_resume) {
    case kStart: {
        for (const CoLoseArmsLocal::Place& place : CoLoseArmsLocal::kPlaces) {
            // Drawn before the slot is looked at, so a bare slot uses up a draw too. A weapon draw
            // of 21 gives 21 % 10 = 1 and takes a worn weapon; 25 gives 5 and moves on to the
            // armour.
            const unsigned int draw = CRandom::Rand() % place.range;
            if (draw >= 2 || player.*place.slot == 0) continue;
            m_category = place.category;
            death.lossResult = -1;
            // Set before Show, because a true result returns at once and the next call must not
            // draw again.
            m_resume = CoLoseArmsLocal::kTake;
            if (LossMessage::Show(*self, CoLoseArmsLocal::kTextOne, m_player, m_flags,
                                  {LossMessage::GoodsName(place.category, int(player.*place.slot))}))
                return true;
            // Leaves only the loop; the m_category test below then leaves the switch.
            break;
        }
        if (m_category != 0) break;
        // This draw decides nothing, but it belongs to the draws every machine makes here.
        static_cast<void>(CRandom::Rand() % CoLoseArmsLocal::kBattleMagicRange);
        Param& p = player.p;
        if (p.m_atk == 0 && p.m_def == 0) {
            death.lossResult = 0;
            break;
        }
        std::vector<QXFramework::String_Arg> names;
        if (p.m_atk != 0) {
            // The name is built from the value before the value is cleared.
            names.push_back(LossMessage::GoodsName(kGoodsAttackMagic, int(p.m_atk)));
            p.m_atk = 0;
            p.m_atk_n = 0;
        }
        if (p.m_def != 0) {
            names.push_back(LossMessage::GoodsName(kGoodsDefenceMagic, int(p.m_def)));
            p.m_def = 0;
        }
        death.lossResult = -1;
        m_resume = CoLoseArmsLocal::kTake;
        if (LossMessage::Show(*self, names.size() == 1 ? CoLoseArmsLocal::kTextOne : CoLoseArmsLocal::kTextTwo, m_player, m_flags, names)) return true;
        break;
    }
    default:
        break;
    }
    if (m_category != 0) {
        // The place itself is not kept across the wait, only its category, so the slot is looked
        // up again here.
        for (const CoLoseArmsLocal::Place& place : CoLoseArmsLocal::kPlaces)
            if (place.category == m_category) player.*place.slot = 0;
        m_category = 0;
    }
    m_resume = kFinished;
    return false;
}

} // namespace GameWork
