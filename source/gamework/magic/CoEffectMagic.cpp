/*
 * Carries one field spell from the choice of its target to the spending of the spell, as a state
 * machine resumed through m_resume. kBegin reads the spell's table row and opens a cursor or a
 * target list; some kinds then pass a mirror and a hit check before kAct starts the spell's
 * animation. kMethodDone applies what the spell changes, and every path leaves through Finish.
 * Cursor, checks and spell methods answer through shared state such as Game::CursorResult,
 * Game::BoardCursor and fields of the Magic instance, so an answer is read in the state right
 * after the call.
 */
#include "gamework/magic/CoEffectMagic.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/GoodsSpellRules.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicEffectTable.h"
#include "gamework/rules/MagicSquares.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/magic/SpellMakers.h"
#include "graphics/board/FieldPlayer.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork {

namespace CoEffectMagicLocal {

enum Kind : int {
    kMagma = 0,
    kIce = 1,
    kQuake = 2,
    kStatus = 3,
    kSquall = 4,
    kTransfer = 5,
    kVolt = 6,
    kBombs = 7,
    kPurseCutter = 8,
    kVacuum = 9,
    kAssaults = 10,
    kSwaps = 11,
    kCmere = 12,
    kSamaritan = 13,
    kTelekinesis = 14,
    kMystery = 15,
    kBeastTamer = 16,
    kSpite = 17,
};

constexpr int kFieldMagic = 256;
constexpr int kNoStatus = 32;
constexpr int kSleep = 1;
constexpr int kDrunk = 28;
constexpr TextID kNobodyToAttack = 2486;
constexpr TextID kNobodyToSummon = 2453;
constexpr TextID kNothingHeld = 2469;
constexpr TextID kGoodsLost = 2468;
constexpr TextID kRecovered = 2456;
constexpr std::array<TextID, 4> kSwappedTexts{2344, 2345, 2346, 2347};
constexpr int kTransferred = 3;
// The poses of a status spell without a spell method of its own.
constexpr int kGenericCastPose = 9;
constexpr int kGenericHurtPose = 22;

// The status codes that have a spell method of their own (CallSpell).
bool HasStatusSpell(int status) {
    // This list has to match the inner switch of CallSpell. A code found only here would set its
    // status with nothing shown, because CallSpell returns false for it; a code found only there
    // would play the generic poses and never reach its method.
    switch (status) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 11: case 12: case 13: case 19: case 22:
    case 24: case 28: case 29: case 30:
        return true;
    default:
        return false;
    }
}

Game::GameBehaviour::TextArgs Named(const std::string& name) {
    return {QXFramework::String_Arg(name)};
}

// Lets a player's board piece animate (on) or holds its animation (off); rocks have no piece.
void AnimatePiece(QXFramework::Behaviour& behaviour, int fighter, bool on) {
    // Only fighters 0 to 3 have a piece. A missing main object or an object of another type is
    // passed over as well, so callers can hand in a rock's number without a test.
    if (fighter < 0 || fighter >= 4) return;
    QXFramework::Main* main = behaviour.GetMain();
    if (!main) return;
    if (auto piece = std::dynamic_pointer_cast<QX2D::FieldPlayer>(main->GetObject(fighter)))
        if (piece->Player()) piece->SetAnimePause(!on);
}

} // namespace CoEffectMagicLocal

// Decides the last cursor argument for status spells in kBegin: status 2 is listed here and gives
// 0, while status 1 is not and gives 1. A code that is added to the spells but not here gets 1.
bool CoEffectMagic::StatusCursorListsAll(int status) {
    switch (status) {
    case 2: case 3: case 7: case 24: case 28: case 29: case 30:
        return true;
    default:
        return false;
    }
}

// Stores the result for the goods layer and ends the coroutine; the false it returns is what
// operator() hands back. A result of 0 means the spell was not spent, and a nonzero one comes
// after Consume has run: 1 for the ordinary end, 3 for kTransfer.
bool CoEffectMagic::Finish(int result) {
    UseSteps::MagicEffectResult = result;
    m_resume = kFinished;
    return false;
}

