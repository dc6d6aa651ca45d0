/*
 * Casts the mystery spell for the current player: it poses, darkens the field, loads the effects,
 * draws one outcome and hands over to the matching bibi_ method of Magic. operator() is a state
 * machine that goes on at m_resume after each return true. The outcome is drawn after loading has
 * finished, from what is possible at that moment, and kept in m_outcome. Afterwards the field is
 * brightened, the pose reset and the effect set dropped.
 */
#include "gamework/magic/CoBibi.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/MysteryRules.h"
#include "gamework/rules/TrapCandidates.h"

namespace GameWork {

namespace CoBibiLocal {

constexpr int kMystery = 35;
// The main board's maps; traps are set only there.
constexpr int kFirstOtherMap = 4;

} // namespace CoBibiLocal

// The caster is fixed when the object is built; a later change of the current player does not
// affect it.
CoBibi::CoBibi() : CoDamageSpell(World().currentPlayer, CoBibiLocal::kMystery) {}

bool CoBibi::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBibiLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // The caster must lie between 0 and the player count minus 1; otherwise the spell ends before
    // anything is loaded or shown.
    if (!game || m_caster < 0 || m_caster >= GetPlayerCount()) {
        m_resume = kFinished;
        return false;
    }
    Magic& magic = Magic::GetInstance();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            magic.fxParam = int(game->SpriteAnimeCount());
            LoadSet("Read F_EF_31",
                    {"EFFECT31_00.spranm", EffectSetLoad::Localized("EFFECT31_01.spranm"), "EFFECT31_02.spranm"});
            m_resume = kPosed;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, Game::CoPlayerObject::kPlayOnceWait)) return true;
            continue;
        case kPosed:
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            m_resume = kLoading;
            continue;
        case kLoading: {
            if (SetLoading(*game)) return true;
            // fxParam held the animation count from before the load; from here on it holds S, and
            // it must be set before one of the bibi_ methods starts.
            magic.fxParam = S;
            const int freeTraps = FreeTrapCount();
            MysteryRules::Possible possible;
            // Traps need a free trap, one of the maps 0 to 3 and at least one candidate square.
            // The candidates are looked up last, so the search is skipped when either of the
            // cheaper tests fails.
            possible.traps = freeTraps > 0 && Game::LoadedMapId < kFirstOtherMap && !TrapCandidates(Game::LoadedBoardCells(game->GetMain()), Game::AreaIndex).empty();
            possible.revenue = MysteryRules::OwnsVillage(m_caster);
            m_outcome = MysteryRules::DrawOutcome(possible);
            // Stored before the outcome starts, so that this coroutine goes on with the
            // brightening once it is resumed and does not draw a second outcome.
            m_resume = kOutcomeDone;
            switch (m_outcome) {
            case MysteryRules::kStatsUp: magic.bibi_00(self); return true;
            case MysteryRules::kTraps: magic.bibi_01(freeTraps, self); return true;
            case MysteryRules::kRevenue: magic.bibi_02(self); return true;
            case MysteryRules::kAilments: magic.bibi_03(self); return true;
            // The default takes the remaining outcome and would also take an unexpected value, so
            // a scene is started in every case.
            default: magic.bibi_04(self); return true;
            }
        }
        case kOutcomeDone:
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            Game::PlayerObject(*game, m_caster, kNormalPose, 0);
            Drop(*game);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
