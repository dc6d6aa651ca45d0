/*
 * Works out who answers for a fighter that must give goods up, points the pad at them, and saves
 * and restores the menu state a goods list overwrites. SetPadTarget goes through Controller first,
 * so the prompt reads the pad of whoever chooses. A scene saves the list state before changing it
 * and hands the same array back, since its slots go by position.
 */
#include "gamework/goods/GoodsReceiver.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "game/menu/MenuWork.h"

namespace GameWork {

namespace GoodsReceiverLocal {

bool IsPlayer(int player) {
    return player >= 0 && player < 4 && player < GetPlayerCount();
}

// Indices 0 to 3 are players, found only below the player count, and 4 upwards are enemies, so 5
// is enemy 1. Other indices give null, and Controller then answers with the receiver itself.
const Param* FighterOf(int fighter) {
    if (IsPlayer(fighter)) return &GetPlayerParam(fighter).p;
    if (fighter >= 4 && fighter - 4 < WorldRecord::kEnemyCount) return &GetEnemy(fighter - 4).p;
    return nullptr;
}

} // namespace GoodsReceiverLocal

int GoodsReceiver::Controller(int receiver) {
    const Param* p = GoodsReceiverLocal::FighterOf(receiver);
    return p && p->status[29] != -1 ? p->status[29] : receiver;
}

void GoodsReceiver::SetPadTarget(int receiver) {
    const int controller = Controller(receiver);
    // These values stand when the controller is not a player, such as an enemy.
    int pad = 5;
    bool computer = true;
    if (GoodsReceiverLocal::IsPlayer(controller)) {
        const PlayerParam& pp = GetPlayerParam(controller);
        pad = pp.pad_slot < 0 ? 5 : pp.pad_slot;
        computer = pp.com != 0 || pp.p.status[28] == 1;
    }
    GamepadInstance().SetTarget(pad, computer);
}

std::array<int, 6> GoodsReceiver::SaveListState() {
    const Game::MenuWork& work = Game::MenuWork::Get();
    return {work.helpMode, work.helpRow, work.inputState, work.column, work.window[1], work.helpPlayer};
}

void GoodsReceiver::RestoreListState(const std::array<int, 6>& saved) {
    Game::MenuWork& work = Game::MenuWork::Get();
    work.helpMode = saved[0];
    work.helpRow = -1;
    work.inputState = saved[2];
    work.column = saved[3];
    work.window[1] = saved[4];
    work.helpPlayer = saved[5];
}

} // namespace GameWork
