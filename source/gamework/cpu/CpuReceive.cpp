/*
 * Answers a goods scene for a computer player by turning its pick into key presses: each entry
 * point first tests that the player is computer-driven, then has CpuReceivePicks work out the
 * presses and pushes them in order.
 */
#include "gamework/cpu/CpuReceive.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "gamework/rules/CpuReceivePicks.h"

#include <vector>

namespace GameWork {

namespace CpuReceiveLocal {

bool IsPlayer(int player) {
    // Both upper bounds count: with three players, index 3 fails although it is below 4.
    return player >= 0 && player < 4 && player < GetPlayerCount();
}

// The discard list also takes a player whose status 28 is 1 as a computer; the equipment choice
// only `com` and the automatic-input flag.
bool Computer(int player, bool status28) {
    // Tested before the range check, so while the flag is set even an index outside the players
    // counts as a computer.
    if (Game::AutoInputFlag != 0) return true;
    if (!IsPlayer(player)) return false;
    const PlayerParam& pp = GetPlayerParam(player);
    return pp.com != 0 || (status28 && pp.p.status[28] == 1);
}

void Queue(const std::vector<CpuReceivePicks::Press>& presses) {
    for (const CpuReceivePicks::Press& press : presses)
        Game::CpuKeyPush(press.button, press.frames);
}

} // namespace CpuReceiveLocal

void CpuReceive::CpDropItem(int player, int count) {
    if (CpuReceiveLocal::Computer(player, true)) CpuReceiveLocal::Queue(CpuReceivePicks::DropPresses(player, count, false));
}

void CpuReceive::CpDropMagic(int player, int count) {
    if (CpuReceiveLocal::Computer(player, false)) CpuReceiveLocal::Queue(CpuReceivePicks::DropPresses(player, count, true));
}

void CpuReceive::CpEquipChoice(int player, int category, int equipped, int received) {
    if (CpuReceiveLocal::Computer(player, false)) CpuReceiveLocal::Queue(CpuReceivePicks::EquipChoicePresses(player, category, equipped, received));
}

} // namespace GameWork
