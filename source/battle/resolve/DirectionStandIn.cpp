// The least direction of an action until the battle's own direction is built: the blow's damage is
// applied once to the defender slot's fighter, nothing is shown.
#include "battle/resolve/BaMain.h"
#include "battle/rules/state/BattleState.h"
#include "game/rules/Fighters.h"

namespace Battle {

namespace {

class CoApplyBlow : public QXFramework::Behaviour::Co {
public:
    CoApplyBlow(PL_ODER* action, int damage) : m_action(*action), m_damage(damage) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_damage > 0) {
            Game::DamageContext context;
            context.battleActive = true;
            Game::DamageFighter(GetSlot(m_action.defenderSlot)->fighter, GetSlot(m_action.attackerSlot)->fighter,
                                m_damage, true, context);
        }
        m_resume = kFinished;
        return false;
    }

private:
    PL_ODER m_action;
    int m_damage;
};

} // namespace

std::shared_ptr<QXFramework::Behaviour::Co> MakeDirection(PL_ODER* action, int damage) {
    return std::make_shared<CoApplyBlow>(action, damage);
}

} // namespace Battle
