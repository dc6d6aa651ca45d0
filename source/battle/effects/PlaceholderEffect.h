// The effect class of the rows whose own classes arrive later: it loads nothing, writes the impact
// its row would write (3 for an attack magic, 4 for an ability or a defence magic) in its first
// update, ends there and releases itself.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace Battle {

class PlaceholderEffect : public EffectClass<PlaceholderEffect> {
public:
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateMagic(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateAbility(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // The same end for the ability rows whose own class closes with a coroutine: a Script of its
    // own, so that the ability table's closing-coroutine flag tells these rows from the others.
    static void ScriptAbility(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
};

} // namespace Battle
