/*
 * Stages the opening of the winner's scene in one call, then runs the wait for a button as a small
 * resumable state machine. Open comes first; WaitForPress is then called step after step, with
 * m_press remembering where the last call left off. m_press only moves forward, so one object
 * serves one wait.
 */
#include "battle/aftermath/CoScenarioMainBase.h"

#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/input/Gamepad.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"

#include <cstdint>

namespace Battle {
namespace CoScenarioMainBaseLocal {

// The camera orbits a point 400 above the winner's model.
constexpr float kCameraOffset[4] = {0.0f, -400.0f, 0.0f, 1.0f};
constexpr int kCameraDirection = 9;
constexpr int kCameraElevation = 360;
constexpr float kCameraDistance = 650.0f;
constexpr int kCameraFrames = 120;
constexpr int kCelebrationMusic = 26;
// The computer's decide press comes this many frames after input is first taken.
constexpr int kCpuPressFrames = 120;
constexpr int kDecide = 0x10;
constexpr std::uint32_t kAnyButton = 0xF0;
// The value the winner's machine answers the exchange with.
constexpr std::uint32_t kPressedValue = 240;

} // namespace CoScenarioMainBaseLocal

void CoScenarioMainBase::Open(const QXFramework::Behaviour::Ptr& behaviour) const {
    // The swing is shortened by the frame divisor: 120 frames at divisor 1, 60 at divisor 2.
    MoveCamera(SlotModelPosition(m_winner), CoScenarioMainBaseLocal::kCameraOffset, CoScenarioMainBaseLocal::kCameraDirection, CoScenarioMainBaseLocal::kCameraElevation,
               CoScenarioMainBaseLocal::kCameraDistance, CoScenarioMainBaseLocal::kCameraFrames / FrameDivisor());
    DarkenScreen(behaviour);
    QXFramework::PlayBGM(CoScenarioMainBaseLocal::kCelebrationMusic, 0);
}

bool CoScenarioMainBase::WaitForPress(const QXFramework::Behaviour::Ptr& self) {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    switch (m_press) {
    case Press::Exchange:
        // Stored before the call, so a step that yields here resumes at the queue and does not
        // start the exchange twice.
        m_press = Press::Queue;
        if (host.OneshotStart(self)) return true;
        [[fallthrough]];
    case Press::Queue:
        // Queued only while the acting input is the computer's.
        Game::CpuKeyPush(CoScenarioMainBaseLocal::kDecide, CoScenarioMainBaseLocal::kCpuPressFrames / FrameDivisor());
        m_press = Press::Wait;
        [[fallthrough]];
    case Press::Wait: {
        host.OneshotReceive();
        // The queued decide press 0x10 lies inside 0xF0, so it passes the same test as a human's
        // button.
        if ((GamepadInstance().GetTrigger() & CoScenarioMainBaseLocal::kAnyButton) == 0) return true;
        // A winner outside the slots gives -1: nothing is sent, yet the exchange is still stopped.
        const int fighter = m_winner >= 0 && m_winner < kBattleSlots ? GetSlot(m_winner)->fighter : -1;
        if (fighter >= 0) host.OneshotSend(fighter, CoScenarioMainBaseLocal::kPressedValue);
        m_press = Press::Stopped;
        if (host.OneshotStop(self)) return true;
        return false;
    }
    // Reached when stopping had to yield; further calls keep returning false.
    case Press::Stopped:
        return false;
    }
    return false;
}

} // namespace Battle
