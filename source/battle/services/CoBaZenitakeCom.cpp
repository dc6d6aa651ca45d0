/*
 * Moves the money and starts the message in the first call, then ends in the second. The records
 * change before the text is requested, so the transfer stands even when the behaviour is no
 * GameBehaviour and nothing can be shown.
 */
#include "battle/services/CoBaZenitakeCom.h"

#include "battle/rules/InfluenceRules.h"
#include "foundation/records/Param.h"
#include "game/script/GameBehaviour.h"

#include <cstdint>

namespace Battle {

namespace CoBaZenitakeComLocal {

constexpr TextID kNoMoneyText = 632;
constexpr TextID kStoleText = 567;

} // namespace CoBaZenitakeComLocal

CoBaZenitakeCom::CoBaZenitakeCom(GameWork::Param* thief, GameWork::Param* victim, int amount)
    : m_thief(thief), m_victim(victim), m_amount(amount) {}

bool CoBaZenitakeCom::operator()(QXFramework::Behaviour::Ptr self) {
    // A later entry must not reach the transfer again, or the amount would move twice.
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    m_resume = kFinished;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (m_amount < 1) {
        m_resume = 1;
        return game && game->MessageWait(CoBaZenitakeComLocal::kNoMoneyText, 0, {QXFramework::String_Arg(m_victim->name)});
    }
    // With an amount of 500, a thief holding 200 ends at 700 and a victim holding 300 ends at
    // -200.
    m_thief->money = MoneyAfter(m_thief->money, m_amount);
    m_victim->money = MoneyAfter(m_victim->money, -std::int64_t(m_amount));
    m_resume = 1;
    return game && game->MessageWait(CoBaZenitakeComLocal::kStoleText, 0,
                                     {QXFramework::String_Arg(m_thief->name, "Name1"),
                                      QXFramework::String_Arg(m_victim->name, "Name2"),
                                      QXFramework::String_Arg::FromNumber(m_amount, "Money")});
}

} // namespace Battle
