/*
 * Runs the choice of the opponent as a chain of pushed coroutines: choosing, clearing away, clash.
 * Each state pushes its coroutine, stores in m_resume where to go on, and yields. The result
 * passes from the global SelectedCandidate through m_chosen to ChosenOpponent. Candidates are
 * counted without the attacker, participants with the attacker at position 0, so the two numbers
 * differ by one.
 */
#include "battle/choice/opponent/CoBselSelectEnemy.h"

#include "battle/choice/opponent/CoClearSlctEnmy.h"
#include "battle/choice/opponent/CoSelectEnmy.h"
#include "battle/choice/opponent/CoVSDirection.h"
#include "battle/choice/opponent/ParticipantIcons.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

namespace Battle {

namespace CoBselSelectEnemyLocal {

enum Resume : int { kStart = 0, kChosen, kCleared, kClashed };

template <class C, class... Args> void Push(QXFramework::Behaviour& behaviour, Args&&... args) {
    behaviour.GetCoroutines().Start(std::allocate_shared<C>(QX::Allocator<C>(), std::forward<Args>(args)...));
}

} // namespace CoBselSelectEnemyLocal

bool CoBselSelectEnemy::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoBselSelectEnemyLocal::kChosen;
            // Below 3 participants there is at most one candidate, so index 0 is taken unasked.
            // m_resume already holds kChosen, so a yield for SyncWait and the direct continue both
            // lead there.
            if (State().participantCount < 3) {
                SelectedCandidate = 0;
                if (net::SyncWait(net::AsOnline(self))) return true;
                continue;
            }
            CoBselSelectEnemyLocal::Push<CoSelectEnmy>(*self);
            return true;
        case CoBselSelectEnemyLocal::kChosen:
            m_chosen = SelectedCandidate;
            m_flag20.emplace();
            CoBselSelectEnemyLocal::Push<CoClearSlctEnmy>(*self, m_chosen);
            m_resume = CoBselSelectEnemyLocal::kCleared;
            return true;
        case CoBselSelectEnemyLocal::kCleared:
            // Face icon ids follow the participant order: candidate 1 is participant 2 and has the
            // id kFaceIconId + 2.
            CoBselSelectEnemyLocal::Push<CoVSDirection>(*self, kFaceIconId, kFaceIconId + 1 + m_chosen);
            m_resume = CoBselSelectEnemyLocal::kClashed;
            return true;
        case CoBselSelectEnemyLocal::kClashed:
            m_flag20.reset();
            ChosenOpponent = m_chosen + 1;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
