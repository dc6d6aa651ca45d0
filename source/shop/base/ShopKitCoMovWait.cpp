/*
 * Slides one shop object towards a target x and takes its companion objects along. Each call makes
 * at most one move: after kMove the loop runs kCheck in the same call, which either gives up the
 * frame or starts the rest. Only the main object's x is read; companions keep their distance
 * because they get the same dx.
 */
#include "shop/base/ShopKitCoMovWait.h"

#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "shop/rules/ShopRules.h"

namespace Shop {

namespace ShopKitCoMovWaitLocal {
enum Step { kCheck, kMove, kRest };
constexpr int kRestFrames = 2;
} // namespace ShopKitCoMovWaitLocal

void ShopKit::CoMovWait::MoveWithCompanions(int dx) {
    m_shop.MoveObject(m_object, dx, 0, 0, 0, 0);
    switch (m_shop.table.npcStyle) {
    case NpcStyle::Arms:
    case NpcStyle::Item:
        m_shop.MoveObject(m_object + 11, dx, 0, 0, 0, 0);
        break;
    case NpcStyle::Magic:
        if (m_object == 0 && m_shop.GetObject(11)) m_shop.MoveObject(11, dx, 0, 0, 0, 0);
        break;
    case NpcStyle::Bank:
        // Only clerk 1 has companions; object 0 of the bank slides alone.
        if (m_object == 1) {
            m_shop.MoveObject(11, dx, 0, 0, 0, 0);
            m_shop.MoveObject(12, dx, 0, 0, 0, 0);
        }
        break;
    case NpcStyle::Plain:
        break;
    }
}

bool ShopKit::CoMovWait::operator()(QXFramework::Behaviour::Ptr) {
    using namespace ShopKitCoMovWaitLocal;
    for (;;) {
        switch (m_resume) {
        case kCheck: {
            const auto* place = dynamic_cast<QXFramework::Position*>(m_shop.GetObject(m_object).get());
            // A missing object counts as arrived, so the coroutine ends instead of waiting for
            // ever.
            if (!place || NpcMoveStep(place->GetX(), m_targetX, m_step) == 0) {
                m_frames = 0;
                m_resume = kRest;
                return true;
            }
            m_resume = kMove;
            return true;
        }
        case kMove: {
            const auto* place = dynamic_cast<QXFramework::Position*>(m_shop.GetObject(m_object).get());
            if (place) MoveWithCompanions(NpcMoveStep(place->GetX(), m_targetX, m_step));
            m_resume = kCheck;
            continue;
        }
        case kRest:
            // With kRestFrames at 2 the first call here waits and the second one finishes.
            if (++m_frames < kRestFrames) return true;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Shop
