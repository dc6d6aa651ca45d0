// The board game started on a device for one test, with what the effect tests share around it:
// a battle between players 0 and 1 held after its introduction with the effect player's update
// among its per-frame callbacks (HeldEffectGame), a board battle of player 0 against enemy record 0
// fought to its end (FightBoardBattle), and the way back out of the board mode (LeaveBoardMode).
#pragma once

#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/flow/BattleScene.h"
#include "game/mode/BattleState.h"

#include <memory>
#include <optional>

namespace TestSupport {

// Back to a mode that is not the board game.
inline void LeaveBoardMode() {
    if (!Game::GameMain::Current()) return;
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    Game::LeaveGame(1);
    FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200, "the board mode to end");
}

// Enters the board with a scene that starts the battle of player 0 against enemy record 0 and runs
// it until the board goes on (at most frames frames).
inline void FightBoardBattle(int frames) {
    auto scene = BoardScene::Steps({[](BoardScene& s) {
        const std::int32_t fighters[2] = {0, 4};
        Battle::PreloadBattleScene(2, fighters);
        Battle::BtStartBattle(s, 2, fighters);
    }});
    if (EnterBoard(scene, 0)) {
        FrameWatchdog().RunUntil([&] { return scene->Finished(); }, frames, "the battle");
        EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
    } else {
        ADD_FAILURE() << "the board did not start";
    }
}

class HeldEffectGame {
public:
    explicit HeldEffectGame(Device device = Device::Null) {
        started = StartGame(device);
        if (!started) return;
        record.emplace(BoardRecord().Human(4).Computer().Computer().Computer());
        behaviour = battle.Start([](const auto& scene) { return EnterBoard(scene, 0); });
        if (behaviour) behaviour->AddFrameCallback(&Battle::BtMagic::UpdateAll);
    }
    ~HeldEffectGame() {
        if (behaviour) Battle::BtMagic::Instance().ResetEffects(behaviour);
        behaviour.reset();
        GameHarness::beforeFrame = nullptr;
        if (!started) return;
        LeaveBoardMode();
        record.reset();
        StopGame();
    }
    HeldEffectGame(const HeldEffectGame&) = delete;
    HeldEffectGame& operator=(const HeldEffectGame&) = delete;

    bool started = false;
    std::optional<BoardRecord::Scope> record;
    HeldEffectBattle battle;
    std::shared_ptr<Battle::BattleBehaviour> behaviour;
};

} // namespace TestSupport
