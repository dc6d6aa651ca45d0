// ModeManager: runs exactly one top-level mode and performs mode switches: a request names the
// factory of the next mode with a fade-out length, a fade-in length and a fade colour; the manager
// fades to the colour, destroys the old mode, creates the new one in the same frame and fades back.
#pragma once

#include "screen/Mode.h"
#include "foundation/core/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

class ModeManager : public Utility::Task<>::Manager, public Utility::Singleton<ModeManager> {
public:
    using Factory = std::function<std::unique_ptr<Utility::Task<>>()>;

    // Replaces a pending request; fades of 16 frames out and in through opaque black.
    void Request(Factory factory);
    // The switch step, once per game update before the current mode's Update.
    void Update();
    Utility::Task<>* Current() const { return m_current.get(); }
    bool IsSwitchPending() const { return m_pending != nullptr; }
    // True while the current mode is the board game.
    bool IsGameMain() const;

    // The board game's mode type, registered by the game layer.
    static const std::type_info* s_gameMainType;
};

// The mode requests; each layer installs the factory of its mode.
struct ModeFactories {
    static ModeManager::Factory logo, demo, title, reset;
    // The board game's factory takes the game mode (0 a new game, 1 a continued one).
    static std::function<std::unique_ptr<Utility::Task<>>(std::int32_t)> gameMain;
};
void ChangeModeToLogo();
void ChangeModeToDemo();
void ChangeModeToTitle();
void ChangeModeToGameMain(std::int32_t gameMode);
