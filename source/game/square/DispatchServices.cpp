/*
 * Small helpers that set the board up for the player whose fight runs: they act on the shared game
 * flags, the pad, the turn mark and the pieces, and keep no state of their own.
 */
#include "game/square/DispatchServices.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/GameFlags.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "graphics/scene/NetIcon.h"

#include <algorithm>

namespace Game {

namespace DispatchServicesLocal {

constexpr int kNoPadSlot = 5;

} // namespace DispatchServicesLocal

void HideBoardObjects(GameBehaviour& behaviour, int keep) {
    if (keep == 0)
        if (QXFramework::Main* main = behaviour.GetMain()) main->HideObjects();
    // Runs whatever keep is, and stops at four players even if the count is higher.
    const int players = std::min(GameWork::GetPlayerCount(), 4);
    for (int p = 0; p < players; ++p)
        Makers::setPlayerPieceState(behaviour, p);
}

void MarkTurnPlayer(int player) {
    QX2D::NetIcon::SetTurnMark(GameWork::ResolveCharacterIndex(player, false), true);
}

void PointPadAt(int player) {
    const GameWork::PlayerParam& param = GameWork::GetPlayerParam(player);
    // A negative slot means no pad, so slot 5 is passed instead; any non-zero com counts as
    // computer input.
    GamepadInstance().SetTarget(param.pad_slot < 0 ? DispatchServicesLocal::kNoPadSlot : param.pad_slot, param.com != 0);
}

void SetFightFlags(int player) {
    // The reset must come first, or it could wipe the bits set next; player 2 adds 1 << 2 = 4
    // beside the waiting bit.
    ResetGameFlags();
    GameFlags |= (1u << unsigned(player)) | Flag::kWaitingForInput;
}

bool RunBoardEvent(GameBehaviour& behaviour, int number) {
    return behaviour.RunEvent(number);
}

} // namespace Game
