/*
 * Gives derived spells the target's record, a ring of sprites and a frame wait. The ring's state
 * is m_angles, which PlaceRing reads and lowers at each call until RemoveRing takes the sprites
 * away.
 */
#include "gamework/magic/CoSpiteSpell.h"

#include "foundation/records/Param.h"
#include "framework/object/Position.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/rules/SpiteRules.h"

namespace GameWork {

namespace CoSpiteSpellLocal {

constexpr int kMainBand = 500;

} // namespace CoSpiteSpellLocal

CoSpiteSpell::CoSpiteSpell(int caster, int target, int magic) : CoDamageSpell(caster, magic) {
    m_target = target;
}

Param* CoSpiteSpell::TargetParam() const {
    if (m_caster < 0) return Game::GetFighterParams(m_target).second;
    return Game::GetParamPair(m_caster, m_target).first;
}

// All angles begin at 180, and a missing sprite's angle holds. With `lower` 4 and only the first
// sprite present, it moves on to 176 while the rest stay at 180.
void CoSpiteSpell::PlaceRing(const Game::GameBehaviour& game, int lower, bool stopAtMissing) {
    for (int j = 0; j < kRingSprites; ++j) {
        QXFramework::Position* sprite = At(game, kFirstSprite + j);
        if (!sprite) {
            if (stopAtMissing) return;
            continue;
        }
        int& angle = m_angles[std::size_t(j)];
        const SpiteRules::Point p = SpiteRules::RingPoint(angle);
        sprite->SetPosition(p.x, p.y);
        angle -= lower;
    }
}

void CoSpiteSpell::RemoveRing(Game::GameBehaviour& game) {
    for (int j = 0; j < kRingSprites; ++j) {
        Hide(game, kFirstSprite + j);
        game.RemoveObjectEntry(CoSpiteSpellLocal::kMainBand + kFirstSprite + j);
    }
}

bool CoSpiteSpell::Waiting() {
    // Tested before counting: 2 frames give true, true, false.
    if (m_frames <= 0) return false;
    --m_frames;
    return true;
}

} // namespace GameWork
