// Runs a movement roulette and waits for it: the roulette joins the Main of the behaviour that runs
// this coroutine until it has a result, which is copied into Game::RouletteResult every step. Bit
// 0x20 of the game flags (waiting for input) is set from the making of the coroutine until it goes.
#pragma once

#include "game/roulette/Roulette.h"
#include "game/script/GameBehaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Game {

class CoRoulette : public QXFramework::Behaviour::Co, public SetsFlag20 {
public:
    // Five wheels in the normal look totalling this much or more earn the achievement.
    static constexpr int kAchievementTotal = 25;
    static constexpr int kAchievement = 41;

    CoRoulette(int wheels, int style);
    ~CoRoulette() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    const std::shared_ptr<Roulette>& GetRoulette() const { return m_roulette; }

    int wheels;
    int style;

private:
    std::shared_ptr<Roulette> m_roulette;
    QXFramework::Main* m_main = nullptr;
};

namespace Makers {
// Unlocks an achievement for a player (UnlockAchievementForPlayer with the program's store).
extern Maker<void(int player, int achievement)> unlockRouletteAchievement;
} // namespace Makers

} // namespace Game
