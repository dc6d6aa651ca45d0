/*
 * Answers a script's questions about input, online synchronisation and the screen fade by passing
 * each call to the singleton that holds the state. The host adds no state of its own, so an answer
 * is as current as the pad, pad synchroniser or fade behind it.
 */
#include "shell/GameScriptHost.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/records/WorldRecord.h"
#include "screen/Fade.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

uint32_t GameScriptHost::GetRepeat() {
    return GamepadInstance().GetRepeat();
}

uint32_t GameScriptHost::GetHold() {
    return GamepadInstance().GetHold();
}

int GameScriptHost::FindKeySender(int player, uint32_t mask) {
    const int mode = GamepadInstance().GetInputMode();
    // Modes 2 and 3 decide this alone, and the board-input service is asked only in other modes.
    // The player passed in comes back unchanged just when no such mode and no shared state 3
    // applies.
    if (mode != 2 && mode != 3 && Utility::Service<GameWork::IBoardInput>::Get().SharedInputState() != 3)
        return player;
    return GameWork::FindPlayerByPadPress(3, mask);
}

bool GameScriptHost::IsSyncActive() {
    return net::SyncGamepadInstance().IsSyncActive();
}

bool GameScriptHost::SyncInput() {
    return net::SyncGamepadInstance().SyncInput();
}

bool GameScriptHost::OneshotStart(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return net::SyncGamepadInstance().OneshotStart(net::AsOnline(behaviour));
}

void GameScriptHost::OneshotReceive() {
    net::SyncGamepadInstance().OneshotReceive();
}

void GameScriptHost::OneshotSend(int player, uint32_t value) {
    net::SyncGamepadInstance().OneshotSend(player, static_cast<std::int32_t>(value));
}

bool GameScriptHost::OneshotStop(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return net::SyncGamepadInstance().OneshotStop(net::AsOnline(behaviour));
}

uint32_t GameScriptHost::GetFadeColor() {
    return Fade::GetInstance().Current();
}

uint32_t GameScriptHost::GetFadeTarget() {
    return Fade::GetInstance().Target();
}

void GameScriptHost::StartFade(int frames, uint32_t from, uint32_t to) {
    // The length is unsigned, so a negative count becomes 0 first; -1 would otherwise turn into
    // 4294967295 frames.
    Fade::GetInstance().Start(static_cast<std::uint32_t>(frames < 0 ? 0 : frames), from, to);
}
