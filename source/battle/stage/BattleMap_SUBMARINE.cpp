/*
 * Draws the model, then counts down to the next bubble and hands each new one to the Main's 3D
 * list, keeping no reference to it. The bubbles share one animation, but each has its own player.
 */
#include "battle/stage/BattleMap_SUBMARINE.h"

#include "battle/stage/StageFiles.h"
#include "battle/stage/SubmarineBubble.h"
#include "framework/script/Main.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/SpriteAnime3DPlayer.h"

#include <cstdlib>

namespace Battle {

BattleMap_SUBMARINE::BattleMap_SUBMARINE(int stage, const StageFiles& files)
    : BattleMap(stage, files), m_bubbles(MakeStageSprite(files)) {}

void BattleMap_SUBMARINE::DrawModel(const QX3D::Camera& camera) {
    BattleMap::DrawModel(camera);
    if (--m_countdown > 0) return;
    // The countdown restarts even when no bubble can be made, so the next try comes 60 draws
    // later.
    m_countdown = kBubbleInterval;
    QXFramework::Main* main = GetStageMain();
    if (!main || !m_bubbles) return;
    std::shared_ptr<QX3D::SpriteAnime3DPlayer> player = QX3D::SpriteAnime3DPlayer::New(m_bubbles);
    player->Start(0, false);
    // The mask gives 0 to 2047, so x and z lie from -1024 to 1023.
    const float x = static_cast<float>(1023 - (std::rand() & 2047));
    const float z = static_cast<float>(1023 - (std::rand() & 2047));
    main->AddObject3D(std::make_shared<Bubble>(std::move(player), *main, x, z), -1, kBubblePriority);
}

} // namespace Battle
