/*
 * Answers the sound player's questions about voices from the options, the game flags and the game
 * records; nothing is stored here, so each call reads the state afresh.
 */
#include "game/mode/VoiceRules.h"

#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "screen/ModeManager.h"

namespace Game {

bool VoicesOff() {
    return GameWork::EstInstance().GetVoice() == GameWork::Est::Off;
}

bool VoiceFastForward() {
    return (GameFlags & (Flag::kLocalSkip | Flag::kRemoteSkip)) != 0;
}

bool ShouldWaitForVoice() {
    const ModeManager* modes = ModeManager::GetInstancePointer();
    // Fast-forward is tested before the reasons to wait, so it overrides both the world record's
    // work and a computer player.
    if (!modes || !modes->IsGameMain() || VoiceFastForward()) return false;
    if (GameWork::World().freeWork[17] != 0) return true;
    const int acting = ActingPlayerOf(GameWork::World().currentPlayer);
    // An acting number outside the current players waits just as a computer player does.
    if (acting < 0 || acting >= GameWork::GetPlayerCount()) return true;
    const GameWork::PlayerParam& param = GameWork::GetPlayerParam(acting);
    return param.com != 0 || param.p.status[28] == 1;
}

void InstallVoiceRules() {
    QXFramework::SoundPlayer::SetGameRules({&VoicesOff, &VoiceFastForward, &ShouldWaitForVoice});
}

} // namespace Game
