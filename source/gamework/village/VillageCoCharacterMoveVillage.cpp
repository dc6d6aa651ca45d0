/*
 * Steps a sprite and its companion sideways once per call, then holds the coroutine for two more
 * calls before it ends. The object is looked up again on each call, so no pointer to it is kept
 * between frames.
 */
#include "gamework/village/VillageCoCharacterMoveVillage.h"

#include "framework/object/Object.h"
#include "framework/object/Position.h"

namespace GameWork {

namespace VillageCoCharacterMoveVillageLocal {
constexpr int kRestFrames = 2;
constexpr int kCompanionOffset = 11;
} // namespace VillageCoCharacterMoveVillageLocal

bool Village::CoCharacterMoveVillage::operator()(QXFramework::Behaviour::Ptr) {
    using namespace VillageCoCharacterMoveVillageLocal;
    for (;;) {
        switch (m_resume) {
        case kMove: {
            const auto* place = dynamic_cast<const QXFramework::Position*>(m_village.GetObject(m_id).get());
            // The sign of the step picks the comparison, so overshooting counts as arrival: from 0
            // towards 20 by 8 the walk ends at 24.
            const auto arrived = [this, place] {
                const int x = place->GetX();
                return m_step > 0 ? x >= m_targetX : x <= m_targetX;
            };
            m_frames = 0;
            // Rest is the default successor; only a walk still short of its target goes back to
            // kMove.
            m_resume = kRest;
            // Already there (or no object, or no step): only the rest.
            if (!place || m_step == 0 || arrived()) continue;
            m_village.MoveObject(m_id, m_step, 0, 0, 0, 0);
            if (m_village.GetObject(m_id + kCompanionOffset))
                m_village.MoveObject(m_id + kCompanionOffset, m_step, 0, 0, 0, 0);
            if (!arrived()) m_resume = kMove;
            return true;
        }
        case kRest:
            if (m_frames++ < kRestFrames) return true;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace GameWork
