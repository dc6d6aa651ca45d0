#include "gamework/magic/CoSpiteSpell.h"

#include "foundation/records/Param.h"
#include "framework/object/Position.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/rules/SpiteRules.h"

namespace GameWork {

namespace CoSpiteSpellLocal {

enum Opening : int { kStart = 0, kPosed, kDarkened, kScrolled, kBraced, kDone };

constexpr int kMainBand = 500;

} // namespace CoSpiteSpellLocal

CoSpiteSpell::CoSpiteSpell(int caster, int target, int magic) : CoDamageSpell(caster, magic) {
    m_target = target;
}

Param* CoSpiteSpell::TargetParam() const {
    if (m_caster < 0) return Game::GetFighterParams(m_target).second;
    return Game::GetParamPair(m_caster, m_target).first;
}

bool CoSpiteSpell::Opening(Game::GameBehaviour& game, std::string threadName, std::vector<std::string> names) {
    using namespace CoSpiteSpellLocal;
    for (;;) {
        switch (m_opening) {
        case kStart:
            LoadSet(std::move(threadName), std::move(names));
            m_opening = kPosed;
            if (Game::PlayerObject(game, m_caster, kSpellPose, 1)) return true;
            continue;
        case kPosed:
            m_opening = kDarkened;
            if (Darken(game)) return true;
            continue;
        case kDarkened:
            AfterDarken(game);
            ScrollTo(game, m_target);
            m_opening = kScrolled;
            return true;
        case kScrolled:
            m_opening = kBraced;
            if (Game::PlayerObject(game, m_target, kBracePose, 0)) return true;
            continue;
        case kBraced:
            if (SetLoading(game)) return true;
            m_opening = kDone;
            return false;
        default:
            return false;
        }
    }
}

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
    if (m_frames <= 0) return false;
    --m_frames;
    return true;
}

} // namespace GameWork