// Sets the next state first, so it holds on both ways out. True means a scroll was started and the
// caller must wait; false means the fighter has no record, and the caller continues into the next
// state at once.
bool CoEffectMagic::ScrollTo(Game::GameBehaviour& game, int fighter, int next) {
    m_resume = next;
    const Param* param = Game::GetFighterParams(fighter).second;
    if (!param) return false;
    game.ScrollBGToSquare(int(param->cx), int(param->cy));
    return true;
}

// Must run exactly once on each path with a nonzero result. Most kinds get there through
// kEndScrolled; the ones that finish elsewhere call it themselves.
void CoEffectMagic::Consume() const {
    Goods::GetInstance().FindGoods(m_caster, CoEffectMagicLocal::kFieldMagic, m_magic, 1);
}

void CoEffectMagic::Marks() const {
    Game::MenuSteps::updateBattleMarks(m_caster);
}

// The kinds whose chosen target goes through StartChecks, where the spell can be mirrored or fail.
// kMagma also takes its target from the list but is absent here, so it goes straight to kAct.
bool CoEffectMagic::NeedsTargetChecks() const {
    using namespace CoEffectMagicLocal;
    switch (m_kind) {
    case kStatus: case kSquall: case kTransfer: case kPurseCutter: case kVacuum: case kSamaritan:
    case kTelekinesis: case kSpite:
        return true;
    default:
        return false;
    }
}

// Kinds answered with false start from the view as it stands; for the others kAct first brings the
// view back to the caster, since the cursor may have moved it.
bool CoEffectMagic::ScrollsFirst() const {
    using namespace CoEffectMagicLocal;
    switch (m_kind) {
    case kQuake: case kBombs: case kPurseCutter: case kSwaps: case kCmere: case kMystery:
        return false;
    default:
        return true;
    }
}

bool CoEffectMagic::StartChecks(Game::GameBehaviour&, const QXFramework::Behaviour::Ptr& self) {
    Magic& magic = Magic::GetInstance();
    // Target numbers from kFirstRock up are rocks. Telekinesis on a rock gets a chance of 100 and
    // leaves no grudge, as there is no fighter to hold one; on a fighter it is treated like the
    // other checked kinds. The chance is stored before the mirror step, ahead of CheckProbality.
    const bool rockMoved = m_kind == CoEffectMagicLocal::kTelekinesis && m_target >= Magic::kFirstRock;
    Game::SuccessChance = rockMoved ? 100 : Game::CalcSuccessChance(m_caster, m_target, magic.castMagic);
    if (!rockMoved) Goods::GetInstance().AddGrudge(CoEffectMagicLocal::kFieldMagic, m_magic, m_caster, m_target);
    m_resume = kMirrored;
    magic.MagicMirror(m_caster, m_target, 0, self);
    return true;
}

