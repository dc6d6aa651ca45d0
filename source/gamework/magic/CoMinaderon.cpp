/*
 * Walks the village table once and has CoMuraderon take each village that qualifies, as a state
 * machine driven by repeated calls. m_resume is set before a step that may suspend: returning true
 * hands control back until the next call, while continue goes straight on. The caster's pose and
 * the darkening come first; then scroll, take-over and next index repeat until the table ends and
 * the field brightens.
 */
#include "gamework/magic/CoMinaderon.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/magic/CoMuraderon.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

namespace CoMinaderonLocal {

constexpr int kArmyAttack = 27;
constexpr unsigned kLastFreeOwner = 4;

} // namespace CoMinaderonLocal

CoMinaderon::CoMinaderon() : CoPieceSpell(World().currentPlayer, -1, CoMinaderonLocal::kArmyAttack) {}

bool CoMinaderon::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoMinaderonLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    const PlayerParam* caster = Game::GetFighterParams(m_caster).first;
    if (!game || !caster) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m.InstallDrawHooks(*game);
            m_resume = kPosed;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, 1)) return true;
            continue;
        case kPosed:
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            m_village = 0;
            m_resume = kNext;
            continue;
        case kNext: {
            const WorldRecord& world = World();
            // The bound is tested first, so villages[] is not read past its end. A village passes
            // when it lies on the caster's continent and its owner is 4 or less: owner 5 is
            // skipped, owner 0 is taken.
            while (m_village < WorldRecord::kVillageCount &&
                   (int(world.villages[m_village].continent) != caster->ct ||
                    world.villages[m_village].owner > kLastFreeOwner))
                ++m_village;
            if (m_village >= WorldRecord::kVillageCount) {
                m_resume = kEnd;
                if (game->FieldBrighten(3)) return true;
                continue;
            }
            const VILLAGE& v = world.villages[m_village];
            ScrollToSquare(*game, int(v.cx), int(v.cy));
            m_resume = kThere;
            return true;
        }
        case kThere: {
            const VILLAGE& v = World().villages[m_village];
            m_resume = kTaken;
            game->GetCoroutines().Start(
                Game::GameBehaviour::MakeCo<CoMuraderon>(m_caster, int(v.cx), int(v.cy), 2, m_village));
            return true;
        }
        case kTaken:
            // Stepping on here means each index is handled at most once, so the walk ends even if
            // a take-over left the owner as it was.
            ++m_village;
            m_resume = kNext;
            continue;
        case kEnd:
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
