/*
 * Walks the enemies one at a time and applies the start-of-turn changes to each: poison damage,
 * ten timed counters, then sleep. The coroutine is a state machine: m_resume is set before a
 * message, pose or fade is started, so returning true yields and the next call picks up at the
 * following step. An enemy that is dead or at 0 HP skips straight to the next one. m_enemy, m_slot
 * and the flags are members because they must survive those yields. After the last enemy
 * InputState is cleared and the coroutine finishes.
 */
#include "game/checks/CoCheckEnStatus.h"
#include "game/checks/CoEnemyCheckStatusMessage.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"

namespace Game {

namespace CoCheckEnStatusLocal {

enum Step : int {
    kNextEnemy = 0,
    kPoison,
    kTimed,
    kSleep,
    kWoken,
    kViewEnd,
    kEnemyDone,
};

constexpr int kFadeFrames = 32;
constexpr int kDeadSlot = 0;
constexpr int kSleepSlot = 1;
constexpr int kPoisonSlot = 8;
constexpr int kMedicineSlot = 21;
constexpr int kPoisonText = 2496;
constexpr int kWokeText = 2528;

} // namespace CoCheckEnStatusLocal

const CoCheckEnStatus::TimedSlot CoCheckEnStatus::kTimedSlots[10] = {
    {11, 2381}, {12, 2383}, {13, 2387}, {19, 2385}, {22, 2379},
    {15, 2547}, {16, 2549}, {17, 2553}, {20, 2551}, {CoCheckEnStatusLocal::kMedicineSlot, 2545},
};

bool CoCheckEnStatus::EnemyCheckStatusMessage(QXFramework::Behaviour& behaviour, int text, bool* viewShown,
                                              GameWork::Param* enemy, const std::string& name,
                                              const std::string& number) {
    behaviour.GetCoroutines().Start(
        GameBehaviour::MakeCo<CoEnemyCheckStatusMessage>(text, viewShown, enemy, name, number));
    return true;
}

// The result is always true, so a caller can return it directly as its yield.
bool CoCheckEnStatus::Announce(QXFramework::Behaviour& self, int text) {
    return EnemyCheckStatusMessage(self, text, &m_viewShown, m_param, m_name, m_number);
}

bool CoCheckEnStatus::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case CoCheckEnStatusLocal::kNextEnemy:
            if (m_enemy >= GameWork::WorldRecord::kEnemyCount) {
                InputState = 0;
                m_resume = kFinished;
                return false;
            }
            m_param = &GameWork::GetEnemy(m_enemy).p;
            m_name = m_param->name;
            m_viewShown = false;
            m_resume = m_param->status[CoCheckEnStatusLocal::kDeadSlot] != 0 || m_param->hp == 0 ? CoCheckEnStatusLocal::kEnemyDone : CoCheckEnStatusLocal::kPoison;
            continue;
        case CoCheckEnStatusLocal::kPoison:
            m_slot = 0;
            m_resume = CoCheckEnStatusLocal::kTimed;
            if (m_param->status[CoCheckEnStatusLocal::kPoisonSlot] != 0 && GameWork::World().currentPlayer == 0) {
                // Three HP per level, but not lethal: at level 7 an enemy with 15 HP loses 21,
                // falls to -6 and is put back to 1, while the message still reports 21.
                const int damage = 3 * int(m_param->lv);
                m_param->hp -= damage;
                if (m_param->hp <= 0) m_param->hp = 1;
                m_number = std::to_string(damage);
                return Announce(*self, CoCheckEnStatusLocal::kPoisonText);
            }
            continue;
        case CoCheckEnStatusLocal::kTimed:
            // A Magical Medicine message just shown leaves the monster at 1 HP.
            if (m_medicineShown) {
                m_param->hp = 1;
                m_medicineShown = false;
            }
            // m_slot moves on before an announcement and m_resume is still kTimed, so the next
            // call continues with the slot after the one announced. Several states that end in one
            // turn are told one by one.
            while (m_slot < 10) {
                const TimedSlot& timed = kTimedSlots[m_slot++];
                int& left = m_param->status[std::size_t(timed.slot)];
                if (left == 0) continue;
                // A count of 3 becomes 2 silently, and a count of 1 becomes 0 and is announced.
                left -= 1;
                if (left != 0) continue;
                m_medicineShown = timed.slot == CoCheckEnStatusLocal::kMedicineSlot;
                return Announce(*self, timed.text);
            }
            // Waits until all ten slots are counted down, so that the new counts are in place.
            // Fighter numbers of enemies start at 4: enemy 0 is fighter 4.
            CalcFighterParam(m_enemy + 4);
            m_resume = CoCheckEnStatusLocal::kSleep;
            continue;
        case CoCheckEnStatusLocal::kSleep: {
            m_resume = CoCheckEnStatusLocal::kViewEnd;
            int& sleep = m_param->status[CoCheckEnStatusLocal::kSleepSlot];
            if (sleep == 0) continue;
            sleep -= 1;
            if (sleep != 0) continue;
            m_resume = CoCheckEnStatusLocal::kWoken;
            // When this has nothing to wait for, the waking message follows in the same call.
            if (PlayerObject(*self, m_enemy + 4, CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        }
        case CoCheckEnStatusLocal::kWoken:
            m_resume = CoCheckEnStatusLocal::kViewEnd;
            return Announce(*self, CoCheckEnStatusLocal::kWokeText);
        case CoCheckEnStatusLocal::kViewEnd:
            m_resume = CoCheckEnStatusLocal::kEnemyDone;
            if (m_viewShown && self->FadeOut(CoCheckEnStatusLocal::kFadeFrames)) return true;
            continue;
        case CoCheckEnStatusLocal::kEnemyDone:
        default:
            ++m_enemy;
            m_resume = CoCheckEnStatusLocal::kNextEnemy;
            continue;
        }
    }
}

} // namespace Game
