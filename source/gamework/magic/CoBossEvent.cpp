/*
 * Runs the villain's turn as a resumable state machine: after the opening, a table entry picks one
 * of seven kinds of action, and each kind has its own chain of steps. Returning true hands control
 * back until a started message, fade, scroll or spell lets it go on, while continue enters the
 * next step at once. A kind that cannot be carried out goes to kFallback for a second choice.
 * Finish leaves the outcome in the shared Magic object, which also carries the results of the
 * spells started here.
 */
#include "gamework/magic/CoBossEvent.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/FinalBoss.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/BossTurnRules.h"
#include "gamework/rules/VillageDowngrade.h"
#include "gamework/village/VillageSignboard.h"
#include "graphics/board/FieldMap.h"
#include "random/CRandom.h"

#include <algorithm>
#include <climits>

namespace GameWork {

namespace CoBossEventLocal {

constexpr int kFadeFrames = 32;
constexpr int kBossMusic = 29;
constexpr int kMoneyDigits = 9;
constexpr int kDebtsAllowed = 1;
constexpr int kRobSound = 49;
constexpr int kTrapSound = 17;
constexpr int kSoundMove = 47;
constexpr unsigned kInOpenWindow = 3;
constexpr int kSpellMoneyDivisor = 6;
// Traps, downgrades and assaults are carried out only while the loaded map's id is below this.
constexpr int kFirstSideMap = 4;
constexpr int kDarkFrames = 3;
constexpr TextID kFirstAreaName = 817;
constexpr int kFigure = 104;
constexpr int kFigureSet = 5;
constexpr int kFigureSequence = 3;
// The darkness: two layers zooming in and two curtains closing.
constexpr int kDarkSet = 4;
constexpr int kDarkLayer = 42;
constexpr int kDarkGlow = 43;
constexpr int kDarkLeft = 44;
constexpr int kDarkRight = 45;
constexpr int kDarkFramesZoom = 128;

// The villain's lines and their voice rows.
constexpr TextID kTextRevived = 286;
constexpr TextID kTextRobbed = 287;
constexpr TextID kTextDarkened = 288;
constexpr TextID kTextRevenueStolen = 292;
constexpr TextID kTextDowngraded = 294;
constexpr TextID kTextRockPlaced = 297;
constexpr TextID kTextTrapsSet = 298;
constexpr TextID kTextMine = 299;
constexpr TextID kTextWhereToPut = 301;
constexpr TextID kTextHaHa = 302;
constexpr TextID kTextScorn = 303;
constexpr TextID kTextScenery = 304;
constexpr TextID kTextRise = 305;
constexpr TextID kTextPass = 306;

// Gives null for a missing id or an object of another type. The pointer does not keep the object
// alive, so use it at once and look it up again on the next call.
QXFramework::Object2DBase* Sprite(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(id).get());
}

void MoveSprite(QXFramework::Behaviour& self, int id, int dx, int dy) {
    if (auto* p = dynamic_cast<QXFramework::Position*>(self.GetObject(id).get())) p->Move(dx, dy);
}

} // namespace CoBossEventLocal

// For these types the turn ends with result 0 before the map is read. kFriday is tested earlier
// and takes its own path.
bool CoBossEvent::Idle(unsigned type) {
    switch (type) {
    case 169:
    case 170:
    case 171:
    case 172:
    case 174:
    case 178:
        return true;
    default:
        return false;
    }
}

// Returns false so that a step can end the whole event with a single return statement.
bool CoBossEvent::Finish(int result) {
    Magic::GetInstance().bossEventResult = result;
    m_resume = kFinished;
    return false;
}

// The call that starts the wait already uses up one frame, hence the minus one. Wait(20, next)
// yields once here and 19 times in kWaiting, then enters next on the following call. A count of 1
// is the shortest wait; 0 would behave the same.
bool CoBossEvent::Wait(int frames, int next) {
    m_waitFrames = frames - 1;
    m_waitNext = next;
    m_resume = kWaiting;
    return true;
}

// The next step is stored before the message starts, so the event resumes there once the line has
// been spoken.
bool CoBossEvent::Say(QXFramework::Behaviour::Ptr self, int text, int row, int next) {
    m_resume = next;
    Magic::GetInstance().MessageWarusa(TextID(text), char(1), row, std::move(self));
    return true;
}

// Callers ignore the return value and continue, so the second choice is made within the same call.
bool CoBossEvent::Fallback() {
    m_result = 2;
    m_resume = kFallback;
    return true;
}

