// The hooks of a battle. The two draw hooks, installed by BattleBehaviour::InitPresentation: the
// first runs at the start of each draw of the battle's Main, the second at its end. The end hook
// feeds the computer players' automatic presses to the virtual pad (the battle's message waits and
// choices read them) and then runs the battle's per-frame callbacks in the order they were added.
// The exec hook runs once per pass of Main::Exec, after the behaviours.
#pragma once

#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"

namespace Battle {

// Start of the draw: the texture scroll, palette and shadow steps.
void BeginDrawHook(QXFramework::Behaviour::Ptr behaviour);
// End of the draw: one step of the automatic input, then the per-frame callbacks.
void EndDrawHook(QXFramework::Behaviour::Ptr behaviour);
// After the behaviours of a pass: the camera step, then the timed works.
void BattleExecHook(QXFramework::Main& main);

} // namespace Battle
