/*
 * Works through the current player's timed conditions in a fixed order, from outside control,
 * abduction and death to ailments, drink, sleep, surrender and sore feet, and leaves in
 * PlayerStatusResult whether the player acts, loses the turn or is held back. It is one coroutine:
 * a step stores its successor in m_resume, starts a message, pose or scene, and returns true if
 * that must be waited for; otherwise the loop goes straight on. Values needed after a wait live in
 * members, not locals. A step that ends the turn early leaves the later counters untouched until
 * another turn.
 */
#include "game/checks/CoPlayerCheckStatus.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "game/checks/BoardHooks.h"
#include "game/checks/StatusCheckSteps.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "game/sprites/BoardMarks.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/death/Death.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "graphics/scene/NetIcon.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Game {

namespace CoPlayerCheckStatusLocal {

// Status slots.
constexpr int kDead = 0;
// These are indexes into the fighter's status array. Most of the slots hold a count that this
// check runs down; the death curse packs two values into one slot.
constexpr int kAsleep = 1;
constexpr int kFootsoreSlot = 3;
constexpr int kSpinner = 10;
constexpr int kSpinBooster = 25;
constexpr int kBlockBone = 18;
constexpr int kVanish = 27;
constexpr int kWanted = 14;
constexpr int kAllLowered = 22;
constexpr int kMedicine = 21;
constexpr int kPoisoned = 8;
constexpr int kDiseased = 9;
constexpr int kSurrendered = 23;
constexpr int kParalysedSlot = 24;
constexpr int kIdolCount = 26;
constexpr int kDrunkSlot = 28;
constexpr int kController = 29;
constexpr int kDeathCurse = 30;
constexpr int kStrikeSlot = 31;

// Goods.
constexpr int kCursedIdol = 54;
constexpr int kHeavenHorn = 49;
constexpr int kIdolStart = 9;
constexpr int kWhaleTreasure = 30;
constexpr int kAirTreasure = 29;

// Flags of `flg`.
constexpr unsigned kPoisonMark = GameWork::PlayerParam::FLG_STORM_POISON;
constexpr unsigned kSurrenderEnded = 0x20000;

// Lines.
constexpr TextID kUnderControl = 2504;
constexpr TextID kStrikeOver = 2531;
constexpr TextID kTakenAway = 2554;
constexpr TextID kHitmanGone = 2467;
constexpr TextID kContractOver = 2530;
constexpr TextID kBackToLife = 2509;
constexpr TextID kStillDead = 2394;
constexpr TextID kLuckyRoll = 2328;
constexpr TextID kCurseDays = 2372;
constexpr TextID kCurseStrikes = 2358;
constexpr TextID kIdolShakes = 2465;
constexpr TextID kWhaleAcid = 2566;
constexpr TextID kThinAir = 2461;
constexpr TextID kBitterCold = 2464;
constexpr TextID kDiseaseLine = 2426;
constexpr TextID kPoisonDamage = 2496;
constexpr TextID kVeryDrunk = 2352;
constexpr TextID kWokeUp = 2528;
constexpr TextID kIsAsleep = 2527;
constexpr TextID kHasSurrendered = 2349;
constexpr TextID kBackInGame = 2350;
constexpr TextID kParalysisCured = 2493;
constexpr TextID kFootsoreHealed = 2565;

// Computer players' lines.
constexpr int kLineRecovered = 32;
constexpr int kLineSurrendered = 33;
constexpr int kLineBack = 34;

// Poses.
constexpr int kOrdinary = CoPlayerObject::kOrdinaryPose;
constexpr int kJoyPose = 15;
constexpr int kCursedPose = 23;

constexpr int kEventAlliance = 11;
constexpr int kUfoReturn = 1;
constexpr int kCastleMap = 6;
constexpr int kCastleGateKind = 58;
constexpr int kLuckyType = 4;
constexpr int kHealerType = 1;
constexpr int kCurseWaitFrames = 32;
constexpr int kCurseSprite = 350;

// The number is not tested here. Both uses compare it with GetPlayerCount first, because it comes
// out of a status slot and may name no player.
const GameWork::Param& ParamOf(int player) {
    return GameWork::GetPlayerParam(player).p;
}

} // namespace CoPlayerCheckStatusLocal

CoPlayerCheckStatus::CoPlayerCheckStatus(GameWork::Param* fighter, GameWork::PlayerParam* player)
    : m_param(fighter), m_player(player) {}

// Returns false, the coroutine's sign that it is over, so a step can publish its result and end in
// one return statement.
bool CoPlayerCheckStatus::Finish(int result) {
    PlayerStatusResult = result;
    m_resume = kFinished;
    return false;
}

