// The devil role: a player takes the devil's form for a while, with the devil's equipment and
// values, and spends Dark Aura points on the devil's events. The singleton carries the sequences of
// the role (becoming the devil, the return, taking a village, the recovery on a monster village), the
// event menu and its Land Warp, the two list builders and the devil's per-frame screen effect.
//
// Every sequence pushes its coroutine on the given behaviour's stack and returns true; the caller
// yields until it has ended. The coroutines take the current player's records when they are made.
#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/records/Param.h"
#include "framework/script/Behaviour.h"
#include "framework/window/SelectWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace GameWork {

class Devil : public Utility::Singleton<Devil> {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    // The screen effect DrawHook draws: none, the aura particles, the warp-map highlight.
    enum EffectMode : int { kNoEffect = 0, kAura = 1, kWarpHighlight = 2 };
    static constexpr int kOverlayColours = 10;
    // The BG object of the Land Warp's overlay map.
    static constexpr int kWarpOverlayObject = 3;

    ~Devil() override;

    // The current player becomes the devil: keep 1 (a landing event) keeps the savings and gives 11
    // turns, keep 0 (the item) clears them and counts the turns by the calendar.
    bool DevilSetParameter(QXFramework::Behaviour& behaviour, int keep);
    // Player 0-3 leaves the devil form; quiet 1 skips the presentation. False (nothing to wait for)
    // for a player who is not the devil's form or out of range.
    bool DevilReturn(QXFramework::Behaviour& behaviour, int player, int quiet);
    // Monsters take village v; the current player gains the monster's experience.
    bool DevilGetVillage(QXFramework::Behaviour& behaviour, int village);
    // The current player's hp and ailments recover on a village of its side.
    bool DevilRecover(QXFramework::Behaviour& behaviour);
    // The menu of the devil's events; its outcome is GetEventResult.
    bool DevilEvent(QXFramework::Behaviour& behaviour);
    // Event k of the menu (0 Land Warp; 1-9 the events of their makers in DevilSteps).
    bool RunEvent(QXFramework::Behaviour& behaviour, int k);
    bool DevilEvent00(QXFramework::Behaviour& behaviour);
    // Regression, Army Attack, Market Crash and Great Army Attack (events 5, 6, 8 and 9).
    bool DevilEvent05(QXFramework::Behaviour& behaviour) { return RunEvent(behaviour, 5); }
    bool DevilEvent06(QXFramework::Behaviour& behaviour) { return RunEvent(behaviour, 6); }
    bool DevilEvent08(QXFramework::Behaviour& behaviour) { return RunEvent(behaviour, 8); }
    bool DevilEvent09(QXFramework::Behaviour& behaviour) { return RunEvent(behaviour, 9); }
    // The scenes that reopen the box squares and the shops and banks.
    bool DevilEventBox(QXFramework::Behaviour& behaviour);
    bool DevilEventShop(QXFramework::Behaviour& behaviour);

    // The ten events with their costs into the select window of slot 6 (colour 1: too dear).
    void SetEventMenu(QXFramework::Behaviour& behaviour, int points);
    // The open continents but the excluded one into the select window of slot 3.
    void SetWarpMenu(QXFramework::Behaviour& behaviour, int excluded);
    // The screen effect of effectMode, once per drawing pass.
    void DrawHook(const Ptr& behaviour);
    // Installs DrawHook as draw hook 0 and the board's update as hook 1, for owner.
    void InstallDrawHook(QXFramework::Behaviour& behaviour, const Ptr& owner);
    // Puts the board's hooks back (hook 0 none, hook 1 the board's update).
    static void RestoreBoardHooks(QXFramework::Behaviour& behaviour, const Ptr& owner);
    int GetEventResult() const { return eventResult; }

    int effectMode = kNoEffect;
    std::array<std::uint32_t, kOverlayColours> overlayColours{};
    std::vector<QXFramework::SelectItem> menuItems;
    int eventResult = 0;
    int summonsResult = 0;
    // The cursor DrawHook last painted the warp overlay for; -1 paints on the next pass.
    int lastShownCursor = -1;
    // The window slot whose cursor the warp highlight follows, and the scene whose overlay it paints.
    int menuSlot = 3;
    std::weak_ptr<QXFramework::Behaviour> warpScene;
    // The values the Dark Aura gauge of the event menu shows (hp of max_hp).
    Param auraGauge;

private:
    friend class Utility::Singleton<Devil>;
    Devil() = default;
    void DrawAura(QXFramework::Behaviour& behaviour);
    void DrawWarpHighlight(QXFramework::Behaviour& behaviour);
};

} // namespace GameWork
