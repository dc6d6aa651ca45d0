// Small helpers shared by the defeat and surrender menus.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Battle {

// The player number of the fighter in a battle slot (-1 for an empty slot).
int SlotPlayer(int slot);
// The player whose pad decides for the fighter of a slot: the one its status entry 29 names, else
// the fighter itself.
int SlotOperatingPlayer(int slot);
// The control kind of a slot (ControllerKind; 0 for an empty slot).
int SlotControllerKind(int slot);
// Adds amount to the money, kept within -999999999 ... 999999999.
void AddMoneyClamped(GameWork::Param& param, long long amount);
// Frames a computer's backing-out press waits: 60 in fast mode, else 60 over the speed setting.
int CpuPressFrames60();
// A menu's help line: the message window (slot 0) is cleared and shows the text whole at once. The
// window itself types it, so that a cursor callback never pushes anything above the menu's key wait.
void ShowMenuHelp(QXFramework::Behaviour& behaviour, TextID text,
                  const std::vector<QXFramework::String_Arg>& args = {});

} // namespace Battle
