/*
 * A resumable state machine that runs the boss's part of a turn in a fixed order: the darkness
 * countdown, the pick of a village guard in area 6, the villain's action, the boss entrance and
 * the end of area 6. A step that does not apply sets m_resume to the next section and loops on
 * without waiting. The sections share the turn record and the boss's enemy slot, which in area 6
 * temporarily holds a copy of the picked guard. m_workA and m_workB are reused with a different
 * meaning in each section, so each section sets them before use.
 */
#include "game/checks/CoCheckBoss.h"

#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "random/CRandom.h"
#include "framework/script/SoundPlayer.h"
#include "game/checks/CoRoadToNext.h"
#include "game/map/VillageMonsters.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/CoBossIn.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"
#include "gamework/magic/Magic.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

namespace Game {

namespace CoCheckBossLocal {

// Values of m_resume, grouped by section. kDone has no case of its own, so it reaches the default
// branch, which ends the coroutine.
enum Step : int {
    kBegin = 0,
    kSynced,
    kDarkSprites,
    kDarkFadeIn,
    kDarkZoom,
    kDarkStep,
    kDarkMessage,
    kDarkFadeOut,
    kDarkDone,
    kActionRun,
    kActionDone,
    kActionSprites,
    kActionMessage,
    kActionFadeOut,
    kPlacement,
    kEntranceEvent,
    kEntranceOverlay,
    kEntranceDone,
    kFirstAppearance,
    kRoadOverlay,
    kRoadDone,
    kAreaSixEnd,
    kAreaSixOverlay,
    kAreaSixEntrance,
    kDone,
};

constexpr int kSkippedMap = 6;
constexpr int kFadeFrames = 32;
// The darkness scene: the board's start square, the two zooming layers and the two sliding ones.
constexpr int kStartX = 66;
constexpr int kStartY = 60;
constexpr int kDarkLayers[2] = {42, 43};
constexpr int kDarkLeft = 44;
constexpr int kDarkRight = 45;
// Zoom is counted in whole numbers with 4096 as 1.0, so a step of 128 adds 0.03125; after 32 steps
// the count is 8192, a zoom of 2.0.
constexpr int kZoomOne = 4096;
constexpr int kZoomStep = 128;
constexpr TextID kDarknessCleared = 2393;
// The villain's action.
constexpr TextID kMinionsCalled = 2362;
constexpr TextID kVillageInCare = 2363;
constexpr int kBossFace = 9;
// The area whose boss roams and copies a village guard, the owner mark of its villages, and where
// the boss then waits.
constexpr int kRoamingArea = 6;
constexpr unsigned kRoamingOwner = 6;
constexpr int kRoamingRank = 6;
constexpr int kRoamingMap = 20;
constexpr unsigned kRoamingX = 19;
constexpr unsigned kRoamingY = 11;
constexpr int kLastArea = 10;
constexpr int kOnBoard = 0;
constexpr int kBossEvent = 8;
constexpr int kFirstEntranceEvent = 7;
constexpr int kEarnestEntranceEvent = 9;

// Returns a reference to the live record, so an assignment through it replaces the boss itself.
GameWork::EnemyParam& BossSlot() {
    return GameWork::World().enemies[kBossRecord].m_param;
}

// Null for an object that is absent or cannot be moved; callers test the result, so a missing
// layer does not stop the scene.
QXFramework::Position* Place(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(self.GetObject(id).get());
}

// Counts by the owner mark, not by the guards' HP. Zero both bars the villain's action in area 6
// and opens that area's ending.
int RoamingVillages() {
    int count = 0;
    for (const GameWork::VILLAGE& village : GameWork::World().villages)
        if (village.owner == kRoamingOwner) ++count;
    return count;
}

// The n-th village (in index order) held by the roaming boss.
int NthRoamingVillage(int n) {
    // n drops only at villages with the owner mark, because the left side of the condition is
    // tested first. If villages 2, 5 and 7 qualify and n is 1, village 2 brings n to 0 and village
    // 5 is returned. With too few villages the result is -1, so callers keep n below
    // RoamingVillages().
    for (int k = 0; k < GameWork::WorldRecord::kVillageCount; ++k)
        if (GameWork::World().villages[k].owner == kRoamingOwner && n-- == 0) return k;
    return -1;
}

// Compares the map as well as the square, as equal coordinates on another map are a different
// place.
bool PlayerOnBossSquare() {
    const GameWork::Param& boss = BossSlot().p;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::Param& p = GameWork::GetPlayerParam(i).p;
        if (p.map == boss.map && p.cx == boss.cx && p.cy == boss.cy) return true;
    }
    return false;
}

} // namespace CoCheckBossLocal

