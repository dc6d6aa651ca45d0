// The battle's reset before its scene ends: the per-frame callbacks and the timed works are
// emptied and the draw hooks removed; on request the neutral view comes back (the 2D objects
// hidden but the flash, the presentation reset, the overview camera, no flash) and, after two
// frames, the camera's field of view for the board. Started by BattleBehaviour::BtBttlReset.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtBttlReset : public QXFramework::Behaviour::Co {
public:
    explicit CoBtBttlReset(bool restoreView) : m_restoreView(restoreView) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The vertical field of view (degrees) at which distance 1000 spans a third of the screen height.
    static float BoardFieldOfView(float screenHeight);

private:
    enum Resume : int { kBegin = 0, kWaiting };

    bool m_restoreView;
    int m_frames = 0;
};

} // namespace Battle
