/*
 * Owns the battle's single resource record, created on first use.
 */
#include "battle/load/BattleResources.h"

#include "battle/stage/BattleMap.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics_core/resource/TXD.h"

namespace Battle {

BattleResources& Resources() {
    static BattleResources resources;
    return resources;
}

// Assigning a fresh record drops the old shared pointers, while references to the record stay
// valid.
void ResetBattleResources() { Resources() = BattleResources(); }

} // namespace Battle
