/*
 * Carries out the square the current player has landed on. After a network wait, the trap and the
 * entry check, the cell kind picks a chain of steps for a warp, village, shop, lair, box, damage
 * or ordinary square. Step runs one state of m_resume, and operator() repeats it while there is
 * nothing to wait for. Fights are handed to CoBtIn or CoBattle, with TargetList and BattleEntry as
 * the shared state between them. MasuResult carries the outcome: Finish writes it, End keeps what
 * a nested co wrote.
 */
#include "game/square/CoDisMasu.h"

#include "event/base/EventWork.h"
#include "event/EventMakers.h"
#include "event/EventWords.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/map/CheckMasuEntry.h"
#include "game/menu/MenuWords.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/VillageTexts.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Money.h"
#include "game/rules/ShadowMonster.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "game/rules/WarpTable.h"
#include "game/script/GameBehaviour.h"
#include "game/square/DispatchServices.h"
#include "game/square/DispatchWords.h"
#include "game/turn/TurnWords.h"
#include "gamework/VillageMakers.h"
#include "gamework/rules/Goods.h"
#include "graphics/board/FieldPlayer.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"
#include "shop/ShopMakers.h"

#include <string>

namespace Game {

namespace CoDisMasuLocal {

constexpr int kLairMap = 6;
// A village's owner is a player's number or 4 for nobody. Above 4 the devil recovers there instead
// of taking the village.
constexpr unsigned kUnowned = 4;
constexpr unsigned kDevilSide = 4;
constexpr int kGokuhiItem = 64;
constexpr int kItemCategory = 0;
constexpr int kDamageShield = 28;
constexpr int kDamagePerLevel = 5;
constexpr unsigned kTreasureOnlyFlag = 0x10000;
constexpr int kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kShopOverlayMap = 2;
constexpr int kFirstChurch = 100;
constexpr int kLastChurch = 109;
// The warp's leaving animation.
constexpr int kWarpSound = 47;
constexpr int kWarpGrowFrames = 32;
constexpr int kWarpPauseFrames = 10;
constexpr int kWarpShrinkFrames = 16;
constexpr int kWarpPieceY = -8;
constexpr int kWarpRise = 6;
// The lair's camera move.
constexpr int kLairScrollRow = 180;
constexpr int kLairScrollSpeed = 2;
constexpr int kGainPose = 15;
constexpr unsigned kGainMessageFlags = 0x20;

// A player's piece has the player's number as its object id. It is looked up anew on each use and
// may be null, so callers test it every time.
std::shared_ptr<QX2D::FieldPlayer> Piece(GameBehaviour& game, int player) {
    QXFramework::Main* main = game.GetMain();
    return main ? std::dynamic_pointer_cast<QX2D::FieldPlayer>(main->GetObject(player)) : nullptr;
}

int TargetType(const GameWork::Param& param) {
    return param.type < CoDisMasu::kDevilType ? 1 : 0;
}

} // namespace CoDisMasuLocal

// currentPlayer is read once; every later step works on this player's records.
CoDisMasu::CoDisMasu()
    : m_player(GameWork::World().currentPlayer), m_playerParam(&GameWork::GetPlayerParam(m_player)) {
    m_param = &m_playerParam->p;
}

bool CoDisMasu::Finish(int result) {
    MasuResult = result;
    return End();
}

// Ends the co without writing MasuResult, for steps whose nested co has already set it.
bool CoDisMasu::End() {
    m_resume = kFinished;
    return false;
}

// Returns StartCo's own answer. Unlike Then, it does not run the next step in the same call when
// nothing was started.
bool CoDisMasu::StartAndWait(GameBehaviour& game, const std::shared_ptr<QXFramework::Behaviour::Co>& co, int next) {
    m_resume = next;
    return game.StartCo(co);
}

// With started false, again makes operator() go straight on to next, so several steps can pass
// within one call.
bool CoDisMasu::Then(bool started, int next, bool& again) {
    m_resume = next;
    again = !started;
    return true;
}

bool CoDisMasu::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    for (;;) {
        bool again = false;
        const bool running = Step(*game, self, again);
        if (!again) return running;
    }
}

