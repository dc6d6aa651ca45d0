/*
 * Drives a roulette as a child behaviour: the first step configures, starts and adds it to the
 * Main, and later steps poll its result. m_main is set just while the roulette is in the Main, so
 * the destructor knows whether it still has to be taken out.
 */
#include "game/roulette/CoRoulette.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "framework/script/Main.h"
#include "game/turn/TurnWords.h"

#include <cstdio>

namespace Game {

namespace Makers {
Maker<void(int, int)> unlockRouletteAchievement{[](int player, int achievement) {
    UnlockAchievementForPlayer(AchievementStore::Instance(), player, achievement);
}};
} // namespace Makers

CoRoulette::CoRoulette(int wheels, int style)
    : wheels(wheels), style(style), m_roulette(Roulette::Create(style)) {}

CoRoulette::~CoRoulette() {
    // A roulette dropped before it ended leaves the Main with its coroutine.
    if (m_main && m_roulette) m_main->RemoveBehaviour(m_roulette);
}

bool CoRoulette::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        m_main = self ? self->GetMain() : nullptr;
        if (!m_main) {
            std::fprintf(stderr, "Game::CoRoulette: the behaviour belongs to no Main; no roulette is spun\n");
            RouletteResult = Roulette::kCancelled;
            m_resume = kFinished;
            return false;
        }
        m_roulette->result = Roulette::kRunning;
        m_roulette->wheels = wheels;
        m_roulette->Start();
        m_main->AddBehaviour(m_roulette);
        m_resume = 1;
    }
    RouletteResult = m_roulette->result;
    if (RouletteResult == Roulette::kRunning) return true;
    m_main->RemoveBehaviour(m_roulette);
    // Cleared so that the destructor does not remove the roulette a second time.
    m_main = nullptr;
    // The number of wheels needs no test: four wheels give at most 4 x 6 = 24, so a total of 25
    // takes five.
    if (style == 0 && RouletteResult >= kAchievementTotal)
        Makers::unlockRouletteAchievement(GameWork::World().currentPlayer, kAchievement);
    m_resume = kFinished;
    return false;
}

} // namespace Game
