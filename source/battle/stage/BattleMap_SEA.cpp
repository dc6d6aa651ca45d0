/*
 * Advances an angle by one on each model draw and sets the model's roll to its sine, 1 at 90 and
 * -1 at 270, before the base class draws.
 */
#include "battle/stage/BattleMap_SEA.h"

#include "graphics/3d/Model.h"

#include <cmath>

namespace Battle {

void BattleMap_SEA::DrawModel(const QX3D::Camera& camera) {
    m_angle += 1.0f;
    if (m_angle >= 360.0f) m_angle -= 360.0f;
    if (m_model) {
        m_model->coordinate[0].rotation = {0.0f, 0.0f, std::sin(m_angle * 3.14159265f / 180.0f), 1.0f};
        m_model->matrixDirty = 1;
    }
    BattleMap::DrawModel(camera);
}

} // namespace Battle