// Starts the animation that belongs to the kind and returns true if there is one to wait for. On
// false the caller goes on to kMethodDone in the same call. kPurseCutter has no case, because
// kActScrolled handles it before this method is reached.
bool CoEffectMagic::CallSpell(const QXFramework::Behaviour::Ptr& self) {
    using namespace CoEffectMagicLocal;
    Magic& magic = Magic::GetInstance();
    const int c = m_caster, t = m_target;
    switch (m_kind) {
    case kMagma: magic.Magumagu(c, t, m_magic, self); return true;
    case kIce: magic.Coticoti(c, m_magic, self); return true;
    case kQuake: magic.Guragura(c, m_magic, self); return true;
    case kVolt: magic.Gorogoro(c, m_magic, self); return true;
    case kBombs: magic.Bommer(c, m_magic, self); return true;
    case kSquall: magic.boofoo(c, t, self); return true;
    case kTransfer: magic.syoba(c, t, self); return true;
    case kVacuum: magic.bakyumoon(c, t, self); return true;
    case kSwaps: magic.barabara(c, m_magic, self); return true;
    case kCmere: magic.Heicomeon(c, self); return true;
    case kSamaritan: magic.helpyu(c, t, self); return true;
    case kTelekinesis: magic.saikoki(c, t, self); return true;
    case kMystery: magic.bibi(self); return true;
    case kBeastTamer: magic.papemon(c, t, self); return true;
    case kAssaults:
        // m_param picks the variant: 0 works on the target, 1 on the square under the board
        // cursor, and other values need neither.
        if (m_param == 0) magic.deron(c, t, self);
        else if (m_param == 1) magic.Muraderon(c, Game::BoardCursor.column, Game::BoardCursor.row, 0, self);
        else magic.Minaderon(self);
        return true;
    case kSpite:
        if (m_param == 0) magic.uramisairu(c, t, self);
        else if (m_param == 1) magic.uramizuko(c, t, self);
        else if (m_param == 2) magic.Uramigorosi(*self, c, t, 0);
        else magic.urayami(c, t, self);
        return true;
    case kStatus:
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
        case 30: magic.countdown(c, t, self); return true;
        case 28: magic.Berobero(c, t, self); return true;
        case 29: magic.puppet(c, t, self); return true;
        default: return false;
        }
    default:
        return false;
    }
}

