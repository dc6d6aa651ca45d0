// A stage on the sea: the stage model rolls about the z axis by at most one degree, once every 360
// frames.
#pragma once

#include "battle/stage/BattleMap.h"

namespace Battle {

class BattleMap_SEA : public BattleMap {
public:
    BattleMap_SEA(int stage, const StageFiles& files) : BattleMap(stage, files) {}

    void DrawModel(const QX3D::Camera& camera) override;
    void ResetAnimation() override { m_angle = 0.0f; }

    // Degrees through the roll, 0 to 359.
    float Angle() const { return m_angle; }

private:
    float m_angle = 0.0f;
};

} // namespace Battle