// The ranges are tested from the highest kind down, and each test relies on the ones before it.
// Moving the shop test up, for example, would swallow villages and warps.
int CoDisMasu::FirstStepOfSquare() const {
    const int k = m_kind;
    if (k >= kFirstWarp) return kWarp;
    if (k > kLastVillage && k <= kLastVillageTest) return kOrdinary;
    if (k >= kFirstVillage) return kVillage;
    // Shop-range kinds whose number names no shop are ordinary squares.
    if (k == 69 || k == 89 || k == 108 || k == 109 || k == 119) return kOrdinary;
    if (k >= kFirstShop) return kShopOverlay;
    // With the story boss present the lair is handled as an ordinary square.
    if (k == kLair) return StoryBossPresent != 0 ? kOrdinary : kLairScrolled;
    return kOrdinary;
}

bool CoDisMasu::Step(GameBehaviour& game, const QXFramework::Behaviour::Ptr& self, bool& again) {
    GameWork::Param& param = *m_param;
    GameWork::PlayerParam& player = *m_playerParam;
    const bool devil = param.type == kDevilType;
    // Meaningful in the village steps only. It is worked out again on each call because locals do
    // not survive a wait, while m_kind does.
    const int village = m_kind - kFirstVillage;
    switch (m_resume) {
    case kBegin:
        // Nothing about the square is read until this wait is over.
        return Then(net::SyncWait(net::AsOnline(self)), kAfterBarrier, again);
    case kAfterBarrier:
        // A player still in a battle goes straight back to it, past the trap and the entry check.
        if (player.battle != 0) {
            StartCoBtIn(game);
            m_resume = kEnd;
            return true;
        }
        // Read from the loaded cells, so changes made by blockades and gates count. The value is
        // kept for the rest of the co.
        m_kind = LoadedBoardCells(game.GetMain()).At(int(param.cx), int(param.cy));
        game.UpdateCurrentSquareKind();
        // Cleared first, so that kAfterTrap cannot read the answer of an earlier trap.
        TrapResult = 0;
        game.CheckTrapHandle();
        m_resume = kAfterTrap;
        return true;
    case kAfterTrap:
        if (TrapResult == -1) return Finish(0);
        return Then(CheckMasuEntry(game, kEntrySquareItself, int(param.cx), int(param.cy), kEntryShowReason),
                    kAfterEntryCheck, again);
    case kAfterEntryCheck:
        // Any nonzero answer of the entry check ends the square with result 0.
        if (SquareEntryResult != 0) return Finish(0);
        BoardCursor = {std::int32_t(param.cx), std::int32_t(param.cy)};
        return Then(false, kDispatch, again);
    case kDispatch:
        if (m_kind == kLair && StoryBossPresent == 0) {
            PlayerObject(game, m_player, 0, 0);
            game.ScrollBG(CoPlayerObject::SquareX(param.cx), int(param.cy) * 24 - CoDisMasuLocal::kLairScrollRow, CoDisMasuLocal::kLairScrollSpeed);
            m_resume = kLairScrolled;
            return true;
        }
        if (m_kind == kCasinoFirst || m_kind == kCasinoSecond) {
            if (devil) return Finish(0);
            Event::CasinoKind = m_kind == kCasinoFirst ? 0 : 1;
            return Then(RunBoardEvent(game, kEventCasino), kEnd0, again);
        }
        if (m_kind == kEmpty) return Finish(0);
        // Skips kShopOverlay and with it the test that turns the devil away, so the castle is open
        // to the devil too.
        if (m_kind == kCastle) return Then(game.ReadOverlay(CoDisMasuLocal::kShopOverlayMap), kShop, again);
        if (m_kind >= kFirstBox && m_kind <= kSpecialBox) {
            if (devil) return Finish(0);
            StartCoStartBox(game, m_kind);
            m_resume = kBoxOpened;
            return true;
        }
        if (m_kind == kDamageA || m_kind == kDamageB) {
            // With the shield treasure the square does no damage and counts as ordinary.
            if (GetTreasureCount(m_player, CoDisMasuLocal::kDamageShield) != 0) return Then(false, kOrdinary, again);
            // Five points per level: level 7 takes 35.
            DamageValue = int(param.lv) * CoDisMasuLocal::kDamagePerLevel;
            return Then(game.PlayerDamage(m_player, m_player, 0), kDamageDone, again);
        }
        return Then(false, FirstStepOfSquare(), again);
    case kEnd:
        return End();
    case kEnd0:
        return Finish(0);
    case kEnd1:
        return Finish(1);

    // ---- Warps ----
    case kWarp:
        // Warps without a leaving animation move the player at once.
        if (!WarpPlaysLeaving(m_kind)) return Then(false, kWarpMove, again);
        PlayerObject(game, m_player, CoPlayerObject::kOrdinaryPose, 0);
        if (auto piece = CoDisMasuLocal::Piece(game, m_player)) {
            piece->SetDrawParam(false);
            piece->SetPosition(0, CoDisMasuLocal::kWarpPieceY);
        }
        m_loop = 0;
        return Then(false, kWarpGrow, again);
    case kWarpGrow:
        if (m_loop < CoDisMasuLocal::kWarpGrowFrames) {
            // Over 32 frames this adds 1 to the width and takes 1/2 from the height, so a piece at
            // scale (1, 1) ends at (2, 0.5).
            if (auto piece = CoDisMasuLocal::Piece(game, m_player)) piece->AddScale(1.0f / 32.0f, -1.0f / 64.0f);
            ++m_loop;
            return true;
        }
        QXFramework::PlaySE(CoDisMasuLocal::kWarpSound);
        m_frames = CoDisMasuLocal::kWarpPauseFrames;
        return Then(false, kWarpPause, again);
    case kWarpPause:
        // Holds for ten calls; the eleventh finds 0 and moves on.
        if (m_frames-- > 0) return true;
        m_loop = 0;
        return Then(false, kWarpShrink, again);
    case kWarpShrink:
        if (m_loop < CoDisMasuLocal::kWarpShrinkFrames) {
            if (auto piece = CoDisMasuLocal::Piece(game, m_player)) {
                // Sixteen frames take 2 from the width and add 1 to the height: (2, 0.5) ends at
                // (0, 1.5), while the piece rises 16 * 6 = 96 pixels.
                piece->AddScale(-1.0f / 8.0f, 1.0f / 16.0f);
                piece->SetPosition(piece->GetX(), piece->GetY() - CoDisMasuLocal::kWarpRise);
            }
            ++m_loop;
            return true;
        }
        if (auto piece = CoDisMasuLocal::Piece(game, m_player)) piece->SetVisible(0);
        return Then(false, kWarpMove, again);
    case kWarpMove:
        // Loading the new map is the turn cycle's business.
        UseWarp(m_kind, player, GameWork::World().turn);
        return Finish(0);

    // ---- Villages ----
    case kVillage: {
        // Zero is the answer that leads to a fight here, not a sign of an empty square. The call
        // also prepares TargetList, which CoBtIn and kVillageEnd read.
        if (CollectTargets(5, CoDisMasuLocal::TargetType(param), LoadedMapId) == 0) {
            StartCoBtIn(game);
            m_resume = kEnd;
            return true;
        }
        GameWork::VILLAGE& record = GameWork::World().villages[village];
        if (devil) {
            const auto co = record.owner > CoDisMasuLocal::kDevilSide ? GameWork::Makers::devilRecover()
                                                      : GameWork::Makers::devilGetVillage(village);
            return StartAndWait(game, co, kEnd0);
        }
        // A village with any owner, the visiting player included, brings no gain and goes straight
        // on to the visit.
        if (record.owner != CoDisMasuLocal::kUnowned) return Then(false, kVillageGokuhi, again);
        record.owner = unsigned(m_player);
        return Then(InitSprite(game), kVillageGain, again);
    }
    case kVillageGain: {
        PlayerObject(game, m_player, CoDisMasuLocal::kGainPose, 0);
        const GameWork::VILLAGE& record = GameWork::World().villages[village];
        const GameBehaviour::TextArgs args = {
            QXFramework::String_Arg(param.name),
            QXFramework::String_Arg(VillageNameText(village), std::string()),
            QXFramework::String_Arg(VillageSizeText(record.lv), std::string())};
        return Then(game.MessageWait(kVillageGainedText, CoDisMasuLocal::kGainMessageFlags, args), kVillageGained, again);
    }
    case kVillageGained:
        // The owner has just changed, so the village totals are worked out again. The route for an
        // already owned village skips this.
        SumVillageValues();
        return Then(false, kVillageGokuhi, again);
    case kVillageGokuhi:
        // The special event needs both the item in the player's goods and this village as the one
        // named by turn.gokuhi.
        if (GameWork::Goods::GetInstance().FindGoods(m_player, CoDisMasuLocal::kItemCategory, CoDisMasuLocal::kGokuhiItem, 0) != 0 &&
            GameWork::World().turn.gokuhi == village) {
            QXFramework::StopBGM(CoDisMasuLocal::kMusicFade);
            // m_loop serves as a flag here and tells kVillageFade to run the event once the fade
            // is over.
            m_loop = 1;
            return Then(game.FadeOut(CoDisMasuLocal::kScreenFade), kVillageFade, again);
        }
        m_loop = 0;
        return Then(false, kVillageFade, again);
    case kVillageFade:
        // This step can run twice. With m_loop at 1 it clears the flag, runs the event and comes
        // back to itself; with 0 it fades out and goes on to the visit.
        if (m_loop != 0) {
            m_loop = 0;
            return Then(RunBoardEvent(game, kEventGokuhi), kVillageFade, again);
        }
        QXFramework::StopBGM(CoDisMasuLocal::kMusicFade);
        return Then(game.FadeOut(CoDisMasuLocal::kScreenFade), kVillageVisit, again);
    case kVillageVisit:
        return StartAndWait(game, GameWork::Makers::villageVisit(village), kVillageEnd);
    case kVillageEnd:
        // A first slot of -1 means the list holds nobody; only then does the closing event run.
        // The result is 1 either way.
        if (TargetList.fighters[0] == -1) return Then(RunBoardEvent(game, kEventVisitEnded), kEnd1, again);
        return Finish(1);

    // ---- Shops and the castle ----
    case kShopOverlay:
        // Among the shops, the devil may enter churches only.
        if (devil && (m_kind < CoDisMasuLocal::kFirstChurch || m_kind > CoDisMasuLocal::kLastChurch)) return Finish(0);
        return Then(game.ReadOverlay(CoDisMasuLocal::kShopOverlayMap), kShop, again);
    case kShop: {
        // The castle's kind is outside the shop range and keeps these starting values.
        Shop::ShopKind kind = Shop::ShopKind::Castle;
        int number = 0;
        if (m_kind >= kFirstShop && m_kind <= kLastShop) {
            // The order must match the cell kinds, ten to each shop type: kFirstShop + 43 is index
            // 4, a church, with number 3.
            static constexpr Shop::ShopKind kKinds[] = {Shop::ShopKind::Arms, Shop::ShopKind::Item,
                                                        Shop::ShopKind::Magic, Shop::ShopKind::Inn,
                                                        Shop::ShopKind::Church, Shop::ShopKind::Bank};
            kind = kKinds[(m_kind - kFirstShop) / 10];
            number = (m_kind - kFirstShop) % 10;
        }
        return StartAndWait(game, Shop::Makers::shop(kind, number), kEnd1);
    }

    // ---- The lair ----
    case kLairScrolled:
        // On the lair's own map a scene comes before the battle.
        if (param.map == CoDisMasuLocal::kLairMap) return StartAndWait(game, Event::Makers::evWarusaIn(), kLairBattle);
        return Then(false, kLairBattle, again);
    case kLairBattle:
        StartCoBtIn(game);
        m_resume = kEnd;
        return true;

    // ---- Boxes ----
    case kBoxOpened: {
        // The opening animation is over; this picks the contents. The default stands for the
        // special box, as kDispatch lets no other kind through.
        bool started = false;
        switch (m_kind) {
        case 40: started = game.BoxItem(); break;
        case 41: started = game.BoxMagic(); break;
        case 42: started = game.BoxRed(); break;
        case 43: started = game.BoxMoney(); break;
        default: started = game.BoxSpecial(); break;
        }
        return Then(started, kEnd0, again);
    }

    // ---- Damage squares ----
    case kDamageDone:
        // A player with status 0 set after the damage is finished here. Otherwise the square goes
        // on as an ordinary one, fights and events included.
        if (param.status[0] != 0) return Finish(0);
        return Then(false, kOrdinary, again);

    // ---- Ordinary squares ----
    case kOrdinary:
        if (CollectTargets(5, CoDisMasuLocal::TargetType(param), LoadedMapId) == 0) {
            StartCoBtIn(game);
            m_resume = kEnd;
            return true;
        }
        // The devil can fight on an ordinary square but gets no landing event or treasure.
        if (devil) return Finish(0);
        // With this flag set, the event chooser is skipped and treasure collecting follows
        // directly.
        if (player.flg & CoDisMasuLocal::kTreasureOnlyFlag) {
            StartCoGetTrs(game);
            m_resume = kEnd;
            return true;
        }
        return Then(RunBoardEvent(game, kEventLandingChooser), kLandingEvent, again);
    case kLandingEvent:
        // The chooser leaves its decision in Event::Work. kEventFight reads the same field after
        // the transition, so it must stay unchanged until then.
        switch (Event::Work.lastFollowUp) {
        case Event::kEventDone:
            if (Event::EventBattleRequest != 0) {
                StartCoEvbattle(game);
                // Result 1 is written once the event battle is over, replacing whatever that
                // battle left.
                m_resume = kEnd1;
                return true;
            }
            return Finish(1);
        case Event::kEventMonsterFight:
        case Event::kEventShadowFight:
            // Each player has a monster slot of its own, found by adding the player's number. The
            // record is filled later, in kEventFight, but before the battle starts.
            BattleEntry = {m_player, m_player + kOwnMonsterFighter};
            return Then(game.BattleIn(0), kEventFight, again);
        case Event::kEventBecomeDevil:
            return Then(game.PlFadeIn(1), kBecomeDevil, again);
        default:
            StartCoGetTrs(game);
            m_resume = kEnd;
            return true;
        }
    case kEventFight: {
        const int monster = Event::Work.lastFollowUp == Event::kEventShadowFight ? kShadowMonster : kEventMonster;
        GameWork::EnemyParam& slot = GameWork::GetEnemy(m_player + kOwnMonsterRecord);
        const int position[2] = {int(param.cx), int(param.cy)};
        // Fills the slot first, so that the rank and the shadow monster's setup are written on top
        // of the fresh record.
        GameWork::EnemyParam::InitFromMonster(monster, &slot, param.map, position);
        slot.rank = kEventMonsterRank;
        if (monster == kShadowMonster) SetupShadowMonster(m_player);
        // Goes directly to CoBattle, since BattleEntry is built and the transition has played;
        // CoBtIn would do both again from TargetList.
        StartCoBattle(game);
        m_resume = kEnd;
        return true;
    }
    case kBecomeDevil:
        return StartAndWait(game, GameWork::Makers::devilSetParameter(m_player, 1), kEnd0);
    default:
        return Finish(0);
    }
}

