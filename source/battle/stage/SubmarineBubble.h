// One bubble of the undersea stage: it plays its appearing sequence where it was made, then rises
// on its looping sequence until it is 1000 units up, where it ends.
#pragma once

#include "battle/stage/BattleMap_SUBMARINE.h"
#include "framework/object/Object.h"

namespace QX3D {
class SpriteAnime3DPlayer;
}
namespace QXFramework {
class Main;
}

namespace Battle {

class BattleMap_SUBMARINE::Bubble : public QXFramework::Object {
public:
    static constexpr float kEnd = -1000.0f;

    // main is the Main whose 3D list holds the bubble; its camera places the bubble.
    Bubble(std::shared_ptr<QX3D::SpriteAnime3DPlayer> player, QXFramework::Main& main, float x, float z);

    bool Draw() override;

    int Phase() const { return m_phase; }
    std::array<float, 3> Position() const { return {m_x, m_y, m_z}; }
    const std::shared_ptr<QX3D::SpriteAnime3DPlayer>& Player() const { return m_player; }

private:
    std::shared_ptr<QX3D::SpriteAnime3DPlayer> m_player;
    QXFramework::Main& m_main;
    int m_phase = 0;
    float m_x, m_y = 0.0f, m_z;
    float m_speed = -10.0f;
};

} // namespace Battle
