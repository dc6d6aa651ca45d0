// The world map screen, a behaviour of its own that the world-map action runs and waits for.
// Stand-in until the world-map issue: its script ends in its first step; it has no resources.
#pragma once

#include "foundation/core/StandIns.h"
#include "game/script/GameBehaviour.h"

#include <memory>

namespace Game {

class Atlas : public GameBehaviour {
public:
    static std::shared_ptr<Atlas> Create();
    // The world map's resources, loaded once by the field-resource preload; released at shutdown.
    static void LoadResource();
    static void ReleaseResource();

    bool operator()(QXFramework::Behaviour::Ptr) override {
        Utility::NoteStandIn("Game::Atlas");
        m_resume = kFinished;
        return false;
    }
};

} // namespace Game
