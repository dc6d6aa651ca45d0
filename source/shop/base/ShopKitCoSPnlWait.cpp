/*
 * Swaps the five panels of the menu row for new ones by moving, hiding and rebuilding shop objects
 * over many frames. Each panel is a pair, a front object and a back object, and the back follows
 * the position read from its front. The four steps run strictly in order and share m_steps, which
 * is set to 0 before each of the two sliding phases.
 */
#include "shop/base/ShopKitCoSPnlWait.h"

#include "shop/base/PanelRow.h"

#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"

#include <cstdio>

namespace Shop {

namespace ShopKitCoSPnlWaitLocal {

enum Step { kFront, kCollapse, kRebuild, kFanOut };

constexpr int kFrontPriority = 4;
constexpr int kStepUnits = PanelRow::kSlideStep;
// Ends a slide that never meets its exact x, since both phases test positions for equality.
constexpr int kMaxSteps = 20;
constexpr int kFirstFront = 2;
constexpr int kLastFront = 6;
// Fronts are objects 2 to 6 and their backs 12 to 16, so the back of front 4 is 14.
constexpr int kBackOffset = 10;
constexpr int kFrontSet = 3;
constexpr int kBackSet = 2;
constexpr int kSlot0X = PanelRow::kSlots[0];
constexpr std::array<int, 4> kTargets{PanelRow::kSlots[1], PanelRow::kSlots[2], PanelRow::kSlots[3], PanelRow::kSlots[4]};

const QXFramework::Position* PositionOf(const ShopKit& shop, int id) {
    return dynamic_cast<const QXFramework::Position*>(shop.GetObject(id).get());
}

} // namespace ShopKitCoSPnlWaitLocal

bool ShopKit::CoSPnlWait::operator()(QXFramework::Behaviour::Ptr) {
    using namespace ShopKitCoSPnlWaitLocal;
    switch (m_resume) {
    case kFront: {
        auto front = m_shop.GetObject(m_front + kFirstFront);
        // The first and last fronts are needed as well as the chosen one, because the collapse
        // measures against them. Leaving here keeps the old row untouched.
        if (!front || !m_shop.GetObject(kFirstFront) || !m_shop.GetObject(kLastFront)) {
            std::fprintf(stderr, "Shop: the panel row change found no panel to change; the row stays\n");
            m_resume = kFinished;
            return false;
        }
        if (QXFramework::Main* main = m_shop.GetMain()) main->SetObjectPriority(front, kFrontPriority);
        m_steps = 0;
        m_resume = kCollapse;
        return true;
    }
    case kCollapse: {
        const auto* first = PositionOf(m_shop, kFirstFront);
        for (int k = kFirstFront + 1; k <= kLastFront; ++k) {
            const auto* panel = PositionOf(m_shop, k);
            // A panel stops as soon as it lies on the first one, so near panels wait there while
            // the far ones still slide.
            if (first && panel && panel->GetX() != first->GetX()) {
                m_shop.MoveObject(k + kBackOffset, -kStepUnits, 0, 0, 0, 0);
                m_shop.MoveObject(k, -kStepUnits, 0, 0, 0, 0);
            }
        }
        const auto* last = PositionOf(m_shop, kLastFront);
        const bool together = first && last && last->GetX() == first->GetX();
        // The counter rises only while the row is still apart; the 20th such pass goes on to the
        // rebuild anyway.
        if (!together && ++m_steps < kMaxSteps) return true;
        m_resume = kRebuild;
        return true;
    }
    case kRebuild:
        // All old objects are hidden first, because a slot whose new picture is 0 gets no
        // replacement and its old panel would stay in view.
        for (int k = kFirstFront; k <= kLastFront; ++k) {
            if (auto back = m_shop.GetObject(k + kBackOffset)) back->SetVisible(0);
            if (auto panel = m_shop.GetObject(k)) panel->SetVisible(0);
        }
        for (int i = 0; i < 5; ++i) {
            const int picture = m_pictures[std::size_t(i)];
            if (picture == 0) continue;
            const std::uint32_t flags = PanelRow::PanelFlags(i);
            // Back and front both start on slot 0, where the old row ended; the fan-out then
            // spreads them.
            m_shop.CreateSpriteObjectAt(kFirstFront + kBackOffset + i, kBackSet, picture, kSlot0X, kPanelY, flags);
            m_shop.CreateSpriteObjectAt(kFirstFront + i, kFrontSet, picture, kSlot0X, kPanelY, flags);
        }
        m_steps = 0;
        m_resume = kFanOut;
        return true;
    case kFanOut: {
        for (int k = kFirstFront + 1; k <= kLastFront; ++k) {
            const auto* panel = PositionOf(m_shop, k);
            // Slot 0 needs no move, so the targets begin with slot 1: front 3 takes kTargets[0]
            // and front 6 takes kTargets[3].
            if (panel && panel->GetX() != kTargets[std::size_t(k - kFirstFront - 1)]) {
                m_shop.MoveObject(k + kBackOffset, kStepUnits, 0, 0, 0, 0);
                m_shop.MoveObject(k, kStepUnits, 0, 0, 0, 0);
            }
        }
        const auto* last = PositionOf(m_shop, kLastFront);
        // Without a last panel there is nothing to measure, and the phase runs until the step
        // limit.
        if ((!last || last->GetX() != kTargets.back()) && ++m_steps < kMaxSteps) return true;
        m_resume = kFinished;
        return false;
    }
    default:
        return false;
    }
}

} // namespace Shop
