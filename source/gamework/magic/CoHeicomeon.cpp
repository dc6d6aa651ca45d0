/*
 * Fetches the listed fighters to the caster's square in two rounds, run by one state machine. The
 * first round visits each fighter on its own map, makes the mirror and success checks and lifts it
 * off the board; the second goes home, writes the caster's square into the records of those caught
 * and lets them fall one by one. m_list links the rounds: an entry that escapes becomes -1 and is
 * passed over later. m_resume is stored before each step that may wait, and check results come
 * back through the shared Magic object.
 */
#include "gamework/magic/CoHeicomeon.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "gamework/magic/CoGoToSquare.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/MoveSpellRules.h"

#include <string>

namespace GameWork {

namespace CoHeicomeonLocal {

constexpr int kCmere = 23;
constexpr int kFieldMagic = 256;
constexpr int kFadeFrames = 32;
constexpr int kInTheAir = 255;
constexpr TextID kSummoned = 2454;

} // namespace CoHeicomeonLocal

CoHeicomeon::CoHeicomeon(int caster) : CoPieceSpell(caster, -1, CoHeicomeonLocal::kCmere), m_list(Targets()) {}

// Marks the entry instead of erasing it, so m_entry and the other indices stay valid: {2, 5, 3}
// with entry 1 dropped becomes {2, -1, 3}. The shared target list gets the same mark, so whoever
// reads it later sees only those still caught; the size test covers an m_list longer than that
// list.
void CoHeicomeon::DropEntry() {
    m_list[m_entry] = -1;
    if (m_entry < Game::TargetList.fighters.size()) Game::TargetList.fighters[m_entry] = -1;
}

bool CoHeicomeon::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoHeicomeonLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Without a caster record there is no square to bring anyone to, and the second round reads
    // through that pointer, so the spell ends here.
    if (!game || !Game::GetFighterParams(m_caster).second) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        // ---- Each listed fighter is taken off its own map ----
        case kBegin:
            m.InstallDrawHooks(*game);
            ClearLines();
            m_entry = 0;
            m_resume = kNext;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, 1)) return true;
            continue;
        case kNext:
            // A fighter that has no record cannot be fetched.
            while (m_entry < m_list.size() && !Game::GetFighterParams(m_list[m_entry]).second) {
                DropEntry();
                ++m_entry;
            }
            if (m_entry >= m_list.size()) {
                m_resume = kHomeFaded;
                if (game->FadeOut(kFadeFrames)) return true;
                continue;
            }
            m_target = m_list[m_entry];
            m_loaded = false;
            m_resume = kThere;
            game->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGoToSquare>(m_target, true));
            return true;
        case kThere:
            // Worked out anew for each target and stored before the mirror check and
            // CheckProbality run.
            Game::SuccessChance = Game::CalcSuccessChance(m_caster, m_target, -1);
            if (!Game::IsPlayerFighter(m_target)) {
                m_resume = kMirrored;
                // Fighters that are not players get no grudge and no mirror check, so the flag is
                // cleared by hand; otherwise kMirrored would read the result of an earlier target.
                m.reflected = 0;
                continue;
            }
            Goods::GetInstance().AddGrudge(kFieldMagic, kCmere, m_caster, m_target);
            m_resume = kMirrored;
            m.MagicMirror(m_caster, m_target, 1, self);
            return true;
        case kMirrored:
            if (m.reflected != 0) {
                DropEntry();
                ++m_entry;
                m_resume = kNext;
                continue;
            }
            LoadSet("Read F_EF_30", {"EFFECT30_00.spranm"});
            m_loaded = true;
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            m_resume = kBraced;
            if (Game::PlayerObject(*game, m_target, kBracePose, 0)) return true;
            continue;
        case kBraced:
            // Yields without changing m_resume, so this state is entered again until the set is
            // loaded; the success roll starts only then.
            if (SetLoading(*game)) return true;
            m.fxParam = S;
            m_resume = kLoaded;
            m.CheckProbality(m_caster, m_target, self);
            return true;
        case kLoaded:
            if (m.failed != 0) {
                // The dodging fighter leaves the list before the fade, so the second round does
                // not move it. It still goes through kDropped, where the set loaded for it is let
                // go.
                DropEntry();
                m_resume = kDropped;
                if (game->FadeOut(kFadeFrames)) return true;
                continue;
            }
            m_resume = kGathered;
            if (Game::PlayerObject(*game, m_target, 20, 7)) return true;
            continue;
        case kGathered:
            m.fxMode = 2;
            BuildColumn(8, 5);
            QXFramework::PlaySE(0);
            m_resume = kRise;
            continue;
        case kRise:
            // Yields while the column is still rising; the target is lifted only once it is
            // complete.
            if (RiseColumn()) return true;
            Lift(*game, m_target);
            QXFramework::PlaySE(23);
            m_resume = kFlyOff;
            continue;
        case kFlyOff:
            // Climbs 8 per call until above the view: at -128 one more step is made, and at -136
            // the fade-out starts.
            if (m.flyPiece[Magic::kFlyY] >= -129) {
                m.flyPiece[Magic::kFlyY] -= 8;
                return true;
            }
            m_resume = kGone;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        case kGone:
            m.drawMode = 0;
            // Takes the fighter off its map for the time between the rounds. Its entry is still in
            // the list, so kArrive replaces this value with the caster's map.
            Game::FighterParam(m_target).map = kInTheAir;
            m_resume = kDropped;
            continue;
        case kDropped:
            if (m_loaded) Drop(*game);
            // Clears the column's mode for both ways in, the lifted fighter and the one that
            // dodged, before the next visit.
            m.fxMode = 0;
            ++m_entry;
            m_resume = kNext;
            continue;

        // ---- Everyone is set down on the caster's square ----
        case kHomeFaded: {
            const Param& caster = Game::FighterParam(m_caster);
            // The view still shows the last target's map, so the caster's map and square are read
            // in before the sprites are rebuilt.
            game->ReadMap(caster.map);
            game->SetMapPosition(int(caster.cx), int(caster.cy));
            m_resume = kHome;
            if (Game::InitSprite(*game)) return true;
            continue;
        }
        case kHome:
            m_resume = kHomePosed;
            if (Game::PlayerObject(*game, m_caster, kNormalPose, 2)) return true;
            continue;
        case kHomePosed:
            m_entry = 0;
            m_resume = kArrive;
            continue;
        case kArrive: {
            // Passes over the entries struck out in the first round; with nobody left the loop
            // runs to the end and only the closing steps follow.
            while (m_entry < m_list.size() && m_list[m_entry] < 0)
                ++m_entry;
            if (m_entry >= m_list.size()) {
                Wait(1);
                m_resume = kPause;
                continue;
            }
            const int t = m_list[m_entry];
            const auto [casterPlayer, caster] = Game::GetFighterParams(m_caster);
            Param& carried = Game::FighterParam(t);
            // The record must hold the caster's square before PlayerObject is called for this
            // fighter below.
            carried.map = caster->map;
            carried.cx = caster->cx;
            carried.cy = caster->cy;
            if (PlayerParam* player = Game::GetFighterParams(t).first) {
                // A caster that is no player has no player record, so 0 is passed for it. A
                // negative answer leaves the target's value as it was.
                const int ct = CmereContinent(casterPlayer != nullptr, casterPlayer ? casterPlayer->ct : 0, *caster,
                                              World().turn.story);
                if (ct >= 0) player->ct = ct;
            }
            m_resume = kArrived;
            if (Game::PlayerObject(*game, t, 20, 8)) return true;
            continue;
        }
        case kArrived:
            ++m_entry;
            m_resume = kArrive;
            continue;
        case kPause:
            if (Waiting()) return true;
            // The pieces already stand on the caster's square, so they are hidden while the screen
            // is dark; otherwise the fade-in would show them before they fall.
            for (const int t : m_list)
                if (t >= 0)
                    if (const auto piece = Piece(*game, t)) piece->SetVisible(0);
            LoadSet("Read F_EF_30", {"EFFECT30_00.spranm"});
            m_loaded = true;
            game->FadeIn(kFadeFrames);
            m_resume = kHomeLoaded;
            return true;
        case kHomeLoaded:
            m_resume = kHomeDarkened;
            if (Darken(*game)) return true;
            continue;
        case kHomeDarkened:
            AfterDarken(*game);
            if (SetLoading(*game)) return true;
            m.fxParam = S;
            // Counts the fighters set down, for the closing message.
            m_count = 0;
            m_entry = 0;
            m_resume = kLanding;
            continue;
        case kLanding: {
            while (m_entry < m_list.size() && m_list[m_entry] < 0)
                ++m_entry;
            if (m_entry >= m_list.size()) {
                m_resume = kAllDown;
                continue;
            }
            m_target = m_list[m_entry];
            ++m_count;
            m.drawMode = 5;
            m.InitFlyPiece(m_target);
            const QXFramework::Position* piece = PieceAt(*game, m_target);
            // The piece's own height is the ground it falls to; without a piece, 0 stands in for
            // both coordinates.
            m_ground = piece ? piece->GetY() : 0;
            m.flyPiece[Magic::kFlyX] = piece ? piece->GetX() : 0;
            // Starts 152 above the ground and falls 4 per call, so the 38th call reaches it. With
            // the ground at 40 the fall begins at -112.
            m.flyPiece[Magic::kFlyY] = m_ground - 152;
            m.flyPiece[Magic::kFlyAngle] = 0xb4000;
            m_resume = kFall;
            continue;
        }
        case kFall:
            m.flyPiece[Magic::kFlyY] += 4;
            if (m.flyPiece[Magic::kFlyY] < m_ground) return true;
            // The flying picture is switched off at touchdown, before the landing effect and the
            // pose of the real piece.
            m.drawMode = 0;
            QXFramework::PlaySE(8);
            Put(*game, 350, S, 4, 0, 0, 0x1101);
            Shake(16);
            m_resume = kLanded;
            if (Game::PlayerObject(*game, m_target, 11, 10)) return true;
            continue;
        case kLanded:
            Wait(80);
            m_resume = kSettled;
            continue;
        case kSettled:
            // Holds here until the 80 set in kLanded has run out, so the next fighter falls only
            // after this one has stood up.
            if (Waiting()) return true;
            m_resume = kStood;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 0)) return true;
            continue;
        case kStood:
            ++m_entry;
            m_resume = kLanding;
            continue;
        case kAllDown:
            // One set serves all the landings, so it is dropped once, after the last fighter.
            Drop(*game);
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            m_resume = kEnd;
            if (Game::PlayerObject(*game, m_caster, kNormalPose, 0)) return true;
            continue;
        case kEnd: {
            m_resume = kTold;
            // Names the caster and the number who landed, not the length of the list: {2, -1, 3}
            // tells of 2.
            const Game::GameBehaviour::TextArgs args{QXFramework::String_Arg(Game::FighterParam(m_caster).name),
                                                     QXFramework::String_Arg(std::to_string(m_count))};
            if (game->MessageWait(kSummoned, 0, args)) return true;
            continue;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
