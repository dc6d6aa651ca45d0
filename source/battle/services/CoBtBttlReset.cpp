/*
 * Clears the battle's presentation in one call and, when the view is to be restored, stays alive
 * for two more entries to correct the camera. The field of view is set only after that wait, once
 * the overview camera has been requested.
 */
#include "battle/services/CoBtBttlReset.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleWorks.h"
#include "graphics/3d/Camera.h"
#include "battle/state/ScreenFlash.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "kernel/graphics/Graphics.h"

#include <cmath>
#include <numbers>

namespace Battle {

namespace CoBtBttlResetLocal {
constexpr int kWaitFrames = 2;
constexpr int kFlashPriority = 0x70000;
} // namespace CoBtBttlResetLocal

float CoBtBttlReset::BoardFieldOfView(float screenHeight) {
    return 2.0f * std::atan((screenHeight / 3.0f * 0.5f) / 1000.0f) * 180.0f / std::numbers::pi_v<float>;
}

bool CoBtBttlReset::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kBegin: {
        if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) battle->InitPresentation();
        self->SetDrawHooks(nullptr, nullptr, self);
        // Without the restore request the coroutine ends in this same call, with objects and
        // camera left alone.
        if (!m_restoreView) break;
        if (QXFramework::Main* main = self->GetMain()) {
            const auto flash = main->GetFlashObject();
            for (const auto& order : main->GetObjects2D())
                if (order && order->object && order->object != flash) order->object->SetVisible(0);
        }
        ResetBattleEffects(self);
        StartCameraTween(nullptr, kOverviewCamera, 0, false);
        SetScreenFlash(self, {0, 0, 0}, {0, 0, 0}, CoBtBttlResetLocal::kFlashPriority, 1);
        m_frames = CoBtBttlResetLocal::kWaitFrames;
        m_resume = kWaiting;
        return true;
    }
    case kWaiting:
        // The count goes from 2 to 1 on the first resume, which waits again, and to 0 on the
        // second, which goes on.
        if (--m_frames > 0) return true;
        if (const std::shared_ptr<QX3D::Camera>& camera = GetBattleCamera().camera) {
            camera->fieldOfView = BoardFieldOfView(float(Kernel::Graphics::ScreenHeight));
            // The flag asks for a new projection, since the field of view has just changed.
            camera->flags |= QX3D::Camera::RebuildProjection;
        }
        break;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
