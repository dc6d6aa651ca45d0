// The devil role. Stand-in until the devil issue: DevilReturn only gives the player back its own
// type (`type` from `w_type`), at once and without a scene, so that a dead devil does not stop the
// death check or the end of the game. The scenes that end the devil's closing of the box squares
// and of the shops and banks come from the replaceable makers below; until the issue of those
// closings they end at once and draw nothing.
#pragma once

#include "foundation/core/Singleton.h"
#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace GameWork {

class Devil : public Utility::Singleton<Devil> {
public:
    // Player 0-3 leaves the devil form; quiet 1 skips the presentation. Returns true when the
    // caller must yield until it has ended (the stand-in never does).
    bool DevilReturn(QXFramework::Behaviour& behaviour, int player, int quiet);
    // The scenes that reopen the box squares and the shops and banks: each pushes its coroutine on
    // the behaviour's stack and returns true; the caller yields until it has ended.
    bool DevilEventBox(QXFramework::Behaviour& behaviour);
    bool DevilEventShop(QXFramework::Behaviour& behaviour);

private:
    friend class Utility::Singleton<Devil>;
    Devil() = default;
};

namespace DevilSteps {
// The coroutines of DevilEventBox and DevilEventShop (by default ones that end at once).
extern Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> eventBox;
extern Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> eventShop;
} // namespace DevilSteps

} // namespace GameWork
