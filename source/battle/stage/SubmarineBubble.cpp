/*
 * Steps a bubble's animation and position once per Draw, then draws it facing the camera. Phase 0
 * plays sequence 0 in place; phase 1 loops sequence 1 and rises until Draw returns false.
 */
#include "battle/stage/SubmarineBubble.h"

#include "framework/script/Main.h"
#include "game/mode/GameFlags.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics/3d/SpriteAnime3DPlayer.h"
#include "kernel/graphics/Graphics.h"

namespace Battle {

BattleMap_SUBMARINE::Bubble::Bubble(std::shared_ptr<QX3D::SpriteAnime3DPlayer> player,
                                    QXFramework::Main& main, float x, float z)
    : m_player(std::move(player)), m_main(main), m_x(x), m_z(z) {}

bool BattleMap_SUBMARINE::Bubble::Draw() {
    const bool playing = m_player->Step();
    if (m_phase == 0) {
        // The draw that ends the first sequence only switches to the second; the rise begins with
        // the next one.
        if (!playing) {
            m_phase = 1;
            m_player->Start(1, true);
        }
    } else {
        m_y += m_speed;
        // At -10 a draw the bubble reaches -1000 on the 100th rising draw and ends there without
        // being drawn again.
        if (m_y <= kEnd) return false;
    }
    const std::shared_ptr<QX3D::Camera> camera = Draw::SceneDrawLayer::CameraOf(m_main.GetCamera());
    // This test follows the movement, so bubbles keep rising and ending during passes that draw
    // nothing.
    if (!Kernel::Graphics::GetObject() || !camera || Game::MorePassesFollow != 0) return true;
    Kernel::CMatrix place = Kernel::CMatrix::Identity();
    place(3, 0) = m_x, place(3, 1) = m_y, place(3, 2) = m_z;
    using Kernel::Graphics::SetRenderState;
    SetRenderState(10, 0);
    m_player->Draw(place, QX2D::SpriteAnime::CameraFacing(camera->view), 0xFFFFFFFFu, 0, 0);
    SetRenderState(10, 2);
    SetRenderState(5, 1, 5);
    SetRenderState(6, 1);
    return true;
}

} // namespace Battle
