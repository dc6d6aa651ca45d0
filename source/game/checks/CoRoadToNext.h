// The road to the next area opens after an area's boss first appeared: for the area just left
// (story lowered by one while the scene plays) the barrier poles vanish one after the other, and
// after the first area the first road is shown opening first. story is as it was afterwards.
#pragma once

#include "game/checks/CoCheckBoss.h"
#include "game/effects/SceneFileLoader.h"

#include <memory>
#include <vector>

namespace Game {

class CoCheckBoss::CoRoadToNext : public QXFramework::Behaviour::Co {
public:
    struct Barrier {
        int column, row, map, pole;
    };
    // The effect of the first road.
    static constexpr const char* kEffectPath = "/Field/Effect/EFFECT20_00.spranm";

    ~CoRoadToNext() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The barriers of Game::RoadBarrierTable that open after area (story lowered by one), in order;
    // none for other areas.
    static std::vector<Barrier> BarriersAfter(int area);

private:
    // One pass of the first-road scene; false when it has ended.
    bool FirstRoad(QXFramework::Behaviour& self);

    int m_frame = 0;
    int m_step = 0;
    int m_effect = 0;
    std::shared_ptr<Utility::Thread> m_loader;
    std::shared_ptr<SceneFileLoader::File> m_loaded;
    int m_phase = 0;
    int m_area = 0;
};

} // namespace Game
