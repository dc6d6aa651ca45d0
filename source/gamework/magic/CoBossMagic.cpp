/*
 * Runs the villain's spell as a state machine: operator() loops over m_resume, a true return hands
 * control back while a step plays, and continue goes straight on when there is nothing to wait
 * for. Choose settles m_target or the target list, then come the warning and the announcement, and
 * from kCast the kinds part. Most start one Magic method and end in kSpellDone, while status
 * spells and Purse Cutter pass the mirror and then walk through states of their own. Answers
 * travel through shared state: Game::SuccessChance is set before the checks, Magic::reflected and
 * Magic::failed are read after them.
 */
#include "gamework/magic/CoBossMagic.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/BossMagicRules.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsSpellRules.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicEffectTable.h"
#include "gamework/rules/MagicTable.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork {

namespace CoBossMagicLocal {

// Values of the kind column in MagicEffectTable. A kind not listed here, such as 4 or 5, passes
// Choose by its default branch and then ends in kBegin with result 1, before any message.
enum Kind : int {
    kMagma = 0,
    kIce = 1,
    kQuake = 2,
    kStatus = 3,
    kVolt = 6,
    kBombs = 7,
    kPurseCutter = 8,
    kCmere = 12,
};

constexpr int kFadeFrames = 32;
// Handed to PlSetStatus in place of sleep or drunkenness when the spell reported that status as
// blocked.
constexpr int kNoStatus = 32;
constexpr int kSleep = 1;
constexpr int kDrunk = 28;
constexpr int kHitPose = 22;
constexpr TextID kTakeThis = 300;
constexpr int kTakeThisVoice = 1;
constexpr TextID kCast = 296;
constexpr TextID kFailed = 290;
constexpr TextID kErased = 295;
constexpr int kCmereCast = 2;

// Game::CollectTargets at the victim's square, among the players on the victim's map (nobody is
// the current player meanwhile, so the map is named).
bool CollectAround(int target, unsigned kind) {
    // The board cursor is moved to the victim and left there. CollectTargets answers 0 when it
    // found targets, so the comparison turns that into true.
    const Param& victim = GetPlayerParam(target).p;
    Game::BoardCursor = {int(victim.cx), int(victim.cy)};
    return Game::CollectTargets(kind, 0, victim.map) == 0;
}

} // namespace CoBossMagicLocal

// Writes m_savedPlayer back as the current player, so it may only be called once kBegin has stored
// that value.
bool CoBossMagic::Finish(int result) {
    World().currentPlayer = m_savedPlayer;
    Magic::GetInstance().bossMagicResult = result;
    m_resume = kFinished;
    return false;
}

// The next state is stored before the message starts, so the run goes on at the same place whether
// or not the message has to be waited for. m_name must still hold the spell's name here; later
// states reuse it for the victim's.
bool CoBossMagic::Announce(Game::GameBehaviour& game, int next) {
    m_resume = next;
    return game.MessageWait(CoBossMagicLocal::kCast, 0, {QXFramework::String_Arg(m_name)});
}

// Fills m_target for the kinds aimed at one victim and the target list for the kinds that hit an
// area; Ice and Volt need both, as their area lies around the victim.
bool CoBossMagic::Choose() {
    using namespace CoBossMagicLocal;
    switch (m_kind) {
    case kMagma:
    case kStatus:
        m_target = BossMagicRules::ChooseBossTarget(m_kind == kStatus ? 1 : 0, Game::LoadedMapId);
        return m_target >= 0;
    case kIce:
    case kVolt:
        m_target = BossMagicRules::ChooseBossTarget(0, Game::LoadedMapId);
        // The sign test has to come first: with -1 for nobody, CollectAround would look up a
        // player that does not exist.
        return m_target >= 0 && CollectAround(m_target, m_kind == kIce ? 0u : 2u);
    case kQuake:
    case kCmere:
        return Game::CollectTargets(4, 0, Game::LoadedMapId) == 0;
    case kBombs:
    case kPurseCutter:
        return Game::CollectTargets(3, 0, Game::LoadedMapId) == 0;
    default:
        return true;
    }
}