// Counterpart of InstallDrawHooks, for the ways out that leave magic drawing behind. The hooks are
// owned by the main loop if one is found, otherwise by this behaviour, which must then be held by
// a shared pointer for shared_from_this to work.
void CoBossEvent::BoardHooksOnly(QXFramework::Behaviour& self) {
    // A landing shake may still be running; without the magic draw hook nobody would end it.
    Magic::GetInstance().EndShake(self);
    QXFramework::Behaviour::Ptr owner;
    if (const QXFramework::Main* main = self.GetMain()) owner = Game::FindMainLoop(*main);
    if (!owner) owner = self.shared_from_this();
    self.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), owner);
}

bool CoBossEvent::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBossEventLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    Magic& magic = Magic::GetInstance();
    WorldRecord& world = World();
    // Fetched again on each call; the reference below points into the world record, so changes to
    // the villain's money and square take effect directly.
    m_boss = &world.enemies[Game::kBossRecord].m_param.p;
    Param& boss = *m_boss;
    const int players = GetPlayerCount();
    for (;;) {
        switch (m_resume) {
        // ---- The opening ----
        case kBegin:
            if (boss.type == kFriday) {
                m_resume = kEnd;
                magic.JsonBank(self);
                return true;
            }
            if (Idle(boss.type)) return Finish(0);
            game->ReadMap(boss.map);
            game->SetMapPosition(int(boss.cx), int(boss.cy));
            Game::GameBehaviour::UpdateBattleMarks(-1);
            // Stored before the call, here and in the steps below: if InitSprite needs time the
            // next call resumes at kSprites, otherwise the loop goes there at once.
            m_resume = kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        case kSprites:
            game->FadeIn(kFadeFrames);
            m_resume = kShown;
            return true;
        case kShown:
            QXFramework::PlayBGM(kBossMusic, 0);
            m_result = 0;
            m_resume = kWhale;
            magic.BossWhale(self);
            return true;
        case kWhale: {
            // If the whale has moved him, that was his turn and no action is drawn.
            if (magic.whaleMoved) return Finish(0);
            const int level = BossRules::Level(world.turn.boss, players);
            const int column = BossRules::DrawColumn();
            // The level selects the row and the drawn column the entry. The meaning of amount
            // depends on the kind: a divisor for money, an argument for BossMagic for a spell, and
            // an upper limit on the number of targets for the others.
            const BossRules::Action action = BossRules::BossActionTable[std::size_t(level)][std::size_t(column)];
            m_kind = action.kind;
            m_amount = action.amount;
            m_resume = kChoose;
            continue;
        }
        case kChoose:
            // The case labels are action kinds from BossRules, while the names assigned to
            // m_resume are steps of this class. Many are spelled alike, so the prefix matters.
            switch (m_kind) {
            case BossRules::kMoney: m_resume = kMoney; break;
            case BossRules::kRevenue: m_resume = kRevenue; break;
            case BossRules::kSpell: m_resume = kSpell; break;
            case BossRules::kTraps: m_resume = kTraps; break;
            case BossRules::kRocks: m_resume = kRocks; break;
            case BossRules::kDowngrade: m_resume = kDowngrade; break;
            case BossRules::kAssault: m_resume = kAssault; break;
            default: m_resume = kFallback; break;
            }
            continue;

        // ---- Kind 1: money ----
        case kMoney:
            if (!BossRules::MoneyWorthTaking(m_amount)) {
                Fallback();
                continue;
            }
            return Say(self, kTextMine, 0, kMoneyOpen);
        case kMoneyOpen:
            m_index = 0;
            m_resume = kMoneyEach;
            game->MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            return true;
        case kMoneyEach:
            // One player is robbed per message: the loop returns after each message and m_index
            // carries on from there. Players with nothing to take are passed over without a
            // message.
            while (m_index < players) {
                Param& p = GetPlayerParam(m_index++).p;
                // m_index was already advanced by the line above, so minus one gives the same
                // player again.
                const int amount = BossRules::MoneyTaken(GetPlayerParam(m_index - 1), m_amount);
                if (amount == 0) continue;
                Game::AddCapped(p.money, -std::int64_t(amount), kMoneyDigits, kDebtsAllowed);
                Game::AddCapped(boss.money, amount, kMoneyDigits, kDebtsAllowed);
                QXFramework::PlaySE(kRobSound);
                game->MessageWait(kTextRobbed, kInOpenWindow, {QXFramework::String_Arg(p.name), QXFramework::String_Arg::FromNumber(amount)});
                return true;
            }
            m_resume = kCloseWindow;
            continue;

        // ---- Kind 2: an area's revenue ----
        case kRevenue: {
            const int count = BossRules::AreasWithRevenue(Game::AreaIndex);
            if (count == 0) {
                Fallback();
                continue;
            }
            // With an amount of 3 and two areas holding revenue, two are robbed.
            m_left = std::min(m_amount, count);
            return Say(self, kTextMine, 0, kRevenueOpen);
        }
        case kRevenueOpen:
            m_resume = kRevenueEach;
            game->MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            return true;
        case kRevenueEach: {
            // A robbed area holds no revenue any more, so it is never drawn twice.
            const int area = m_left > 0 ? BossRules::DrawRobbedArea(Game::AreaIndex) : -1;
            // Covers both ends of the loop: the quota is used up, or no area is left to draw.
            if (area < 0) {
                m_resume = kCloseWindow;
                continue;
            }
            --m_left;
            BossRules::RobArea(area, boss);
            QXFramework::PlaySE(kRobSound);
            game->MessageWait(kTextRevenueStolen, kInOpenWindow, {QXFramework::String_Arg(TextID(kFirstAreaName + area), std::string())});
            return true;
        }

        // ---- Kind 3: a spell ----
        case kSpell:
            // No spell is cast while darkness lasts.
            if (world.turn.dark != 0) {
                Fallback();
                continue;
            }
            m_resume = kSpellDone;
            magic.BossMagic(m_amount, self);
            return true;
        case kSpellDone:
            if (magic.bossMagicResult == 0) {
                // Nobody to cast on: he takes a sixth of the money instead.
                m_amount = kSpellMoneyDivisor;
                // Goes through the full money step, so its check still applies and may lead on to
                // the second choice.
                m_resume = kMoney;
                continue;
            }
            BoardHooksOnly(*game);
            return Finish(m_result);

        // ---- Kind 4: traps ----
        case kTraps: {
            const int free = FreeTrapCount();
            m_candidates.clear();
            if (free > 0 && Game::LoadedMapId < kFirstSideMap)
                m_candidates = TrapCandidates(Game::LoadedBoardCells(game->GetMain()), Game::AreaIndex);
            // Without a free record or a square to put a trap on, he does something else.
            if (m_candidates.empty()) {
                Fallback();
                continue;
            }
            // Limited by the free trap records: an amount of 5 with two free records gives 2.
            m_left = std::min(m_amount, free);
            return Say(self, kTextWhereToPut, 2, kTrapsSet);
        }
        case kTrapsSet: {
            const unsigned count = unsigned(m_candidates.size());
            for (int i = 0; i < m_left; ++i) {
                // The remainder is always defined, since kTraps goes on to this step only with at
                // least one candidate.
                const TrapSquare& square = m_candidates[CRandom::GetInstance()->Next(2147483647u) % count];
                SetTrap(square.x, square.y);
            }
            QXFramework::PlaySE(kTrapSound);
            m_resume = kEnd;
            game->MessageWait(kTextTrapsSet, 0, {QXFramework::String_Arg::FromNumber(m_left)});
            return true;
        }

        // ---- Kind 5: Block Rocks ----
        case kRocks: {
            const int free = BossRules::FreeRockSlots();
            if (free == 0) {
                Fallback();
                continue;
            }
            m_left = std::min(m_amount, free);
            return Say(self, kTextWhereToPut, 2, kRocksStart);
        }
        case kRocksStart:
            magic.InstallDrawHooks(*game);
            m_placed = false;
            m_resume = kRockFadeOut;
            // From here each rock runs through fade out, choice of a host, fade in, fall and fade
            // out again, until m_left is used up.
            continue;
        case kRockFadeOut:
            if (m_left <= 0) {
                m_resume = kRocksBack;
                continue;
            }
            // Counted down before the attempt, so a rock that finds no host or no square still
            // uses up its turn and the loop is sure to end.
            --m_left;
            m_resume = kRockHost;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        case kRockHost: {
            // The rock is placed near a drawn fighter, on that fighter's map, so the map must be
            // read before its squares can be searched.
            m_host = BossRules::DrawRockHost(players);
            const Param* host = Game::GetFighterParams(m_host).second;
            if (!host) {
                m_resume = kRockFadeOut;
                continue;
            }
            game->ReadMap(host->map);
            const BossRules::RockSquare square =
                BossRules::SearchRockSquare(Game::LoadedBoardCells(game->GetMain()), int(host->cx), int(host->cy), unsigned(host->map));
            // Sixteen tries without a free square: this rock is given up.
            if (!square.found) {
                m_resume = kRockFadeOut;
                continue;
            }
            // The board cursor carries the chosen square across the fade to kRockPlace, which
            // reads it back.
            Game::BoardCursor.column = square.x;
            Game::BoardCursor.row = square.y;
            game->SetMapPosition(square.x, square.y);
            m_resume = kRockSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        }
        case kRockSprites:
            game->FadeIn(kFadeFrames);
            m_resume = kRockPlace;
            return true;
        case kRockPlace: {
            const int slot = BossRules::FirstFreeRockSlot();
            if (slot < 0) {
                m_resume = kRockFadeAfter;
                continue;
            }
            // The record is completed before BossAnimaRock starts, because the falling animation
            // takes its position from it.
            ROCK& rock = world.rocks[slot];
            rock.turn = unsigned(BossRules::DrawRockTurns(players));
            const int x = Game::BoardCursor.column, y = Game::BoardCursor.row;
            rock.cx = unsigned(x);
            rock.cy = unsigned(y);
            rock.map = unsigned(Game::LoadedMapId);
            const Game::BoardCells cells = Game::LoadedBoardCells(game->GetMain());
            // Keeps the cells around the rock in the order above, below, left, right.
            rock.attr = {unsigned(cells.At(x, y - 1)), unsigned(cells.At(x, y + 1)), unsigned(cells.At(x - 1, y)),
                         unsigned(cells.At(x + 1, y))};
            m_resume = kRockFallen;
            magic.BossAnimaRock(slot, self);
            return true;
        }
        case kRockFallen:
            // One fallen rock is enough for the success message in kRocksSay; if none fell, the
            // pass line is shown.
            m_placed = true;
            return Wait(20, kRockFadeAfter);
        case kRockFadeAfter:
            m_resume = kRockFadeOut;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        case kRocksBack:
            // The hosts' maps have replaced the villain's own, so his map, position and sprites
            // are set up again before he speaks.
            game->ReadMap(boss.map);
            game->SetMapPosition(int(boss.cx), int(boss.cy));
            m_resume = kRocksBackSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        case kRocksBackSprites:
            game->FadeIn(kFadeFrames);
            m_resume = kRocksSay;
            return true;
        case kRocksSay:
            m_resume = kRocksEnd;
            game->MessageWait(m_placed ? kTextRockPlaced : kTextPass, 0);
            return true;
        case kRocksEnd:
            BoardHooksOnly(*game);
            return Finish(m_result);

        // ---- Kind 6: downgrade ----
        case kDowngrade: {
            const int count = Game::LoadedMapId < kFirstSideMap ? BossRules::DowngradeCount(Game::AreaFirstVillage, Game::AreaIndex) : 0;
            if (count == 0) {
                Fallback();
                continue;
            }
            m_left = std::min(m_amount, count);
            return Say(self, kTextHaHa, 3, kDowngradeEach);
        }
        case kDowngradeEach:
            if (m_left <= 0) {
                m_resume = kDowngradeSay;
                game->ScrollBGToSquare(int(boss.cx), int(boss.cy));
                return true;
            }
            --m_left;
            m_village = BossRules::DrawDowngradeVillage(Game::AreaFirstVillage);
            if (m_village < 0) {
                // Ends the loop early through the branch above, which also scrolls back to the
                // villain.
                m_left = 0;
                continue;
            }
            m_frame = 0;
            m_phase = 0;
            m_resume = kDowngradeFlicker;
            game->ScrollBGToSquare(int(world.villages[m_village].cx), int(world.villages[m_village].cy));
            return true;
        case kDowngradeFlicker: {
            // The sign shows its level ever shorter and the lower one ever longer.
            const VillageSignboard sign = FindVillageSignboard(LoadedMapKind(), m_village);
            // A village without a signboard on this map skips the flicker but is still lowered.
            if (sign.position < 0 || m_frame > 12) return Wait(20, kDowngradeLower);
            const int lv = int(world.villages[m_village].lv);
            // The record keeps the old level until kDowngradeLower, so phase 0 shows the old sign
            // and phase 1 the one below it. Lowering the level earlier would shift both pictures.
            game->CreateSpriteObjectAt(VillageSignboard::kFirstObject + sign.position, VillageSignboard::kSpriteList,
                                       sign.anime + lv - m_phase, sign.x * 24 - 148, sign.y * 24 - 108, 0x13E);
            if (m_phase == 0) {
                m_phase = 1;
                // The first pair of waits is 13 and 1 frames, the next 12 and 2, the last 1 and
                // 13. Each pair adds up to 14, so the 13 pairs take 182 frames.
                return Wait(13 - m_frame, kDowngradeFlicker);
            }
            m_phase = 0;
            return Wait(++m_frame, kDowngradeFlicker);
        }
        case kDowngradeLower:
            LowerVillageLevel(m_village);
            m_resume = kDowngradeEach;
            continue;
        case kDowngradeSay:
            m_resume = kEnd;
            game->MessageWait(kTextDowngraded, 0);
            return true;

        // ---- Kind 7: assault ----
        case kAssault: {
            const std::size_t count = Game::LoadedMapId < kFirstSideMap ? BossRules::AssaultCandidates(Game::AreaIndex).size() : 0;
            if (count == 0) {
                Fallback();
                continue;
            }
            m_left = std::min(m_amount, int(count));
            m_taken.clear();
            return Say(self, kTextHaHa, 3, kAssaultStart);
        }
        case kAssaultStart:
            m_resume = kAssaultEach;
            if (game->FieldDarken(kDarkFrames)) {
                // Overrides the step set above when darkening takes time, so the clouds are
                // switched off after it has finished. Otherwise the assault starts at once.
                m_resume = kAssaultDarkened;
                return true;
            }
            continue;
        case kAssaultDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(game->GetMain())) map->DisableCloud();
            m_resume = kAssaultEach;
            continue;
        case kAssaultEach: {
            // A village taken this turn no longer counts, so none is picked twice.
            const std::vector<int> candidates = m_left > 0 ? BossRules::AssaultCandidates(Game::AreaIndex, m_taken) : std::vector<int>{};
            // Reached when the quota is used up or no village remains. The field is brightened
            // first, and then the view returns to the villain.
            if (candidates.empty()) {
                m_resume = kAssaultBrightened;
                if (game->FieldBrighten(kDarkFrames)) return true;
                continue;
            }
            --m_left;
            m_village = candidates[CRandom::Rand() % unsigned(candidates.size())];
            // Recorded before the strike, since this list is what keeps the village out of the
            // next candidates.
            m_taken.push_back(m_village);
            m_resume = kAssaultTake;
            game->ScrollBGToSquare(int(world.villages[m_village].cx), int(world.villages[m_village].cy));
            return true;
        }
        case kAssaultTake:
            m_resume = kAssaultEach;
            magic.Muraderon(Game::kBossFighter, int(world.villages[m_village].cx), int(world.villages[m_village].cy), 2, self);
            return true;
        case kAssaultBrightened:
            // An assault is the only action that reports 1.
            m_result = 1;
            m_resume = kEnd;
            game->ScrollBGToSquare(int(boss.cx), int(boss.cy));
            return true;

        // ---- The second choice ----
        case kFallback: {
            // Clears the 2 left by Fallback; of the second choices only the move sets a result
            // again.
            m_result = 0;
            int r = BossRules::DrawFallback(world.turn.dark, Game::LoadedMapId, world.turn.story);
            // Without a village of his or without a second village to go to, the move is a pass.
            if (r == BossRules::kMove && !BossRules::CanMove(Game::AreaFirstVillage)) r = BossRules::kPass;
            switch (r) {
            case BossRules::kDarkness:
                return Say(self, kTextScorn, 4, kDarkness);
            case BossRules::kMove:
                return Say(self, kTextScenery, 5, kMove);
            case BossRules::kRevive:
                return Say(self, kTextRise, 6, kRevive);
            default:
                return Say(self, kTextPass, 7, kEnd);
            }
        }
        case kDarkness:
            // The value also blocks later spells, as kSpell falls back while it is not zero.
            world.turn.dark = BossRules::DrawDarkness();
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(game->GetMain())) map->DisableCloud();
            game->CreateSpriteObjectAt(kDarkLayer, kDarkSet, 0, 0, 0, 0x111);
            game->CreateSpriteObjectAt(kDarkGlow, kDarkSet, 1, 0, 0, 0x11);
            for (int id : {kDarkLeft, kDarkRight})
                if (auto curtain = game->CreateSpriteObjectAt(id, kDarkSet, 2, id == kDarkLeft ? -353 : 353, 0, 0x11))
                    curtain->SetScale(2.0f, 1.0f);
            m_frame = 0;
            m_resume = kDarknessZoom;
            // Continuing instead of returning applies the first zoom value in the same call,
            // before the new layers are left to be drawn at their initial scale.
            continue;
        case kDarknessZoom:
            if (m_frame < kDarkFramesZoom) {
                ++m_frame;
                // From 5.0 down to 1.0 in steps of 1/32.
                const float zoom = 5.0f - float(m_frame) / 32.0f;
                for (int id : {kDarkLayer, kDarkGlow})
                    if (auto* layer = Sprite(*game, id)) layer->SetScale(zoom, zoom);
                // Alternating 1 and 2 gives 3 pixels every two frames, or 192 over 128 frames: the
                // curtains move from -353 and 353 to -161 and 161.
                const int step = (m_frame % 2 == 0) ? 2 : 1;
                MoveSprite(*game, kDarkLeft, step, 0);
                MoveSprite(*game, kDarkRight, -step, 0);
                return true;
            }
            m_resume = kEnd;
            game->MessageWait(kTextDarkened, 0);
            return true;

        case kMove: {
            // The village he leaves is remembered before his square changes, because kMoveOld
            // still has to strike it.
            m_oldVillage = BossRules::BossVillage();
            m_village = BossRules::DrawMoveVillage(m_oldVillage, Game::AreaFirstVillage);
            game->CreateSpriteObjectAt(kFigure, kFigureSet, kFigureSequence, 0, -8, 0x112);
            m_frame = 0;
            m_resume = kMoveStretch;
            continue;
        }
        case kMoveStretch:
            if (m_frame < 32) {
                // Over 32 frames the figure gains 1.0 in width and loses 0.5 in height.
                if (auto* figure = Sprite(*game, kFigure)) figure->AddScale(1.0f / 32.0f, -1.0f / 64.0f);
                ++m_frame;
                return true;
            }
            QXFramework::PlaySE(kSoundMove);
            // Reset before the pause, because kMoveRise counts its own 16 frames with the same
            // field.
            m_frame = 0;
            return Wait(10, kMoveSound);
        case kMoveSound:
            m_resume = kMoveRise;
            continue;
        case kMoveRise:
            if (m_frame < 16) {
                // Takes 2.0 off the width and adds 1.0 to the height over 16 frames, while the
                // figure climbs 96 pixels.
                if (auto* figure = Sprite(*game, kFigure)) figure->AddScale(-1.0f / 8.0f, 1.0f / 16.0f);
                MoveSprite(*game, kFigure, 0, -6);
                ++m_frame;
                return true;
            }
            if (auto figure = game->GetObject(kFigure)) figure->SetVisible(0);
            // His square changes while the figure is hidden and before the scroll, which takes its
            // destination from it.
            boss.cx = world.villages[m_village].cx;
            boss.cy = world.villages[m_village].cy;
            m_resume = kMoveLand;
            game->ScrollBGToSquare(int(boss.cx), int(boss.cy));
            return true;
        case kMoveLand:
            m_resume = kMoveOld;
            magic.MagicBossAnima(m_village, 0, &boss, self);
            return true;
        case kMoveOld:
            // Reports the move as 2; the village he left is then struck with 1 as the fourth
            // argument, where the assault passes 2.
            m_result = 2;
            m_resume = kEnd;
            magic.Muraderon(Game::kBossFighter, int(world.villages[m_oldVillage].cx), int(world.villages[m_oldVillage].cy), 1, self);
            return true;

        case kRevive:
            BossRules::ReviveEnemies();
            m_resume = kEnd;
            game->MessageWait(kTextRevived, 0);
            return true;

        // Common end of the money and revenue actions, which share one open window for all their
        // messages.
        case kCloseWindow:
            m_resume = kEnd;
            if (game->MessageWindowClose(false)) return true;
            continue;
        case kWaiting:
            if (m_waitFrames > 0) {
                --m_waitFrames;
                return true;
            }
            m_resume = m_waitNext;
            continue;
        case kEnd:
        // Also catches kFinished, so a further call just reports the same result again.
        default:
            return Finish(m_result);
        }
    }
}

} // namespace GameWork