// The result is compared with turn.bs_cnt for equality, so the entrance is due at exactly that
// count and not beyond it.
int CoCheckBoss::RequiredAppearances(int battleConvention) {
    switch (battleConvention) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 4;
    }
}

// The villain acts when a random draw is divisible by this number: a chance of 1 in 5 by default,
// 1 in 6 for a count of 1 and 1 in 10 for a count of 2. It must never be 0, since the draw is
// taken modulo it.
int CoCheckBoss::WarusaModulus(int warusaCount) {
    switch (warusaCount) {
    case 1:
        return 6;
    case 2:
        return 10;
    default:
        return 5;
    }
}

// Starts the road scene as a coroutine of its own on the behaviour. Nothing is returned to tell
// whether it waits, so the caller returns true unconditionally after it.
void CoCheckBoss::RoadToNext(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    behaviour->GetCoroutines().Start(GameBehaviour::MakeCo<CoRoadToNext>());
}

bool CoCheckBoss::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    GameWork::TURN& turn = GameWork::World().turn;
    GameWork::EnemyParam& boss = CoCheckBossLocal::BossSlot();
    for (;;) {
        switch (m_resume) {
        case CoCheckBossLocal::kBegin:
            // Tested before the synchronisation, so on this map the coroutine ends without waiting
            // for other players.
            if (LoadedMapId == CoCheckBossLocal::kSkippedMap) {
                m_resume = kFinished;
                return false;
            }
            m_resume = CoCheckBossLocal::kSynced;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;

        // ---- The darkness ----
        case CoCheckBossLocal::kSynced:
            // The section's exit is set first; the early continues below then skip the clearing
            // scene without further work.
            m_resume = CoCheckBossLocal::kDarkDone;
            if (turn.dark == 0 || turn.dark == kEndlessDarkness) continue;
            // A value of 3 becomes 2 and the turn goes on; a value of 1 becomes 0 and starts the
            // clearing scene. The endless value is excluded above and never counts down.
            turn.dark -= 1;
            if (turn.dark != 0) continue;
            // Put back to 1 so the record still says dark while the scene plays; kDarkFadeOut
            // writes the final 0.
            turn.dark = 1;
            Makers::readMap(*game, 0);
            Makers::setMapPosition(*game, CoCheckBossLocal::kStartX, CoCheckBossLocal::kStartY);
            m_resume = CoCheckBossLocal::kDarkSprites;
            if (InitSprite(*game)) return true;
            continue;
        case CoCheckBossLocal::kDarkSprites:
            game->FadeIn(CoCheckBossLocal::kFadeFrames);
            // From here m_workA is the zoom in 4096ths and m_workB the number of passes done.
            m_workA = CoCheckBossLocal::kZoomOne;
            m_workB = 0;
            m_resume = CoCheckBossLocal::kDarkZoom;
            return true;
        case CoCheckBossLocal::kDarkZoom:
            // The zoom shown is counted, not read back: with a layer missing a read-back zoom
            // would never reach 5.0.
            for (int id : CoCheckBossLocal::kDarkLayers)
                if (auto* layer = dynamic_cast<QXFramework::Object2DBase*>(game->GetObject(id).get())) {
                    const float zoom = float(m_workA) / float(CoCheckBossLocal::kZoomOne);
                    layer->SetScale(zoom, zoom);
                }
            // The side layers slide here on odd passes and in kDarkStep on every pass, so they
            // move 1 unit, then 2, then 1 again: 3 units for every two passes.
            if (m_workB & 1) {
                if (auto* left = CoCheckBossLocal::Place(*game, CoCheckBossLocal::kDarkLeft)) left->Move(-1, 0);
                if (auto* right = CoCheckBossLocal::Place(*game, CoCheckBossLocal::kDarkRight)) right->Move(1, 0);
            }
            m_resume = CoCheckBossLocal::kDarkStep;
            return true;
        case CoCheckBossLocal::kDarkStep:
            if (auto* left = CoCheckBossLocal::Place(*game, CoCheckBossLocal::kDarkLeft)) left->Move(-1, 0);
            if (auto* right = CoCheckBossLocal::Place(*game, CoCheckBossLocal::kDarkRight)) right->Move(1, 0);
            // Raised after the zoom was shown, so the first pass shows exactly 1.0.
            m_workA += CoCheckBossLocal::kZoomStep;
            m_workB += 1;
            m_resume = m_workB >= kClearingPasses ? CoCheckBossLocal::kDarkMessage : CoCheckBossLocal::kDarkZoom;
            continue;
        case CoCheckBossLocal::kDarkMessage:
            // The four layers go before the message, so it appears over the cleared board.
            for (int id : {CoCheckBossLocal::kDarkLayers[0], CoCheckBossLocal::kDarkLayers[1], CoCheckBossLocal::kDarkLeft, CoCheckBossLocal::kDarkRight})
                game->RemoveObject(id);
            m_resume = CoCheckBossLocal::kDarkFadeOut;
            return game->MessageWait(CoCheckBossLocal::kDarknessCleared, 0);
        case CoCheckBossLocal::kDarkFadeOut:
            m_resume = CoCheckBossLocal::kDarkDone;
            turn.dark = 0;
            // -1 matches no map id, so LoadedMapId no longer names the map that was loaded before
            // the scene.
            LoadedMapId = -1;
            if (game->FadeOut(CoCheckBossLocal::kFadeFrames)) return true;
            continue;

        // ---- The area-6 pick and the villain's action ----
        case CoCheckBossLocal::kDarkDone: {
            // Both are cleared on every run: m_picked tells kPlacement whether a guard was copied,
            // and m_workA is now a flag that bars the villain's action.
            m_picked = 0;
            m_workA = 0;
            if (turn.story == CoCheckBossLocal::kRoamingArea) {
                m_workB = CoCheckBossLocal::RoamingVillages();
                if (m_workB > 0) {
                    // The test for a positive count above also protects the modulo from a division
                    // by zero, and keeps n within what NthRoamingVillage can find.
                    const int n = int(CRandom::Rand() % unsigned(m_workB));
                    m_pickedIndex = CoCheckBossLocal::NthRoamingVillage(n);
                    m_picked = 1;
                    // The boss takes over the guard's whole record, so the checks and the action
                    // below work on that guard. kPlacement writes the outcome back to the village.
                    boss = GameWork::GetEnemy(m_pickedIndex);
                } else {
                    m_workA = 1;
                }
            }
            // Must follow the copy: in area 6 it is the picked guard's square that is compared
            // with the players'.
            if (CoCheckBossLocal::PlayerOnBossSquare()) m_workA = 1;
            m_resume = CoCheckBossLocal::kPlacement;
            // A boss without HP, with status 1 set or already on the board does not act, and such
            // turns do not advance turn.boss either.
            if (boss.p.hp == 0 || m_workA != 0 || boss.p.status[1] != 0 || boss.p.status[CoCheckBossLocal::kOnBoard] != 0) continue;
            turn.boss += 1;
            // Drawn before the turn count is tested, so one random number is used up here whether
            // or not the villain may act yet. Moving it behind that test would shift the sequence
            // of later draws.
            const unsigned draw = CRandom::Rand();
            const int m = WarusaModulus(int(GameWork::PevInstance().m_WarusaCount));
            // The division is in whole numbers and demands three full rounds: with four players a
            // turn.boss of 11 gives 2 and is too early, 12 gives 3. After that the draw must also
            // be divisible by m; for m = 5, 15 passes and 16 does not.
            if (draw % unsigned(m) != 0 || turn.boss / GameWork::GetPlayerCount() < 3) continue;
            m_resume = CoCheckBossLocal::kActionRun;
            if (game->ReadOverlay(0)) return true;
            continue;
        }
        case CoCheckBossLocal::kActionRun:
            m_resume = CoCheckBossLocal::kActionDone;
            // BossEvent's return value says whether to wait; what the event did is read from
            // bossEventResult at the next step.
            return GameWork::Magic::GetInstance().BossEvent(*game);
        case CoCheckBossLocal::kActionDone:
            // Copied into a member because the later steps, which run after further waits, still
            // choose the message by it.
            m_actionResult = GameWork::Magic::GetInstance().bossEventResult;
            m_resume = CoCheckBossLocal::kActionFadeOut;
            if (m_actionResult == 0) continue;
            {
                RespawnedVillage last = RespawnVillageMonsters();
                // The strings are moved into members because the local result is gone once
                // InitSprite makes the coroutine wait, and the message is shown after that.
                m_villageName = std::move(last.villageName);
                m_sizeWord = std::move(last.sizeWord);
                m_monsterName = std::move(last.monsterName);
            }
            Makers::updateBattleMarks(*game, -1);
            m_resume = CoCheckBossLocal::kActionSprites;
            if (InitSprite(*game)) return true;
            continue;
        case CoCheckBossLocal::kActionSprites:
            m_resume = CoCheckBossLocal::kActionMessage;
            // Result 1 has a message without arguments; other nonzero results use the one that
            // names the village and its new monster.
            if (m_actionResult == 1) return game->MessageWait(CoCheckBossLocal::kMinionsCalled, 0);
            return game->MessageFace(CoCheckBossLocal::kVillageInCare, 0, CoCheckBossLocal::kBossFace, 1,
                                     {QXFramework::String_Arg(m_villageName), QXFramework::String_Arg(m_sizeWord),
                                      QXFramework::String_Arg(m_monsterName)});
        case CoCheckBossLocal::kActionMessage:
        // Reached after a message and directly for result 0, so the music stops and the screen
        // fades out in both cases.
        case CoCheckBossLocal::kActionFadeOut:
            QXFramework::StopBGM(30);
            m_resume = CoCheckBossLocal::kPlacement;
            if (game->FadeOut(CoCheckBossLocal::kFadeFrames)) return true;
            continue;

        // ---- The area-6 placement and the boss entrance ----
        case CoCheckBossLocal::kPlacement: {
            if (turn.story == CoCheckBossLocal::kRoamingArea && m_picked == 1) {
                GameWork::EnemyParam& guard = GameWork::GetEnemy(m_pickedIndex);
                // The guard is saved back before the boss's own fields change; the other way
                // round, the village would receive the boss's rank, square and board status. This
                // runs for any picked guard, even when the villain did not act.
                guard.p = boss.p;
                guard.rank = boss.rank;
                boss.rank = CoCheckBossLocal::kRoamingRank;
                boss.p.status[CoCheckBossLocal::kOnBoard] = 1;
                boss.p.map = CoCheckBossLocal::kRoamingMap;
                boss.p.cx = CoCheckBossLocal::kRoamingX;
                boss.p.cy = CoCheckBossLocal::kRoamingY;
            }
            m_resume = CoCheckBossLocal::kAreaSixEnd;
            // The entrance is for a boss with no HP who is not on the board. After the placement
            // above status 0 is 1, so area 6 with a picked guard goes straight to its end check.
            if (boss.p.hp != 0 || boss.p.status[CoCheckBossLocal::kOnBoard] != 0) continue;
            m_entrance = 0;
            // An exact match: with a required count of 4, a bs_cnt of 3 or 5 is not due.
            const bool due = turn.bs_cnt == RequiredAppearances(int(GameWork::PevInstance().m_BattleConvention));
            bool announce = false;
            // Areas 1, 2 and 4 enter when due without the announcing event, areas 3, 5 and 7 to 9
            // run it first, and the last area enters regardless of the count. Other areas keep
            // m_entrance at 0, yet BossIn is still called with that 0.
            switch (turn.story) {
            case 1:
            case 2:
            case 4:
                m_entrance = due ? 1 : 0;
                break;
            case 3:
            case 5:
            case 7:
            case 8:
            case 9:
                m_entrance = due ? 1 : 0;
                announce = due;
                break;
            case CoCheckBossLocal::kLastArea:
                m_entrance = 1;
                break;
            default:
                break;
            }
            m_resume = CoCheckBossLocal::kEntranceEvent;
            if (announce && game->RunEvent(CoCheckBossLocal::kBossEvent)) return true;
            continue;
        }
        case CoCheckBossLocal::kEntranceEvent:
            m_resume = CoCheckBossLocal::kEntranceOverlay;
            if (game->ReadOverlay(0)) return true;
            continue;
        case CoCheckBossLocal::kEntranceOverlay:
            // Cleared before BossIn starts, so that kEntranceDone cannot take a result left by an
            // earlier entrance for this one.
            BossInResult = 0;
            m_resume = CoCheckBossLocal::kEntranceDone;
            return game->BossIn(m_entrance);
        case CoCheckBossLocal::kEntranceDone:
            // Result 1 leads to event 7 and then the road scene, result 2 to event 9 and the end;
            // any other value goes on to the area 6 check.
            if (BossInResult == 1) {
                if (turn.story != CoCheckBossLocal::kLastArea) RespawnVillageMonsters();
                m_resume = CoCheckBossLocal::kFirstAppearance;
                if (game->RunEvent(CoCheckBossLocal::kFirstEntranceEvent)) return true;
                continue;
            }
            if (BossInResult == 2) {
                m_resume = CoCheckBossLocal::kDone;
                if (game->RunEvent(CoCheckBossLocal::kEarnestEntranceEvent)) return true;
                continue;
            }
            m_resume = CoCheckBossLocal::kAreaSixEnd;
            continue;
        case CoCheckBossLocal::kFirstAppearance:
            // The last area has no road onward, so the scene is skipped and LoadedMapId is reset
            // here instead of in kRoadDone.
            if (turn.story == CoCheckBossLocal::kLastArea) {
                LoadedMapId = -1;
                m_resume = CoCheckBossLocal::kDone;
                continue;
            }
            m_resume = CoCheckBossLocal::kRoadOverlay;
            if (game->ReadOverlay(0)) return true;
            continue;
        case CoCheckBossLocal::kRoadOverlay:
            m_resume = CoCheckBossLocal::kRoadDone;
            RoadToNext(self);
            return true;
        case CoCheckBossLocal::kRoadDone:
            LoadedMapId = -1;
            m_resume = CoCheckBossLocal::kDone;
            continue;

        // ---- The end of area 6 ----
        case CoCheckBossLocal::kAreaSixEnd:
            m_resume = CoCheckBossLocal::kDone;
            // Three conditions together: the roaming area, no event recorded for the turn, and no
            // village left with the roaming owner's mark. Otherwise the coroutine ends without an
            // entrance.
            if (turn.story != CoCheckBossLocal::kRoamingArea || turn.event != 0 || CoCheckBossLocal::RoamingVillages() != 0) continue;
            m_resume = CoCheckBossLocal::kAreaSixOverlay;
            if (game->ReadOverlay(0)) return true;
            continue;
        case CoCheckBossLocal::kAreaSixOverlay:
            m_resume = CoCheckBossLocal::kAreaSixEntrance;
            // The argument is fixed at 1, without the appearance count that the other areas need,
            // and BossInResult is not consulted: event 9 follows in any case.
            return game->BossIn(1);
        case CoCheckBossLocal::kAreaSixEntrance:
            m_resume = CoCheckBossLocal::kDone;
            if (game->RunEvent(CoCheckBossLocal::kEarnestEntranceEvent)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
