/*
 * Draws a treasure kind on the first call, announces it, and changes the entry once the message is
 * done, in the same call when Show returns false. m_kind holds the choice across the wait. Each
 * entry of trs packs a count and a flag bit, so every test and change here masks the two apart.
 */
#include "gamework/death/CoLoseTreasure.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/rules/Treasures.h"
#include "gamework/death/Death.h"
#include "gamework/death/LossMessage.h"
#include "gamework/rules/GoodsCategory.h"

namespace GameWork {

namespace CoLoseTreasureLocal {

enum Step : int { kStart = 0, kTake };

constexpr TextID kTextOne = 2396;
constexpr TextID kTextStack = 2402;
// The language whose stack message puts the count before the treasure's name.
constexpr int kCountFirstLanguage = 3;
constexpr int kChangeMarkEntry = 93;

} // namespace CoLoseTreasureLocal

bool CoLoseTreasure::operator()(QXFramework::Behaviour::Ptr self) {
    Death& death = Death::GetInstance();
    auto& trs = GetPlayerParam(m_player).trs;
    switch (m_resume) {
    case kStart: {
        int held = 0;
        // An entry with only its flag bit set counts as not held.
        for (unsigned int entry : trs)
            if ((entry & Game::kTreasureCountMask) != 0) ++held;
        if (held == 0) {
            death.lossResult = 0;
            m_resume = kFinished;
            return false;
        }
        int pick = int(CRandom::Rand()) % held;
        for (int kind = 0; kind < int(trs.size()); ++kind) {
            // The pick is lowered only at held kinds, because the first test short-circuits. With
            // kinds 2, 5 and 9 held and a draw of 7, pick is 7 % 3 = 1: kind 2 lowers it to 0 and
            // kind 5 is chosen.
            if ((trs[std::size_t(kind)] & Game::kTreasureCountMask) == 0 || pick-- != 0) continue;
            m_kind = kind;
            break;
        }
        death.lossResult = -1;
        m_resume = CoLoseTreasureLocal::kTake;
        const QXFramework::String_Arg name = LossMessage::GoodsName(kGoodsTreasure, m_kind);
        bool shown = false;
        if (m_all == 0) {
            shown = LossMessage::Show(*self, CoLoseTreasureLocal::kTextOne, m_player, m_flags, {name});
        } else {
            // Read before the take, so the message names the full stack.
            const auto count = QXFramework::String_Arg::FromNumber(trs[std::size_t(m_kind)] & Game::kTreasureCountMask);
            shown = CurrentLanguage == CoLoseTreasureLocal::kCountFirstLanguage
                        ? LossMessage::Show(*self, CoLoseTreasureLocal::kTextStack, m_player, m_flags, {count, name})
                        : LossMessage::Show(*self, CoLoseTreasureLocal::kTextStack, m_player, m_flags, {name, count});
        }
        if (shown) return true;
        [[fallthrough]];
    }
    case CoLoseTreasureLocal::kTake: {
        unsigned int& entry = trs[std::size_t(m_kind)];
        const unsigned int flag = entry & Game::kTreasureFlag;
        const unsigned int count = entry & Game::kTreasureCountMask;
        if (m_all == 0) {
            trs[CoLoseTreasureLocal::kChangeMarkEntry] |= Game::kTreasureFlag;
            // An entry of 0x83 becomes 0x82: count 3 falls to 2 and the flag is put back. A count
            // of 0 stays 0 instead of wrapping round.
            entry = (count == 0 ? 0 : count - 1) | flag;
        } else {
            entry = flag;
        }
        [[fallthrough]];
    }
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace GameWork
