// The board mode in the test process: the game runs on the null devices, a fixture record is the
// current game state, and a board scene stands in the place of the turn cycle.
#pragma once

#include "foundation/input/Gamepad.h"
#include "screen/Mode.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/mode/LeaveGame.h"
#include "support/BoardGame.h"
#include "support/BoardRecord.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace BoardTest {

// A mode that does nothing: where a test watches a mode switch arrive.
class ProbeMode : public Mode {
public:
    void Update() override {}
};

// Puts another factory in a mode request slot until the scope ends.
class FactoryScope {
public:
    FactoryScope(ModeManager::Factory& slot, ModeManager::Factory factory)
        : m_slot(slot), m_previous(std::exchange(slot, std::move(factory))) {}
    ~FactoryScope() { m_slot = std::move(m_previous); }
    FactoryScope(const FactoryScope&) = delete;
    FactoryScope& operator=(const FactoryScope&) = delete;

private:
    ModeManager::Factory& m_slot;
    ModeManager::Factory m_previous;
};

inline ModeManager::Factory ProbeFactory() {
    return [] { return std::unique_ptr<Utility::Task<>>(new ProbeMode); };
}

inline bool InMode(const std::type_info& type) {
    Utility::Task<>* mode = ModeManager::GetInstance().Current();
    return mode && typeid(*mode) == type;
}

} // namespace BoardTest

class BoardModeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
        record.reset();
    }

    // The record is the current game state for the rest of the test.
    void UseRecord(const TestSupport::BoardRecord& board) {
        record.reset();
        record.emplace(board);
    }
    Game::GameMain* Enter(const std::shared_ptr<TestSupport::BoardScene>& scene, int gameMode = 0) {
        return TestSupport::EnterBoard(scene, gameMode);
    }
    // Back to a mode that is not the board game.
    static void LeaveBoard() {
        if (!Game::GameMain::Current()) return;
        BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
        Game::LeaveGame(1);
        TestSupport::FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200,
                                              "the board mode to end");
    }
    // Holds the buttons on the pad slots (slot -> buttons) in every following frame, as the hand
    // does: hold, trigger and repeat words.
    static void Hold(std::map<int, std::uint32_t> slots) {
        GameHarness::beforeFrame = [slots] {
            for (const auto& [slot, buttons] : slots) {
                Gamepad::Words& words = GamepadInstance().Slot(slot);
                words.hold = words.trigger = words.repeat = buttons;
            }
        };
    }
    // Passes of Main in the next frame, counted by an idle scene's steps.
    static int PassesOfNextFrame(const TestSupport::BoardScene& scene) {
        const int before = scene.Passes();
        GameHarness::Frame();
        return scene.Passes() - before;
    }

    std::optional<TestSupport::BoardRecord::Scope> record;
};