// Maps the status number from MagicEffectTable to the Magic method that shows it. The status
// itself is not set here but later, in kStatusSpellDone, so a new case needs only its
// presentation.
bool CoBossMagic::StartStatusSpell(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) {
    Magic& magic = Magic::GetInstance();
    const int c = kCaster, t = m_target;
    switch (m_status) {
    case 8: magic.Koburattyo(c, t, self); return true;
    case 24: magic.Fugutirin(c, t, self); return true;
    case 1: magic.Nemunemu(c, t, self); return true;
    case 2: magic.Burutti(c, t, self); return true;
    case 3: magic.Uriri(c, t, self); return true;
    case 6: magic.Tatarie(c, t, self); return true;
    case 7: magic.Tukaunan(c, t, self); return true;
    case 5: magic.Dorie(c, t, self); return true;
    case 11: case 12: case 13: case 19: case 22: magic.Down(c, t, m_status, self); return true;
    case 28: magic.Berobero(c, t, self); return true;
    default: {
        const Param& victim = GetPlayerParam(t).p;
        game.ScrollBGToSquare(int(victim.cx), int(victim.cy));
        return false;
    }
    }
}

bool CoBossMagic::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBossMagicLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Finish is not used here: on a first call m_savedPlayer is still -1 and would be written as
    // the current player. bossMagicResult keeps its old value on this way out.
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& magic = Magic::GetInstance();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            WorldRecord& world = World();
            m_savedPlayer = world.currentPlayer;
            // Rejects 0, negative and too large numbers before they index the two tables below. It
            // stands after the save above because Finish writes the saved player back.
            if (m_magic <= 0 || m_magic >= kMagicCount) return Finish(0);
            // Nobody is the caster while the villain picks.
            world.currentPlayer = -1;
            m_name = GetText(MagicTable[std::size_t(m_magic)].name);
            magic.fxMode = 0;
            magic.drawMode = 0;
            Game::DamageValue = 0;
            m_kind = MagicEffectTable[std::size_t(m_magic)].kind;
            m_status = MagicEffectTable[std::size_t(m_magic)].param;
            const bool chosen = Choose();
            // Put back right after the choice and before either exit, so the messages and the
            // spell run with the usual current player.
            world.currentPlayer = m_savedPlayer;
            if (!chosen) return Finish(0);
            switch (m_kind) {
            case kMagma: case kIce: case kQuake: case kStatus: case kVolt: case kBombs: case kPurseCutter: case kCmere:
                break;
            default:
                return Finish(1);
            }
            m_resume = kWarned;
            magic.MessageWarusa(kTakeThis, char(1), kTakeThisVoice, self);
            return true;
        }
        case kWarned:
            // The spells whose announcement comes before the draw hooks: Ice and Volt.
            if (m_kind == kIce || m_kind == kVolt) {
                if (Announce(*game, kCast)) return true;
                continue;
            }
            magic.InstallDrawHooks(*game);
            if (Announce(*game, kCast)) return true;
            continue;
        case kCast:
            // The default for kinds that are a single Magic call. The status spells and Purse
            // Cutter overwrite it below because they have more states to pass.
            m_resume = kSpellDone;
            switch (m_kind) {
            case kMagma: magic.Magumagu(kCaster, m_target, m_magic, self); return true;
            case kIce: magic.InstallDrawHooks(*game); magic.Coticoti(kCaster, m_magic, self); return true;
            case kQuake: magic.Guragura(kCaster, m_magic, self); return true;
            case kVolt: magic.InstallDrawHooks(*game); magic.Gorogoro(kCaster, m_magic, self); return true;
            case kBombs: magic.Bommer(kCaster, m_magic, self); return true;
            case kCmere:
                // The one place where m_result leaves its initial 1; kSpellDone then reports 2.
                m_result = kCmereCast;
                magic.Heicomeon(kCaster, self);
                return true;
            case kStatus:
                m_resume = kFaded;
                if (game->FadeOut(kFadeFrames)) return true;
                continue;
            case kPurseCutter: {
                const Game::TargetRecord& list = Game::TargetList;
                const std::uint32_t r = CRandom::Rand();
                // Takes a random entry of the target list: with 3 targets and a draw of 10, 10 % 3
                // = 1 picks the second. The clamp keeps the divisor at 1 or more, so there is no
                // division by zero, and keeps the index inside the array if count exceeds its
                // size.
                m_target = list.fighters[std::size_t(r % unsigned(std::clamp(list.count, 1, int(list.fighters.size()))))];
                Game::SuccessChance = 100;
                // From here m_name is the victim's name, which the message in kPurseShown needs;
                // the spell's name has already been announced.
                m_name = GetPlayerParam(m_target).p.name;
                m_resume = kPurseMirrored;
                magic.MagicMirror(kCaster, m_target, 0, self);
                return true;
            }
            default:
                return Finish(m_result);
            }
        case kSpellDone:
            return Finish(m_result);

        // ---- The status spells ----
        case kFaded: {
            // The victim may stand on another map, so the map, its position and the sprites are
            // replaced between the fade out and the fade in, where the change is not seen.
            const Param& victim = GetPlayerParam(m_target).p;
            Game::Makers::readMap(*game, victim.map);
            Game::Makers::setMapPosition(*game, int(victim.cx), int(victim.cy));
            m_resume = kMapShown;
            if (Game::InitSprite(*game)) return true;
            continue;
        }
        case kMapShown:
            game->FadeIn(kFadeFrames);
            m_resume = kFadedIn;
            return true;
        case kFadedIn:
            // Worked out before the mirror and the probability check, since CoChkProb reads the
            // chance from this global.
            Game::SuccessChance = Game::CalcSuccessChance(kCaster, m_target, m_magic);
            m_name = GetPlayerParam(m_target).p.name;
            m_resume = kMirrored;
            magic.MagicMirror(kCaster, m_target, 0, self);
            return true;
        case kMirrored:
            // A reflected spell stops before the dodge roll and before any status is set, and
            // still counts as cast because m_result is 1.
            if (magic.reflected != 0) return Finish(m_result);
            m_resume = kProbed;
            magic.CheckProbality(kCaster, m_target, self);
            return true;
        case kProbed:
            if (magic.failed != 0) return Finish(m_result);
            // Cleared before the spell starts, because kStatusSpellDone reads both flags
            // afterwards; a value left by an earlier cast would cancel this sleep or drunkenness.
            magic.sleepBlocked = 0;
            magic.drunkBlocked = 0;
            if (StartStatusSpell(*game, self)) {
                m_resume = kStatusSpellDone;
                return true;
            }
            // Reached when the status has no spell method: the board is scrolling to the victim,
            // and the hit pose in the next state stands in for the presentation.
            m_resume = kPoseScrolled;
            return true;
        case kPoseScrolled:
            m_resume = kStatusSpellDone;
            if (Game::PlayerObject(*game, m_target, kHitPose, Game::CoPlayerObject::kPlayOnceWait)) return true;
            continue;
        case kStatusSpellDone:
            // Each flag counts only for its own status. With status 1 and sleepBlocked set,
            // PlSetStatus gets 32; with status 2 the flags change nothing.
            if ((m_status == kSleep && magic.sleepBlocked) || (m_status == kDrunk && magic.drunkBlocked))
                m_status = kNoStatus;
            m_resume = kStatusSet;
            if (game->PlSetStatus(m_target, m_status, 0)) return true;
            continue;
        case kStatusSet:
            // The lowered or raised values count from now on, as after a player's status spell.
            Game::CalcFighterParam(m_target);
            return Finish(m_result);

        // ---- Purse Cutter ----
        case kPurseMirrored: {
            if (magic.reflected != 0) return Finish(m_result);
            PlayerParam& victim = GetPlayerParam(m_target);
            // With neither goods nor spells to take, the failure message is shown and kSpellDone
            // ends the run, so the goods are not touched or sorted.
            if (victim.n_item == 0 && victim.n_magic == 0) {
                m_resume = kSpellDone;
                if (game->MessageWait(kFailed, 0)) return true;
                continue;
            }
            // No success roll: the villain always takes something.
            if (const auto cut = GoodsSpellRules::PickPurseCut(victim)) {
                // A reference into the victim's own slot, so the name has to be read before the
                // slot is set to 0. The min keeps an id beyond the table on its last entry.
                unsigned& held = cut->magic ? victim.magic[cut->slot] : victim.item[cut->slot];
                m_goods = GetText(cut->magic ? MagicTable[std::min<std::size_t>(held, kMagicCount - 1)].name
                                             : ItemTable[std::min<std::size_t>(held, ItemTable.size() - 1)].name);
                held = 0;
            }
            m_resume = kPurseShown;
            magic.Messeyo(kCaster, m_target, self);
            return true;
        }
        case kPurseShown:
            m_resume = kPurseTold;
            if (game->MessageWait(kErased, 0, {QXFramework::String_Arg(m_name), QXFramework::String_Arg(m_goods)}))
                return true;
            continue;
        case kPurseTold:
            // Sorted only after the message. Both lists are done because the choice between item
            // and spell is not kept past kPurseMirrored.
            Goods::GetInstance().SortItems(m_target);
            Goods::GetInstance().SortMagic(m_target);
            return Finish(m_result);
        default:
            return Finish(m_result);
        }
    }
}

} // namespace GameWork
