// The areas' own entrance scenes of the boss entrance.
// Stand-ins until the area-scene part lands: each ends at once and leaves only what the entrance
// reads afterwards: DarkIn the music of area 7, HellIn the boss slot of area 10.
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/rules/FinalBoss.h"
#include "game/story/CoBossIn.h"

namespace Game {

bool CoBossIn::JsonIn(GameBehaviour&) {
    return false;
}

bool CoBossIn::PyramidIn(GameBehaviour&) {
    return false;
}

bool CoBossIn::WhaleIn(GameBehaviour&) {
    return false;
}

bool CoBossIn::BubbleIn(GameBehaviour&) {
    return false;
}

bool CoBossIn::BubbleUp(GameBehaviour&, int) {
    return false;
}

bool CoBossIn::SkyCastleIn(GameBehaviour&) {
    return false;
}

bool CoBossIn::DarkIn(GameBehaviour&) {
    BossInBgmNo = 12;
    return false;
}

bool CoBossIn::HellIn(GameBehaviour&) {
    GameWork::EnemyParam& slot = GameWork::World().enemies[kBossRecord].m_param;
    slot.p.name = GetText(2613);
    slot.p.type = 174;
    slot.rank = 4;
    slot.p.cx = 10;
    slot.p.cy = 5;
    slot.p.map = 33;
    return false;
}

} // namespace Game