bool CoEffectMagic::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoEffectMagicLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    Magic& magic = Magic::GetInstance();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            m_caster = World().currentPlayer;
            UseSteps::MagicEffectResult = 0;
            // The range test protects the lookup in MagicEffectTable below. Spell 0 is refused
            // too, so usable numbers run from 1 to kMagicCount - 1.
            if (m_magic <= 0 || m_magic >= kMagicCount || !Game::GetFighterParams(m_caster).second) return Finish(0);
            // The Magic instance is shared between spells, so what an earlier one left in these
            // fields is replaced before anything is drawn or checked. StartChecks reads castMagic
            // for the success chance.
            magic.castMagic = m_magic;
            magic.drawMode = 0;
            magic.fxMode = 0;
            Game::DamageValue = 0;
            magic.InstallDrawHooks(*game);
            m_kind = MagicEffectTable[std::size_t(m_magic)].kind;
            m_param = MagicEffectTable[std::size_t(m_magic)].param;
            // The parameter's meaning depends on the kind: damage for kMagma, kIce and kVolt, a
            // status code for kStatus, a variant for kAssaults and kSpite. m_status is a copy
            // because kMethodDone may replace it.
            m_status = m_param;
            // The four arguments of CursorMove, with defaults that the kinds adjust; kVolt, for
            // example, ends up with 2, 1, 2, 0. The first one decides how kCursorDone reads the
            // answer: after 2 it is a row of TargetList, after 3 it is the target itself.
            int cursor[4] = {2, 0, 0, 0};
            switch (m_kind) {
            case kMagma: Game::DamageValue = m_param; cursor[3] = 1; break;
            case kIce: Game::DamageValue = m_param; cursor[1] = 1; cursor[3] = 1; break;
            case kVolt: Game::DamageValue = m_param; cursor[1] = 1; cursor[2] = 2; break;
            case kStatus: cursor[3] = StatusCursorListsAll(m_status) ? 0 : 1; break;
            case kSamaritan: cursor[3] = 1; break;
            case kTelekinesis: cursor[3] = 3; break;
            case kAssaults:
                if (m_param == 2) {
                    m_resume = kAct;
                    continue;
                }
                cursor[0] = 3;
                cursor[1] = m_param == 0 ? 2 : 1;
                break;
            case kBeastTamer: cursor[0] = 3; cursor[1] = 5; break;
            case kMystery:
                m_resume = kAct;
                continue;
            case kQuake: case kBombs: case kSwaps: case kCmere: {
                const unsigned kindWord = m_kind == kBombs ? 3u : m_kind == kSwaps ? 7u : 4u;
                const int type = m_kind == kBombs ? 2 : 0;
                // A nonzero answer is taken as an empty list: the player is told so and the spell
                // is kept. Otherwise sel_attack runs and its answer is read from selectResult in
                // kListDone.
                if (Game::CollectTargets(kindWord, type, Game::LoadedMapId) != 0) {
                    m_resume = kNobody;
                    if (game->MessageWait(m_kind == kCmere ? kNobodyToSummon : kNobodyToAttack, 0)) return true;
                    continue;
                }
                m_resume = kListDone;
                magic.sel_attack(m_kind == kCmere ? 2 : 1, self);
                return true;
            }
            default: break;
            }
            m_resume = kCursorDone;
            return game->CursorMove(cursor[0], cursor[1], cursor[2], cursor[3]);
        }
        case kNobody:
            return Finish(0);
        case kCursorDone: {
            // Backing out of the cursor costs nothing, because no path has spent the spell by now.
            if (Game::CursorResult == -1) return Finish(0);
            if (m_kind == kAssaults || m_kind == kBeastTamer) {
                m_target = Game::CursorResult;
                // The square is passed on for the monster that the goods layer sets up after the
                // spell; the other assault variants leave MagicTarget alone.
                if (m_kind == kAssaults && m_param == 0)
                    UseSteps::MagicTarget = {Game::BoardCursor.column, Game::BoardCursor.row};
                m_resume = kAct;
                continue;
            }
            const int row = std::clamp(int(Game::CursorResult), 0, int(Game::TargetList.fighters.size()) - 1);
            m_target = Game::TargetList.fighters[std::size_t(row)];
            if (const Param* target = Game::GetFighterParams(m_target).second) m_targetName = target->name;
            if (!NeedsTargetChecks()) {
                m_resume = kAct;
                continue;
            }
            return StartChecks(*game, self);
        }
        case kListDone:
            if (magic.selectResult != 0) return Finish(0);
            m_resume = kAct;
            continue;
        case kMirrored:
            // A mirrored spell leaves kAct out altogether, just as a failed one does in kProbed.
            // Both still go through kStoppedScrolled, so the spell is spent and the result is 1.
            if (magic.reflected != 0) {
                if (ScrollTo(*game, m_caster, kStoppedScrolled)) return true;
                continue;
            }
            m_resume = kProbed;
            magic.CheckProbality(m_caster, m_target, self);
            return true;
        case kProbed:
            if (magic.failed != 0) {
                if (ScrollTo(*game, m_caster, kStoppedScrolled)) return true;
                continue;
            }
            m_resume = kAct;
            continue;
        case kStoppedScrolled:
            Consume();
            Marks();
            return Finish(1);

        // ---- The spell ----
        case kAct:
            if (ScrollsFirst()) {
                if (ScrollTo(*game, m_caster, kActScrolled)) return true;
                continue;
            }
            m_resume = kActScrolled;
            continue;
        case kActScrolled:
            if (m_kind == kPurseCutter) {
                // The caster takes one item or spell of the target, drawn among its filled slots.
                PlayerParam* target = Game::GetFighterParams(m_target).first;
                if (!target || (target->n_item == 0 && target->n_magic == 0)) {
                    m_resume = kPurseTold;
                    if (game->MessageWait(kNothingHeld, 0, Named(m_targetName))) return true;
                    continue;
                }
                if (const auto cut = GoodsSpellRules::PickPurseCut(*target)) {
                    unsigned& held = cut->magic ? target->magic[cut->slot] : target->item[cut->slot];
                    // The name is looked up while the slot still holds its number, since the slot
                    // is emptied right after. The number is capped at the table's last entry to
                    // keep the lookup in range.
                    m_goodsName = GetText(cut->magic ? MagicTable[std::min<std::size_t>(held, kMagicCount - 1)].name
                                                     : ItemTable[std::min<std::size_t>(held, ItemTable.size() - 1)].name);
                    held = 0;
                }
                if (ScrollTo(*game, m_caster, kPurseScrolled)) return true;
                continue;
            }
            // Spent before the animation, unlike the other kinds: kMethodDone may swap the held
            // spells between players, and a search of the caster's goods after that could miss
            // this one. kShuffleTold therefore finishes without another Consume.
            if (m_kind == kSwaps) Consume();
            if (m_kind == kStatus && !HasStatusSpell(m_status)) {
                // A status code without a spell of its own: the caster's cast pose, the view on the
                // target and the target's hurt pose.
                m_resume = kGenericCast;
                if (Game::PlayerObject(*game, m_caster, kGenericCastPose, 1)) return true;
                continue;
            }
            m_resume = kMethodDone;
            if (CallSpell(self)) return true;
            continue;
        case kGenericCast:
            if (ScrollTo(*game, m_target, kGenericScrolled)) return true;
            continue;
        case kGenericScrolled:
            m_resume = kMethodDone;
            if (Game::PlayerObject(*game, m_target, kGenericHurtPose, 1)) return true;
            continue;
        case kPurseScrolled:
            m_resume = kPurseShown;
            magic.Messeyo(m_caster, m_target, self);
            return true;
        case kPurseShown:
            m_resume = kPurseTold;
            if (game->MessageWait(kGoodsLost, 0, {QXFramework::String_Arg(m_targetName), QXFramework::String_Arg(m_goodsName)}))
                return true;
            continue;
        case kPurseTold:
            // A goods name is present only if something was taken. In that case the emptied slot
            // has left a gap, which sorting closes; a target that held nothing skips this.
            if (!m_goodsName.empty() && Game::IsPlayerFighter(m_target)) {
                Goods::GetInstance().SortItems(m_target);
                Goods::GetInstance().SortMagic(m_target);
            }
            if (ScrollTo(*game, m_caster, kEndScrolled)) return true;
            continue;
        case kMethodDone:
            switch (m_kind) {
            case kQuake: case kBombs: case kMystery:
                if (m_kind == kMystery) Game::GetFighterParams(m_caster).first->flg |= Magic::kFlagActed;
                Consume();
                Marks();
                return Finish(1);
            case kCmere:
                Consume();
                return Finish(1);
            case kStatus:
                // When the spell reports sleep or drink as blocked, the code is exchanged for
                // kNoStatus, so a blocked spell still runs through the same PlSetStatus step and
                // is spent like one that took hold.
                if ((m_status == kSleep && magic.sleepBlocked) || (m_status == kDrunk && magic.drunkBlocked))
                    m_status = kNoStatus;
                m_resume = kStatusSet;
                if (game->PlSetStatus(m_target, m_status, 0)) return true;
                continue;
            case kTransfer:
                Consume();
                Marks();
                m_resume = kSpritesDone;
                if (game->StartCo(Game::MenuSteps::initSprite())) return true;
                continue;
            case kAssaults:
                Game::GetFighterParams(m_caster).first->flg |= Magic::kFlagActed;
                if (m_param == 1) {
                    m_resume = kBrightened;
                    if (game->FieldBrighten(3)) return true;
                    continue;
                }
                Consume();
                return Finish(1);
            case kSwaps: {
                PlayerParam& caster = *Game::GetFighterParams(m_caster).first;
                // Marks the caster as having acted and clears the targeted flag in one write,
                // leaving the other flags as they were.
                caster.flg = (caster.flg | Magic::kFlagActed) & ~Magic::kFlagTargeted;
                // Mode 0 swaps money, 1 items and spells, 2 equipment, and 3 all of these plus
                // villages. The mode is also the index into the four swap messages, which is why
                // it is held between 0 and 3.
                const int mode = std::clamp(magic.shuffleMode, 0, 3);
                using namespace MagicSpells;
                if (mode == 0 || mode == 3) swap(kSwapMoney);
                if (mode == 1 || mode == 3) {
                    swap(kSwapItems);
                    swap(kSwapMagic);
                }
                if (mode >= 2) swap(kSwapEquipment);
                if (mode == 3) swap(kSwapVillages);
                m_resume = kShuffleTold;
                if (game->MessageWait(kSwappedTexts[std::size_t(mode)], 0)) return true;
                continue;
            }
            case kSamaritan:
                m_resume = kSamaritanTold;
                if (game->MessageWait(kRecovered, 0, Named(m_targetName))) return true;
                continue;
            case kTelekinesis:
                // The destination cursor opens on the target's square and cannot be cancelled.
                Game::SavedCursorColumn = Game::BoardCursor.column;
                Game::SavedCursorRow = Game::BoardCursor.row;
                // The lifted player's piece animates while it hangs over the board.
                AnimatePiece(*game, m_target, true);
                m_resume = kDestination;
                return game->CursorMove(3, 4, 0, 0);
            case kBeastTamer:
                Game::GetFighterParams(m_caster).first->flg |= Magic::kFlagActed;
                if (ScrollTo(*game, m_caster, kEndScrolled)) return true;
                continue;
            // The kinds left over, such as kMagma and kSquall, have nothing more to apply here, so
            // they only return the view to the caster and are spent in kEndScrolled.
            default:
                if (ScrollTo(*game, m_caster, kEndScrolled)) return true;
                continue;
            }
        case kStatusSet:
            // Comes after PlSetStatus has finished, so the target's figures are worked out with
            // the new status in place.
            Game::CalcFighterParam(m_target);
            if (ScrollTo(*game, m_caster, kEndScrolled)) return true;
            continue;
        case kSamaritanTold:
            if (ScrollTo(*game, m_caster, kEndScrolled)) return true;
            continue;
        case kEndScrolled:
            Consume();
            Marks();
            return Finish(1);
        case kSpritesDone:
            return Finish(kTransferred);
        case kBrightened:
            Consume();
            return Finish(1);
        case kShuffleTold:
            return Finish(1);
        case kDestination: {
            CoEffectMagicLocal::AnimatePiece(*game, m_target, false);
            magic.drawMode = 0;
            // Taken by value, so the destination stays fixed while the calls below run.
            const Game::BoardSquare to = Game::BoardCursor;
            if (m_target >= Magic::kFirstRock) {
                ROCK& rock = World().rocks[m_target - Magic::kFirstRock];
                rock.cx = unsigned(to.column);
                rock.cy = unsigned(to.row);
                const Game::BoardCells cells = Game::LoadedBoardCells(game->GetMain());
                // A rock keeps the values of the four cells around it, so they have to be read
                // again at the new square. For column 5, row 7 these are (5, 6), (5, 8), (4, 7)
                // and (6, 7), in that order.
                rock.attr = {unsigned(cells.At(to.column, to.row - 1)), unsigned(cells.At(to.column, to.row + 1)),
                             unsigned(cells.At(to.column - 1, to.row)), unsigned(cells.At(to.column + 1, to.row))};
            } else if (PlayerParam* player = Game::GetFighterParams(m_target).first) {
                // The continent is updated only on maps numbered below 4, and a negative area
                // leaves the old value in place.
                if (Game::LoadedMapId < 4)
                    if (const int area = SquareContinent(to.column, to.row); area >= 0) player->ct = area;
                player->p.cx = unsigned(to.column);
                player->p.cy = unsigned(to.row);
                // Runs once the new square is in the player's record. The battle marks and sprites
                // are likewise refreshed after the move, for rocks and players alike.
                Game::Makers::updatePlayerRocks(Game::LoadedMapId);
            }
            Marks();
            m_resume = kMovedSprites;
            if (game->StartCo(Game::MenuSteps::initSprite())) return true;
            continue;
        }
        case kMovedSprites:
            if (ScrollTo(*game, m_caster, kEndScrolled)) return true;
            continue;
        default:
            return Finish(0);
        }
    }
}

} // namespace GameWork
