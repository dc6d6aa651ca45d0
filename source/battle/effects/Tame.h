// The effect class of 21 ability rows; this rows are the six that raise a stat of the
// acting fighter (abilities 1, 3, 6, 10, 11 and 16). Stand-in declarations: the owner of this class
// adds its members and helpers.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace Battle {

class Tame : public EffectClass<Tame> {
public:
    static void InitStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Starts the closing coroutine of the stat rows (the status with its message).
    static void SC_Tame(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Run on a loader thread with the acting battle slot.
    static void LoadResource(int slot);
    static void LoadResourceCaltrops(int slot);
    static void LoadResourceSing(int slot);
};

} // namespace Battle