// Like the starters below, this creates the co and hands it over without touching m_resume. The
// calling step must set the resume point itself and return true to wait.
std::shared_ptr<CoDisMasu::CoBtIn> CoDisMasu::StartCoBtIn(GameBehaviour& behaviour) {
    return behaviour.HandleCo(CoBtIn::Create());
}

std::shared_ptr<CoDisMasu::CoBattle> CoDisMasu::StartCoBattle(GameBehaviour& behaviour) {
    return behaviour.HandleCo(CoBattle::Create());
}

std::shared_ptr<CoDisMasu::CoEvbattle> CoDisMasu::StartCoEvbattle(GameBehaviour& behaviour) {
    return behaviour.HandleCo(CoEvbattle::Create());
}

std::shared_ptr<CoDisMasu::CoEvEndbattle> CoDisMasu::StartCoEvEndbattle(GameBehaviour& behaviour) {
    return behaviour.HandleCo(CoEvEndbattle::Create());
}

std::shared_ptr<CoDisMasu::CoGetTrs> CoDisMasu::StartCoGetTrs(GameBehaviour& behaviour) {
    return behaviour.HandleCo(CoGetTrs::Create());
}

std::shared_ptr<CoDisMasu::CoStartBox> CoDisMasu::StartCoStartBox(GameBehaviour& behaviour, int kind) {
    return behaviour.HandleCo(CoStartBox::Create(kind));
}

} // namespace Game
