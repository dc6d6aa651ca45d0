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

namespace {

enum Resume : int { kStart = 0, kChosen, kCleared, kClashed };

template <class C, class... Args> void Push(QXFramework::Behaviour& behaviour, Args&&... args) {
    behaviour.GetCoroutines().Start(std::allocate_shared<C>(QX::Allocator<C>(), std::forward<Args>(args)...));
}

} // namespace

bool CoBselSelectEnemy::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = kChosen;
            if (State().participantCount < 3) {
                SelectedCandidate = 0;
                if (net::SyncWait(net::AsOnline(self))) return true;
                continue;
            }
            Push<CoSelectEnmy>(*self);
            return true;
        case kChosen:
            m_chosen = SelectedCandidate;
            m_flag20.emplace();
            Push<CoClearSlctEnmy>(*self, m_chosen);
            m_resume = kCleared;
            return true;
        case kCleared:
            Push<CoVSDirection>(*self, kFaceIconId, kFaceIconId + 1 + m_chosen);
            m_resume = kClashed;
            return true;
        case kClashed:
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
