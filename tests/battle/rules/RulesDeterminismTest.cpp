// One sequence of battle rules from one generator state gives the same results and the same state
// whatever the C library's generator was seeded with.
#include "battle/rules/BattleRulesFixture.h"
#include "battle/rules/DamageFormulas.h"
#include "battle/rules/SurrenderRules.h"
#include "battle/rules/WeaponEffects.h"

#include <cstdlib>

namespace BattleTest {
namespace RulesDeterminismTestLocal {

using namespace Battle;

class RulesDeterminism : public BattleRulesFixture {
protected:
    // Results of a run of every rule that draws, for many actions in a row.
    std::vector<int> Run() {
        std::vector<int> out;
        GameWork::Param a = Stats(120, 40, 60, 90), b = Stats(90, 70, 80, 60);
        a.m_atk = 2;
        a.m_atk_n = 3;
        for (int i = 0; i < 200; ++i) {
            const int response = i % 5;
            const Combatant attacker = PlayerOf(a, (i % 2) ? kWeaponMadAxe : kWeaponNihilistSword, 0);
            const Combatant defender = PlayerOf(b, kWeaponDennisRod, (i % 3) ? 25 : 0);
            const WeaponEffectOutcome w = DecideWeaponEffects(attacker, defender, i % 4, response, 0);
            int effect = w.effectCode;
            out.push_back(w.actingCommand);
            out.push_back(int(HitCheck(attacker, defender, response, nullptr)));
            out.push_back(DamageSpread(AttackDamage(attacker, defender, response), attacker, true, false, effect));
            out.push_back(DamageSpread(FinisherDamage(attacker, defender, response), attacker, true, false, effect));
            out.push_back(SpellSpread(MagicDamage(attacker, defender, 2, 3, response, nullptr)));
            DamageBoost(attacker, effect);
            out.push_back(effect);
            out.push_back(int(DecideSurrender(attacker, defender, false)));
            out.push_back(int(SkillSucceeds(SkillSuccessChance(i % 36, 1))));
            a.atk = 120;
        }
        CRandom::State s{};
        CRandom::GetInstance()->GetState(s);
        out.push_back(s.state);
        out.push_back(s.counter);
        return out;
    }
};

TEST_F(RulesDeterminism, TheCLibraryGeneratorChangesNothing) {
    CRandom::GetInstance()->SetState({12345, 77});
    std::srand(1);
    const std::vector<int> first = Run();
    CRandom::GetInstance()->SetState({12345, 77});
    std::srand(987654);
    (void)std::rand();
    const std::vector<int> second = Run();
    EXPECT_EQ(first, second);
}

} // namespace RulesDeterminismTestLocal
} // namespace BattleTest