bool CoPlayerCheckStatus::Say(GameBehaviour& game, TextID id, std::vector<QXFramework::String_Arg> args) {
    return game.MessageWait(id, 0, args);
}

bool CoPlayerCheckStatus::SayNamed(GameBehaviour& game, TextID id) {
    return Say(game, id, {QXFramework::String_Arg(m_param->name)});
}

// False means that nothing was started and the caller goes straight on. The recovery line is also
// held back while the player has a battle set.
bool CoPlayerCheckStatus::CpuLine(GameBehaviour& game, int kind) {
    if (AutoInputFlag == 0) return false;
    if (kind == CoPlayerCheckStatusLocal::kLineRecovered && m_player->battle != 0) return false;
    return game.StartCo(MenuSteps::cpuVoice(kind));
}

bool CoPlayerCheckStatus::Pose(GameBehaviour& game, int animation, int flags) {
    return PlayerObject(game, m_index, animation, flags);
}

// Replaces the queue instead of adding to it, so the marks of the previous entry must have been
// worked off before the next entry is looked at.
void CoPlayerCheckStatus::QueueGrudges(int slot) {
    m_grudges.clear();
    for (const GrudgeMark& mark : GrudgeMarksAfter(slot))
        m_grudges.push_back(mark);
}

bool CoPlayerCheckStatus::operator()(QXFramework::Behaviour::Ptr self) {
    auto* owner = dynamic_cast<GameBehaviour*>(self.get());
    // Without a game behaviour or one of the two records no counter is touched, and the player is
    // reported as free to act.
    if (!owner || !m_param || !m_player) return Finish(kActs);
    GameBehaviour& game = *owner;
    GameWork::Param& p = *m_param;
    GameWork::PlayerParam& pp = *m_player;
    auto& status = p.status;
    const QXFramework::String_Arg name(p.name);

    for (;;) {
        switch (m_resume) {
        case kBegin: {
            // The number is taken once and kept for the whole check. Goods, poses and damage go by
            // this number while the counters go through the two records given to the constructor,
            // so those records must belong to the current player.
            m_index = GameWork::World().currentPlayer;
            // The cursed idol's count starts when it is picked up and goes when it is dropped.
            const bool holdsIdol = GameWork::Goods::GetInstance().FindGoods(m_index, 0, CoPlayerCheckStatusLocal::kCursedIdol, 0) != 0;
            // The start value is written only over a zero, so carrying the idol further does not
            // restart the count. Dropping it clears the count, and a later pickup begins again at
            // 9.
            if (!holdsIdol)
                status[CoPlayerCheckStatusLocal::kIdolCount] = 0;
            else if (status[CoPlayerCheckStatusLocal::kIdolCount] == 0)
                status[CoPlayerCheckStatusLocal::kIdolCount] = CoPlayerCheckStatusLocal::kIdolStart;
            m_resume = kAlliance;
            // Under another player's control: that player operates this turn.
            const int controller = status[CoPlayerCheckStatusLocal::kController];
            if (p.puppet == 0 || controller == -1) continue;
            // The count drops before it is tested, so a puppet value of 3 gives two controlled
            // turns: 3 becomes 2, then 2 becomes 1. On the third it becomes 0 and the player acts
            // for itself. A controller of -1 leaves the count alone, while another number outside
            // the player range still uses up a turn of it.
            p.puppet -= 1;
            if (p.puppet <= 0) continue;
            if (controller < 0 || controller >= GameWork::GetPlayerCount()) continue;
            UpdateCpuInputFlag(m_index);
            SelectActingPad();
            // GameFlags has a bit for each player number. The player's own bit and turn mark are
            // cleared before the controller's are set, so they would end up set even if both
            // numbers were the same.
            GameFlags &= ~(1u << m_index);
            GameFlags |= 1u << controller;
            QX2D::NetIcon::SetTurnMark(m_index, false);
            QX2D::NetIcon::SetTurnMark(controller, true);
            if (Say(game, CoPlayerCheckStatusLocal::kUnderControl, {name, QXFramework::String_Arg(CoPlayerCheckStatusLocal::ParamOf(controller).name)}))
                return true;
            continue;
        }
        case kAlliance:
            // The step after this one is stored first and replaced only if the alliance ends now,
            // so a plain continue skips the event and its fade. The steps below follow the same
            // pattern.
            m_resume = kStrike;
            if (!CountDown(pp.union_d)) continue;
            m_resume = kAllianceFade;
            if (game.RunEvent(CoPlayerCheckStatusLocal::kEventAlliance)) return true;
            continue;
        case kAllianceFade:
            m_resume = kStrike;
            if (game.PlFadeIn(0)) return true;
            continue;
        case kStrike:
            m_resume = kUfo;
            // CountDown stands first in the condition so that the strike keeps running down even
            // on turns when w_event is 2 and the line is left out.
            if (CountDown(status[CoPlayerCheckStatusLocal::kStrikeSlot]) && GameWork::World().turn.w_event != 2 &&
                SayNamed(game, CoPlayerCheckStatusLocal::kStrikeOver))
                return true;
            continue;

        // ---- The abduction ----
        case kUfo:
            m_resume = kDevil;
            if (pp.ufo == 0) continue;
            // With ufo at 2, this turn leaves 1 and is lost through kLost, so no ailment further
            // down is counted. The next turn leaves 0, plays the return scene and carries on with
            // the remaining checks in the same turn.
            pp.ufo -= 1;
            if (pp.ufo > 0) {
                InputState = 0;
                m_resume = kLost;
                if (SayNamed(game, CoPlayerCheckStatusLocal::kTakenAway)) return true;
                continue;
            }
            m_resume = kUfoScene;
            if (game.ReadOverlay(0)) return true;
            continue;
        case kUfoScene:
            m_resume = kUfoBack;
            if (StatusSteps::ufo(game, CoPlayerCheckStatusLocal::kUfoReturn)) return true;
            continue;
        case kUfoBack:
            MenuSteps::updateBattleMarks(-1);
            m_resume = kDevil;
            if (InitSprite(game)) return true;
            continue;

        // ---- Roles and threats ----
        case kDevil:
            m_resume = kHitman;
            if (CountDown(pp.devil_cnt) && StatusSteps::devilReturn(game, m_index, 0)) return true;
            continue;
        case kHitman:
            m_resume = kContract;
            if (!CountDown(pp.mdr)) continue;
            // The counter has just run out. With a battle set it goes back to 1, so that the next
            // check can end it again and get another chance to show the line.
            if (pp.battle != 0) {
                // Told on a later turn, when no battle is due.
                pp.mdr = 1;
                continue;
            }
            if (Say(game, CoPlayerCheckStatusLocal::kHitmanGone, {})) return true;
            continue;
        case kContract:
            m_resume = kDeath;
            if (CountDown(pp.ss) && Say(game, CoPlayerCheckStatusLocal::kContractOver, {})) return true;
            continue;

        // ---- Death ----
        case kDeath:
            m_resume = kPerks;
            if (status[CoPlayerCheckStatusLocal::kDead] == 0) continue;
            // With 3 in the slot, this turn leaves 2, shows 2 as the remaining count and is lost.
            // With 1 it reaches 0 and the player is revived now; the revival steps then lead on to
            // kPerks, so the rest of the check still applies to this turn.
            status[CoPlayerCheckStatusLocal::kDead] -= 1;
            if (status[CoPlayerCheckStatusLocal::kDead] == 0) {
                p.hp = p.max_hp;
                pp.prize = 0;
                m_resume = kRevivalPose;
                if (Pose(game, CoPlayerCheckStatusLocal::kJoyPose, 0)) return true;
                continue;
            }
            // The horn is looked for only when the player would otherwise stay dead, after the
            // count has dropped. A player who comes back on this turn anyway never gets to this
            // test.
            if (GameWork::Goods::GetInstance().FindGoods(m_index, 0, CoPlayerCheckStatusLocal::kHeavenHorn, 1) != 0) {
                m_resume = kHornOverlay;
                continue;
            }
            InputState = 0;
            m_resume = kLost;
            if (Say(game, CoPlayerCheckStatusLocal::kStillDead, {name, QXFramework::String_Arg::FromNumber(status[CoPlayerCheckStatusLocal::kDead])}))
                return true;
            continue;
        case kRevivalPose:
            m_resume = kRevivalShown;
            if (SayNamed(game, CoPlayerCheckStatusLocal::kBackToLife)) return true;
            continue;
        case kRevivalShown:
            m_resume = kLastPlace;
            if (Pose(game, CoPlayerCheckStatusLocal::kOrdinary, 0)) return true;
            continue;
        case kLastPlace:
            m_resume = kRevivalLine;
            // Last place is the rank equal to the number of players: in a game of four only rank 4
            // gets the help scene, and other ranks go directly to the revival line.
            if (int(pp.rank) != GameWork::GetPlayerCount()) continue;
            m_resume = kLastPlaceHelp;
            if (game.ReadOverlay(0)) return true;
            continue;
        case kLastPlaceHelp:
            m_resume = kRevivalLine;
            if (StatusSteps::helpBiri(game, m_param, m_player)) return true;
            continue;
        case kRevivalLine:
            m_resume = kPerks;
            if (CpuLine(game, CoPlayerCheckStatusLocal::kLineBack)) return true;
            continue;
        case kHornOverlay:
            m_resume = kHornScene;
            if (game.ReadOverlay(0)) return true;
            continue;
        case kHornScene:
            m_resume = kRevivalLine;
            // Engel is given this behaviour and returns nothing that is tested, so the step always
            // yields and continues with the revival line when resumed. The joy pose, the
            // back-to-life message and the last-place help are passed over on this path.
            GameWork::Item::GetInstance().Engel(game.shared_from_this());
            return true;

        // ---- The character's perks ----
        case kPerks:
            m_resume = kCurse;
            // Level 5 gives 10 hit points here. It happens before the area, disease and poison
            // steps, so the healing is already in when they take their share.
            if (p.type == CoPlayerCheckStatusLocal::kHealerType) AddHp(m_index, 2 * int(p.lv));
            // For this type one check in six goes on to the conditions. Since the draw comes
            // first, the random sequence advances by one number whatever the player's status or
            // position.
            if (p.type != CoPlayerCheckStatusLocal::kLuckyType) continue;
            // The call of the roll is drawn before its conditions are looked at.
            if (CRandom::Rand() % 6 != 0) continue;
            if (status[CoPlayerCheckStatusLocal::kSpinner] != 0 || status[CoPlayerCheckStatusLocal::kSpinBooster] != 0 || status[CoPlayerCheckStatusLocal::kFootsoreSlot] != 0 ||
                LuckyRollFlag != 0)
                continue;
            // The map number is compared first, so the cell under the player is looked up only
            // while map 6 is the loaded one.
            if (LoadedMapId == CoPlayerCheckStatusLocal::kCastleMap &&
                LoadedBoardCells(game.GetMain()).At(int(p.cx), int(p.cy)) == CoPlayerCheckStatusLocal::kCastleGateKind)
                continue;
            LuckyRollFlag = 1;
            if (SayNamed(game, CoPlayerCheckStatusLocal::kLuckyRoll)) return true;
            continue;

        // ---- The death curse: days in the low four bits, the curser above ----
        case kCurse: {
            m_resume = kIdol;
            if (status[CoPlayerCheckStatusLocal::kDeathCurse] == 0) continue;
            // A curse by player 2 with three days left is 0x23. Taking 1 off gives 0x22: the low
            // four bits say two days and the shift by four still gives player 2. At 0x21 the
            // result is 0x20, the days are 0 and the curse strikes.
            status[CoPlayerCheckStatusLocal::kDeathCurse] -= 1;
            const int days = status[CoPlayerCheckStatusLocal::kDeathCurse] & 0xF;
            if (days > 0) {
                const int curser = status[CoPlayerCheckStatusLocal::kDeathCurse] >> 4;
                // A curser outside the player range gets an empty name in the line instead of a
                // record lookup.
                const bool named = curser >= 0 && curser < GameWork::GetPlayerCount();
                if (Say(game, CoPlayerCheckStatusLocal::kCurseDays,
                        {QXFramework::String_Arg::FromNumber(days),
                         QXFramework::String_Arg(named ? CoPlayerCheckStatusLocal::ParamOf(curser).name : "")}))
                    return true;
                continue;
            }
            m_resume = kCurseLine;
            if (GameWork::Death::GetInstance().AnmDeath(game, m_index, 1)) return true;
            continue;
        }
        case kCurseLine:
            // The board's draw hooks are put back directly after the death animation, before the
            // line, the flash and the pose that follow on the board.
            RestoreBoardDrawHooks(game);
            m_resume = kCurseFlash;
            if (Say(game, CoPlayerCheckStatusLocal::kCurseStrikes, {})) return true;
            continue;
        case kCurseFlash:
            m_resume = kCursePose;
            if (game.Flash(255, 255, 255, 3, 4, 8)) return true;
            continue;
        case kCursePose:
            // The sprite may not exist at this point, so it is hidden only if the lookup finds it.
            if (const auto sprite = game.GetObject(CoPlayerCheckStatusLocal::kCurseSprite)) sprite->SetVisible(0);
            m_frames = CoPlayerCheckStatusLocal::kCurseWaitFrames;
            m_resume = kCurseWait;
            if (Pose(game, CoPlayerCheckStatusLocal::kCursedPose, 0)) return true;
            continue;
        case kCurseWait:
            // m_resume still names this step, so it comes back here on each call. The counter
            // yields at 32 down to 1, which makes 32 waits, and the call that finds 0 goes on to
            // the damage.
            if (m_frames-- > 0) return true;
            // The battle value is set aside so that DamageFighter runs with battle at 0, and it is
            // put back before the death check starts.
            m_battle = pp.battle;
            pp.battle = 0;
            m_damageResult = DamageFighter(m_index, m_index, 9999, true);
            pp.battle = m_battle;
            DamageValue = -1;
            m_resume = kCurseDone;
            if (game.PlChkDeath(m_index, m_damageResult)) return true;
            continue;
        case kCurseDone:
            // The turn is lost whatever the death check decided, so a carried revival item can
            // save the player but not the turn. Disease differs: there the turn goes on if the
            // player is not dead.
            return Finish(kTurnLost);

        // ---- The cursed idol ----
        case kIdol: {
            m_resume = kAreas;
            if (status[CoPlayerCheckStatusLocal::kIdolCount] == 0) continue;
            // Counting from 9, the eighth check finds 2, gives the warning and leaves 1. The ninth
            // finds 1 and leaves 0, which the next step takes as the signal for the curse.
            const int before = status[CoPlayerCheckStatusLocal::kIdolCount];
            status[CoPlayerCheckStatusLocal::kIdolCount] -= 1;
            m_resume = kIdolCurse;
            if (before == 2 && Say(game, CoPlayerCheckStatusLocal::kIdolShakes, {})) return true;
            continue;
        }
        case kIdolCurse:
            m_resume = kAreas;
            // The count is tested again because this step also follows an ordinary day, and the
            // earlier local value is gone after a wait.
            if (status[CoPlayerCheckStatusLocal::kIdolCount] != 0) continue;
            GameWork::Item::GetInstance().Makonde(game.shared_from_this());
            return true;

        // ---- Hostile areas: one at most, by the player's map ----
        case kAreas: {
            // On maps 13 to 15 treasure 30 keeps the area's effect away, and on maps 24 and 25
            // treasure 29 does. Map 30 has no such exception.
            m_resume = kDisease;
            int flash[3] = {};
            // The text is a member because it is shown only after the flash. Zero stands for no
            // hostile area, so it must be reset before the maps are tested or an earlier area's
            // text would be used again.
            m_areaText = 0;
            if ((p.map == 13 || p.map == 14 || p.map == 15) &&
                GetTreasureCount(m_index, CoPlayerCheckStatusLocal::kWhaleTreasure) == 0) {
                m_areaText = CoPlayerCheckStatusLocal::kWhaleAcid;
                flash[0] = 200, flash[1] = -100, flash[2] = 255;
            } else if ((p.map == 24 || p.map == 25) && GetTreasureCount(m_index, CoPlayerCheckStatusLocal::kAirTreasure) == 0) {
                m_areaText = CoPlayerCheckStatusLocal::kThinAir;
                flash[0] = -100, flash[1] = -100, flash[2] = 255;
            } else if (p.map == 30) {
                m_areaText = CoPlayerCheckStatusLocal::kBitterCold;
                flash[0] = 255, flash[1] = -100, flash[2] = 200;
            }
            if (m_areaText == 0) continue;
            m_resume = kAreaShown;
            if (game.Flash(flash[0], flash[1], flash[2], 0, 8, 8)) return true;
            continue;
        }
        case kAreaShown:
            m_resume = kDisease;
            // The loss is the fighter's level but stops at 1 hit point: at level 7 with 5 left, 5
            // - 7 = -2 becomes 1. An area therefore cannot kill, and no death check follows.
            p.hp = std::max(1, p.hp - int(p.lv));
            if (Say(game, m_areaText, {name, QXFramework::String_Arg::FromNumber(p.lv)})) return true;
            continue;

        // ---- Disease, then poison: they never run out here ----
        case kDisease:
            m_resume = kPoison;
            if (status[CoPlayerCheckStatusLocal::kDiseased] == 0) continue;
            m_resume = kDiseaseShown;
            if (game.Flash(255, -100, -100, 0, 8, 8)) return true;
            continue;
        case kDiseaseShown:
            // Level 4 gives 12. The global carries the amount across the message to the damage
            // step, which reads it back and then sets it to -1.
            DamageValue = 3 * int(p.lv);
            m_resume = kDiseaseDamage;
            if (Say(game, CoPlayerCheckStatusLocal::kDiseaseLine, {name, QXFramework::String_Arg::FromNumber(DamageValue)}))
                return true;
            continue;
        case kDiseaseDamage:
            pp.battle = 0;
            m_damageResult = DamageFighter(m_index, m_index, DamageValue, true);
            DamageValue = -1;
            MenuSteps::updateBattleMarks(-1);
            m_resume = kDiseaseDone;
            if (game.PlChkDeath(m_index, m_damageResult)) return true;
            continue;
        case kDiseaseDone:
            // Disease goes through DamageFighter and can kill, unlike the areas and poison. A
            // player who survived or was revived goes on to the poison step.
            if (status[CoPlayerCheckStatusLocal::kDead] != 0) return Finish(kTurnLost);
            m_resume = kPoison;
            continue;
        case kPoison:
            m_resume = kMarked;
            // The table cursor is reset here, on both the poisoned and the unpoisoned path,
            // because kMarked starts reading at m_entry.
            m_entry = 0;
            if (status[CoPlayerCheckStatusLocal::kPoisoned] == 0) {
                pp.flg &= ~CoPlayerCheckStatusLocal::kPoisonMark;
                continue;
            }
            m_resume = kPoisonShown;
            if (game.Flash(-100, 255, -100, 0, 8, 8)) return true;
            continue;
        case kPoisonShown:
            m_resume = kMarked;
            // As with the areas, poison takes the level and leaves at least 1 hit point, so the
            // turn goes on.
            p.hp = std::max(1, p.hp - int(p.lv));
            if (Say(game, CoPlayerCheckStatusLocal::kPoisonDamage, {name, QXFramework::String_Arg::FromNumber(p.lv)})) return true;
            continue;

        // ---- Ailments whose end refreshes the marks, each with its grudge tests ----
        case kMarked: {
            if (m_entry >= MarkedEndings.size()) {
                m_entry = 0;
                m_resume = kPlain;
                continue;
            }
            const EndingStatus& ending = MarkedEndings[m_entry];
            // The grudge tests are queued before the countdown and run for each entry, whether the
            // ailment ended now, is still running or was not there at all. kMarkedGrudges then
            // comes back to kMarked for the next entry.
            QueueGrudges(ending.slot);
            m_afterGrudges = kMarked;
            m_resume = kMarkedGrudges;
            if (!CountDown(status[ending.slot])) {
                ++m_entry;
                continue;
            }
            m_resume = kMarkedMark;
            if (game.EntryStatusObject(m_index)) return true;
            continue;
        }
        case kMarkedMark:
            m_resume = kMarkedLine;
            if (SayNamed(game, MarkedEndings[m_entry].text)) return true;
            continue;
        case kMarkedLine:
            // The cursor moves only now, because the line before it still reads its text from the
            // same entry.
            ++m_entry;
            m_resume = kMarkedGrudges;
            if (CpuLine(game, CoPlayerCheckStatusLocal::kLineRecovered)) return true;
            continue;
        case kMarkedGrudges: {
            // The marks queued run one after the other; then on to m_afterGrudges.
            while (!m_grudges.empty()) {
                const GrudgeMark mark = m_grudges.front();
                // A grudge is cast only if its bit is set in flg and its status slot is at 0.
                // Marks that fail this are dropped, and the first that passes stays at the front
                // for kGrudgeCast.
                if ((pp.flg & mark.bit) && status[mark.slot] == 0) break;
                m_grudges.erase(m_grudges.begin());
            }
            if (m_grudges.empty()) {
                m_resume = m_afterGrudges;
                continue;
            }
            m_resume = kGrudgeCast;
            if (game.ReadOverlay(0)) return true;
            continue;
        }
        case kGrudgeCast: {
            const GrudgeMark mark = m_grudges.front();
            // The mark is removed before the cast starts, so the return to kMarkedGrudges looks at
            // the next one and does not cast the same grudge again.
            m_grudges.erase(m_grudges.begin());
            m_resume = kMarkedGrudges;
            if (StatusSteps::grudgeLink(game, -1, m_index, mark.kind)) return true;
            continue;
        }

        // ---- Effects that end with a line only ----
        case kPlain: {
            if (m_entry >= PlainEndings.size()) {
                // The fighter's values are worked out once after the whole table, not after each
                // ending, and before the drunk step can finish the check.
                CalcFighterParam(m_index);
                m_resume = kDrunk;
                continue;
            }
            const EndingStatus& ending = PlainEndings[m_entry];
            if (!CountDown(status[ending.slot])) {
                ++m_entry;
                continue;
            }
            m_resume = kPlainLine;
            // The piece's state or pose is changed before the line is shown. The other
            // consequences of an ending wait until kPlainAfter, when the line is over.
            if (ending.slot == CoPlayerCheckStatusLocal::kBlockBone) Makers::setPlayerPieceState(game, m_index);
            if (ending.slot == CoPlayerCheckStatusLocal::kVanish && Pose(game, CoPlayerCheckStatusLocal::kOrdinary, 0)) return true;
            continue;
        }
        case kPlainLine: {
            const EndingStatus& ending = PlainEndings[m_entry];
            m_resume = kPlainAfter;
            if (ending.named ? SayNamed(game, ending.text) : Say(game, ending.text, {})) return true;
            continue;
        }
        case kPlainAfter: {
            // The slot is copied before the cursor moves on. Cursor and successor are both set
            // before the effects, because the last of them may return to wait for a voice line.
            const int slot = PlainEndings[m_entry].slot;
            ++m_entry;
            m_resume = kPlain;
            // The rock entry belonging to a player lies four places after the player's number, so
            // player 2 has entry 6. It is reset to an empty record.
            if (slot == CoPlayerCheckStatusLocal::kBlockBone) GameWork::World().rocks[m_index + 4] = GameWork::ROCK();
            if (slot == CoPlayerCheckStatusLocal::kWanted) pp.prize = 0;
            if (slot == CoPlayerCheckStatusLocal::kMedicine) p.hp = 1;
            if (slot == CoPlayerCheckStatusLocal::kAllLowered && CpuLine(game, CoPlayerCheckStatusLocal::kLineRecovered)) return true;
            continue;
        }

        // ---- Drunk: the player staggers on by itself ----
        case kDrunk:
            m_resume = kSleep;
            if (status[CoPlayerCheckStatusLocal::kDrunkSlot] == 0) continue;
            // When the drink runs out the player falls asleep and loses this turn. The kSleep step
            // is not reached, so the new sleep is first counted on a later turn.
            if (CountDown(status[CoPlayerCheckStatusLocal::kDrunkSlot])) {
                m_resume = kLost;
                if (game.PlSetStatus(m_index, CoPlayerCheckStatusLocal::kAsleep, 0)) return true;
                continue;
            }
            m_resume = kDrunkLine;
            if (SayNamed(game, CoPlayerCheckStatusLocal::kVeryDrunk)) return true;
            continue;
        case kDrunkLine:
            AutoInputFlag = 1;
            // The second argument is true for a computer player and also on a human player's last
            // drunk turn, when the count stands at 1.
            GamepadInstance().SetTarget(pp.pad_slot, pp.com != 0 || status[CoPlayerCheckStatusLocal::kDrunkSlot] == 1);
            // Paralysis and sore feet are only reported here, not counted down, since a drunk
            // player's check ends before their steps. Paralysis wins if both are set.
            if (status[CoPlayerCheckStatusLocal::kParalysedSlot] != 0) return Finish(kParalysed);
            return Finish(status[CoPlayerCheckStatusLocal::kFootsoreSlot] != 0 ? kFootsore : kActs);

        // ---- Sleep ----
        case kSleep:
            m_resume = kSurrender;
            if (status[CoPlayerCheckStatusLocal::kAsleep] == 0) continue;
            if (!CountDown(status[CoPlayerCheckStatusLocal::kAsleep])) {
                InputState = 0;
                // A sleeper with a battle set is reported as able to act, so the turn is not taken
                // away; without one the turn is lost. Either way the steps after sleep are left
                // out.
                m_resume = pp.battle != 0 ? kDone : kLost;
                if (SayNamed(game, CoPlayerCheckStatusLocal::kIsAsleep)) return true;
                continue;
            }
            m_resume = kSleepWake;
            if (Pose(game, CoPlayerCheckStatusLocal::kJoyPose, 1)) return true;
            continue;
        case kSleepWake:
            m_resume = kSleepLine;
            if (Pose(game, CoPlayerCheckStatusLocal::kOrdinary, 0)) return true;
            continue;
        case kSleepLine:
            m_resume = kSurrender;
            if (SayNamed(game, CoPlayerCheckStatusLocal::kWokeUp)) return true;
            continue;

        // ---- Surrender ----
        case kSurrender:
            m_resume = kParalysis;
            if (status[CoPlayerCheckStatusLocal::kSurrendered] == 0) continue;
            if (!CountDown(status[CoPlayerCheckStatusLocal::kSurrendered])) {
                m_resume = kSurrenderVoice;
                if (SayNamed(game, CoPlayerCheckStatusLocal::kHasSurrendered)) return true;
                continue;
            }
            pp.flg |= CoPlayerCheckStatusLocal::kSurrenderEnded;
            // Back from a surrender that an escape ended, the piece only takes its place.
            m_escaped = pp.escape != 0;
            pp.escape = 0;
            m_resume = kSurrenderBack;
            if (Pose(game, CoPlayerCheckStatusLocal::kOrdinary, 0)) return true;
            continue;
        case kSurrenderVoice:
            InputState = 0;
            m_resume = kLost;
            if (AutoInputFlag != 0 && game.StartCo(MenuSteps::cpuVoice(CoPlayerCheckStatusLocal::kLineSurrendered))) return true;
            continue;
        case kSurrenderBack:
            ShowFlagMarks(game);
            m_resume = kSurrenderMark;
            if (game.EntryStatusObject(m_index)) return true;
            continue;
        case kSurrenderMark:
            // After an escape the joy pose, the message and the voice line are skipped and the
            // check goes straight to paralysis.
            m_resume = m_escaped ? kParalysis : kSurrenderPose;
            if (!m_escaped && Pose(game, CoPlayerCheckStatusLocal::kJoyPose, 1)) return true;
            continue;
        case kSurrenderPose:
            m_resume = kSurrenderPose2;
            if (Pose(game, CoPlayerCheckStatusLocal::kOrdinary, 0)) return true;
            continue;
        case kSurrenderPose2:
            m_resume = kSurrenderLine;
            if (SayNamed(game, CoPlayerCheckStatusLocal::kBackInGame)) return true;
            continue;
        case kSurrenderLine:
            m_resume = kParalysis;
            if (AutoInputFlag != 0 && game.StartCo(MenuSteps::cpuVoice(CoPlayerCheckStatusLocal::kLineBack))) return true;
            continue;

        // ---- Paralysis and footsore hold the piece back while they run ----
        case kParalysis:
            m_resume = kFootsoreCheck;
            if (status[CoPlayerCheckStatusLocal::kParalysedSlot] == 0) continue;
            // While paralysis runs the check ends here, so sore feet do not heal during it. Once
            // it ends, the footsore count is looked at in the same turn.
            if (!CountDown(status[CoPlayerCheckStatusLocal::kParalysedSlot])) return Finish(kParalysed);
            m_resume = kParalysisLine;
            if (Pose(game, CoPlayerCheckStatusLocal::kOrdinary, 0)) return true;
            continue;
        case kParalysisLine:
            m_resume = kParalysisVoice;
            if (SayNamed(game, CoPlayerCheckStatusLocal::kParalysisCured)) return true;
            continue;
        case kParalysisVoice:
            m_resume = kFootsoreCheck;
            if (CpuLine(game, CoPlayerCheckStatusLocal::kLineRecovered)) return true;
            continue;
        case kFootsoreCheck:
            m_resume = kLastGrudge;
            if (status[CoPlayerCheckStatusLocal::kFootsoreSlot] == 0) continue;
            // Sore feet that are still running end the check before the last grudge test, which is
            // reached only when the footsore slot has nothing left to count.
            if (!CountDown(status[CoPlayerCheckStatusLocal::kFootsoreSlot])) return Finish(kFootsore);
            m_resume = kFootsoreMark;
            if (Pose(game, CoPlayerCheckStatusLocal::kOrdinary, 0)) return true;
            continue;
        case kFootsoreMark:
            m_resume = kFootsoreLine;
            if (game.EntryStatusObject(m_index)) return true;
            continue;
        case kFootsoreLine:
            m_resume = kFootsoreVoice;
            if (SayNamed(game, CoPlayerCheckStatusLocal::kFootsoreHealed)) return true;
            continue;
        case kFootsoreVoice:
            m_resume = kLastGrudge;
            if (CpuLine(game, CoPlayerCheckStatusLocal::kLineRecovered)) return true;
            continue;
        case kLastGrudge:
            // The footsore grudge uses the same steps as the table's grudges. Setting
            // m_afterGrudges to kDone makes them end the check instead of going back to the table.
            m_grudges = {kFootsoreGrudge};
            m_afterGrudges = kDone;
            m_resume = kMarkedGrudges;
            continue;

        case kLost:
            // Losing the turn is a step of its own so that the message or pose started before it
            // can finish before the result is published.
            return Finish(kTurnLost);
        case kDone:
        default:
            return Finish(kActs);
        }
    }
}

} // namespace Game
