/*
 * Starts loader threads for effect resources; a missing row or one without a load function gives
 * false.
 */
#include "battle/direction/DirectionLoaders.h"

#include "battle/effects/EffectTables.h"
#include "battle/magic/EffectLoader.h"

namespace Battle {

namespace DirectionLoadersLocal {

// Rows without files to read start no loader.
bool StartLoader(const EffectEntry* row, const char* name) {
    if (!row || !row->loadResource) return false;
    StartEffectLoaderThread(name, row->loadResource);
    return true;
}

} // namespace DirectionLoadersLocal

// Codes 3, 4 and 5 map to rows 0, 1 and 2 of the extra effect table.
bool StartEffectLoader(int effectCode) { return DirectionLoadersLocal::StartLoader(ExtraEffectRow(effectCode - 3), "Read Effect"); }

bool StartDefenceLoader(int defenceMagic) { return DirectionLoadersLocal::StartLoader(DefenceEffectRow(defenceMagic), "Read DfcMgc"); }

} // namespace Battle
