/*
 * Switches away from the board game and picks the pad that plays the acting fighter. Both
 * functions set the target of the same gamepad: SelectActingPad points it at a pad slot, and
 * LeaveGame returns it to pad 0 without the computer flag before the mode change.
 */
#include "game/mode/LeaveGame.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "game/mode/GameFlags.h"
#include "graphics/scene/NetIcon.h"

namespace Game {

void LeaveGame(int target) {
    InputState = 0;
    AutoInputFlag = 0;
    QX2D::NetIcon::Current().CloseTurnIcon();
    GamepadInstance().SetTarget(0, false);
    ModeManager& modes = ModeManager::GetInstance();
    switch (target) {
    case 0:
        ChangeModeToLogo();
        modes.m_fadeInFrames = 0;
        modes.m_fadeColor = 0xFF000000;
        break;
    case 1:
        ChangeModeToTitle();
        break;
    case 2:
        if (ModeFactories::reset) modes.Request(ModeFactories::reset);
        break;
    default:
        break;
    }
}

Gamepad& SelectActingPad() {
    const int fighter = GameWork::World().currentPlayer;
    const GameWork::Param* param = nullptr;
    if (fighter >= 0 && fighter < 4 && fighter < GameWork::GetPlayerCount())
        param = &GameWork::GetPlayerParam(fighter).p;
    else if (fighter >= 4 && fighter - 4 < GameWork::WorldRecord::kEnemyCount)
        param = &GameWork::GetEnemy(fighter - 4).p;
    // Fighter 5 is enemy 1 and has no player of its own; with status 29 = 2 it takes player 2's
    // pad.
    int player = fighter < 4 ? fighter : -1;
    if (param && param->status[29] != -1) player = param->status[29];

    int pad = 5;
    bool computer = true;
    // A null param also stops a fighter number beyond the player count, such as 3 in a two-player
    // game, which keeps pad 5 and computer input.
    if (param && player >= 0 && player < 4 && player < GameWork::GetPlayerCount()) {
        const GameWork::PlayerParam& operating = GameWork::GetPlayerParam(player);
        pad = operating.pad_slot < 0 ? 5 : operating.pad_slot;
        computer = operating.com != 0 || operating.p.status[28] == 1;
    }
    Gamepad& gamepad = GamepadInstance();
    gamepad.SetTarget(pad, computer);
    return gamepad;
}

} // namespace Game
