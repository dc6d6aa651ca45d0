/*
 * Runs as a resumable coroutine: m_resume names the step the next pass starts at, and it is set
 * before anything is shown, so a pass that returns true is taken up behind the message it waits
 * for. The first step looks up the monster's row and works out the chance once, keeping both in
 * members, and then either settles a surrender completely or pays the money of a defeat. The
 * second step, reached only after a defeat, draws for the drop. A path with nothing more to show
 * marks the coroutine finished and returns false.
 */
#include "battle/aftermath/CoGetMonsterLost.h"

#include "battle/aftermath/BattleRewards.h"
#include "battle/aftermath/CoSetMonLost.h"
#include "battle/rules/aftermath/DropChanceTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotMonsterTests.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "game/script/GameBehaviour.h"

#include <algorithm>
#include <cstdint>

namespace Battle {

namespace CoGetMonsterLostLocal {

enum Step : int { kBegin = 0, kDropTest, kDone };

constexpr int kDefeated = 1;
constexpr int kSurrendered = 2;
// Radize, one of the girls in the winner's flg word, doubles the chance of a drop.
constexpr unsigned kRadize = 0x10;
constexpr std::int64_t kMoneyLimit = 999999999;

constexpr TextID kTextRecovered = 441;
constexpr TextID kTextDropped = 488;
constexpr TextID kTextInHand = 487;
constexpr TextID kTextNothing = 594;

std::string SlotName(int slot) {
    const GameWork::Param* param = GetSlot(slot)->param;
    return param ? param->name : std::string();
}

// Adds the monster's money to the winner's, within the money limits, and announces the amount.
bool PayMoney(const QXFramework::Behaviour::Ptr& self, int winner, int amount) {
    // The sum is formed in 64 bits so that it cannot overflow before the clamp: 999999990 plus 50
    // is cut to 999999999. AddMoney below still gets the full 50.
    if (GameWork::Param* param = GetSlot(winner)->param)
        param->money = int(std::clamp(std::int64_t(param->money) + amount, -kMoneyLimit, kMoneyLimit));
    return AddMoney(self, winner, amount) != nullptr;
}

} // namespace CoGetMonsterLostLocal

std::shared_ptr<QXFramework::Behaviour::Co>
CoGetMonsterLost::SetMonLost(const QXFramework::Behaviour::Ptr& behaviour, int winner, const EneRow* row,
                             TextID message) {
    auto co = std::allocate_shared<CoSetMonLost>(QX::Allocator<CoSetMonLost>(), winner, row, message);
    behaviour->GetCoroutines().Start(co);
    return co;
}

bool CoGetMonsterLost::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    switch (m_resume) {
    case CoGetMonsterLostLocal::kBegin: {
        m_monsterParam = GetSlot(m_monster)->param;
        // The type is checked before it indexes ENE_DATA; a slot without a param, or a type past
        // the table, ends the coroutine with nothing given.
        if (!m_monsterParam || m_monsterParam->type >= ENE_DATA.size()) break;
        m_monsterRow = &ENE_DATA[m_monsterParam->type];
        m_dropChance = DropChanceTable[std::size_t(std::clamp(m_monsterRow->dropChance, 0, 7))];
        // Only a player travels with Radize: a monster winner has no girls.
        if (const GameWork::PlayerParam* winner = GetSlotPlayerParam(m_winner);
            winner && (winner->flg & CoGetMonsterLostLocal::kRadize))
            m_dropChance *= 2;
        const int drop = m_monsterRow->dropGoods;
        const int money = m_monsterParam->money;
        // A surrender draws at half the chance, in integers: 5 becomes 2, while Radize's 10
        // becomes 5 again. kDone is set once for all its outcomes, so after a drop the next pass
        // ends and the money is not paid as well.
        if (m_mode == CoGetMonsterLostLocal::kSurrendered) {
            m_resume = CoGetMonsterLostLocal::kDone;
            if (IsSlotMonster175(m_monster)) {
                const Game::GameBehaviour::TextArgs args{QXFramework::String_Arg(CoGetMonsterLostLocal::SlotName(m_winner))};
                if (game && game->MessageWaitString(GetText(CoGetMonsterLostLocal::kTextRecovered), 0, args)) return true;
                break;
            }
            // No drop, no draw.
            if (drop != 0 && BtChance(m_dropChance / 2)) {
                SetMonLost(self, m_winner, m_monsterRow, CoGetMonsterLostLocal::kTextDropped);
                return true;
            }
            if (money >= 1 && CoGetMonsterLostLocal::PayMoney(self, m_winner, money)) return true;
            break;
        }
        if (m_mode != CoGetMonsterLostLocal::kDefeated) break;
        m_resume = CoGetMonsterLostLocal::kDropTest;
        // If the payment started something, the drop is drawn in the next pass; otherwise control
        // falls through to the draw at once. Zero money with a possible drop, or a negative
        // amount, goes there too, without a message.
        if (money > 0) {
            if (CoGetMonsterLostLocal::PayMoney(self, m_winner, money)) return true;
        } else if (money == 0 && drop == 0) {
            m_resume = CoGetMonsterLostLocal::kDone;
            const Game::GameBehaviour::TextArgs args{QXFramework::String_Arg(GetText(m_monsterRow->name))};
            if (game && game->MessageWaitString(GetText(CoGetMonsterLostLocal::kTextNothing), 0, args)) return true;
            break;
        }
        [[fallthrough]];
    }
    case CoGetMonsterLostLocal::kDropTest:
        m_resume = CoGetMonsterLostLocal::kDone;
        // A failed test shows nothing; no drop, no draw.
        if (m_monsterRow && m_monsterRow->dropGoods != 0 && BtChance(m_dropChance)) {
            SetMonLost(self, m_winner, m_monsterRow, CoGetMonsterLostLocal::kTextInHand);
            return true;
        }
        break;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
