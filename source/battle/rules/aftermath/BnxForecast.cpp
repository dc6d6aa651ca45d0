#include "battle/rules/aftermath/BnxForecast.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/DamageFormulas.h"
#include "battle/rules/aftermath/BnxRateDamage.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"

namespace Battle {

namespace BnxForecastLocal {

// The defender defends (no counter, no magic), and answers magic with its defence magic.
constexpr int kDefend = 2;
constexpr int kMagicDefence = 0;

} // namespace BnxForecastLocal

void BnxCalcForecast(BnxForecast& forecast, int a, int b, int row) {
    PL_ODER context{a, b, a, b};
    const GameWork::Param* defender = GetSlot(b)->param;
    if (!defender || !GetSlot(a)->param) {
        // An empty side has nothing to rate: no effect on every row, and nothing drawn.
        forecast.attack = forecast.finisher = forecast.magic = forecast.magicVsDefence =
            BnxRateDamage(context, 0, 0, row);
        return;
    }
    const int hp = defender->hp;

    forecast.attack = BnxRateDamage(context, BtCalcAttackDamage(a, b, BnxForecastLocal::kDefend), hp, row);
    forecast.finisher = BnxRateDamage(context, FinisherDamage(SlotCombatant(a), SlotCombatant(b), BnxForecastLocal::kDefend), hp, row);
    forecast.magic = BnxRateDamage(context, BtCalcMagicDamage(context, BnxForecastLocal::kDefend), hp, row);

    context = PL_ODER{a, b, a, b};
    const int vsDefence = BtCalcMagicDamage(context, BnxForecastLocal::kMagicDefence);
    forecast.magicVsDefence = BnxRateDamage(context, vsDefence, hp, row);
}

} // namespace Battle
