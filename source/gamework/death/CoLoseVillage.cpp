/*
 * Draws a village on the first call, announces it with its name and level word, and resets its
 * record once the message is done, in the same call when Show returns false. Until then the
 * village keeps its owner and level, and m_village remembers which one it is.
 */
#include "gamework/death/CoLoseVillage.h"

#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/rules/Money.h"
#include "gamework/death/Death.h"
#include "gamework/death/LossMessage.h"
#include "gamework/rules/VillageBaseTable.h"

#include <algorithm>

namespace GameWork {

namespace CoLoseVillageLocal {

enum Step : int { kStart = 0, kTake };

constexpr TextID kTextVillage = 2400;
constexpr TextID kFirstVillageName = 4547;
// The level words: village, town, city.
constexpr TextID kFirstLevelWord = 4544;
constexpr unsigned kTopLevel = 2;
// One past the last player number, 3, so it matches no player in the ownership tests.
constexpr unsigned kNoOwner = 4;

} // namespace CoLoseVillageLocal

bool CoLoseVillage::operator()(QXFramework::Behaviour::Ptr self) {
    Death& death = Death::GetInstance();
    auto& villages = World().villages;
    switch (m_resume) {
    case kStart: {
        int owned = 0;
        for (const VILLAGE& v : villages)
            if (int(v.owner) == m_player) ++owned;
        if (owned == 0) {
            death.lossResult = 0;
            m_resume = kFinished;
            return false;
        }
        int pick = int(CRandom::Rand()) % owned;
        for (int v = 0; v < WorldRecord::kVillageCount; ++v) {
            // The pick is lowered only at the player's own villages. With villages 4, 8 and 11
            // owned and a pick of 2, villages 4 and 8 lower it to 0 and village 11 is chosen.
            if (int(villages[v].owner) != m_player || pick-- != 0) continue;
            m_village = v;
            break;
        }
        death.lossResult = -1;
        const VILLAGE& village = villages[m_village];
        m_resume = CoLoseVillageLocal::kTake;
        // The level is capped at 2 because the level words end at 4546; a level of 3 would reach
        // 4547, the first village name.
        if (LossMessage::Show(*self, CoLoseVillageLocal::kTextVillage, m_player, m_flags,
                              {QXFramework::String_Arg(GetText(CoLoseVillageLocal::kFirstVillageName + m_village)),
                               QXFramework::String_Arg(GetText(CoLoseVillageLocal::kFirstLevelWord + TextID(std::min(village.lv, CoLoseVillageLocal::kTopLevel))))}))
            return true;
        [[fallthrough]];
    }
    case CoLoseVillageLocal::kTake: {
        VILLAGE& village = villages[m_village];
        const VillageBase base = VillageBaseTable[std::size_t(m_village)];
        village.lv = 0;
        village.income = base.income;
        village.owner = CoLoseVillageLocal::kNoOwner;
        village.next = base.next;
        // Called only after the level, income, owner and price have their new values.
        Game::SumVillageValues();
        [[fallthrough]];
    }
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace GameWork
