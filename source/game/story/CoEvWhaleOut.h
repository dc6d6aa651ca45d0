// Area 4's exit: the whale, cured, lets the players out. The acting player and everyone inside the
// whale (maps 13-15) are lifted one after another, spinning and growing, and dropped at villages of
// the open continents (one draw of the game's generator each); the whale sinks away.
#pragma once

#include "game/story/ExitScene.h"
#include "gamework/magic/Magic.h"

#include <array>
#include <memory>

namespace Game {

class GameBehaviour;

class CoEvWhaleOut : public ExitScene {
public:
    static constexpr const char* kWhalePath = "/Field/Whale/WHALE_00.spranm";
    // The lifted piece's picture: GameWork::Magic's flying-piece words.
    using Lift = std::array<int, GameWork::Magic::kFlyWords>;


    // Start-of-draw hook while the players are lifted: with board effect word A at 2, the lifted
    // player's piece is hidden (its animation running) and drawn once at its position plus the
    // lift's offset, with the lift's tint, scale and rotation.
    static void DrawLift(QXFramework::Behaviour& behaviour, const Lift& lift);

private:
    bool Step(GameBehaviour* game) override;

    int m_whale = 0;
    int m_target = 0;
    int m_count = 0;
    std::shared_ptr<Lift> m_lift = std::make_shared<Lift>();
};

} // namespace Game
