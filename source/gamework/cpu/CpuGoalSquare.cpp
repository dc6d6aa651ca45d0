// The computer player's square to stop on after the roll: the first goal of its goal list that a
// destination of this roll serves (an ordinary player's and the devil's variant), and the last
// resort that always leaves some destination on the board cursor.
#include "event/base/WeekEventState.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"

#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/CpuSquareRules.h"
#include "gamework/rules/CpuSquareTables.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/TreasureTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace GameWork {

namespace CpuGoalSquareLocal {

// Owners 0 to 3 are the players, so "up to kOwnerFree" means a player or nobody, and anything
// above it means monsters or the devil.
constexpr int kOwnerFree = 4;
constexpr int kOwnerMonsters = 5;
constexpr int kOwnerDevil = 6;
constexpr int kFinalBossFighter = 58;
// The fighter that holds village v is v + 4, because the numbers 0 to 3 belong to the players:
// village 0 is held by fighter 4.
constexpr int kFirstEnemyFighter = 4;
constexpr int kItemCharmPotion = 19;
constexpr int kItemHoneytrap = 56;
constexpr int kItemCarePackage = 48;
constexpr int kItemShadyParcel = 64;
constexpr int kStatusCursed = 5;
constexpr int kStatusPossessed = 6;
constexpr int kStatusSealed = 7;
constexpr int kStatusPoisoned = 8;

int CurrentArea() {
    return CpuBoard::ShownMap();
}

bool OnContinent() {
    // Areas 0 to 3 are the continents; higher numbers are other maps, which use their own
    // encounter table.
    return CurrentArea() < 4;
}

// Every village: only those whose square this roll reaches are marked.
int VillageCount() {
    return WorldRecord::kVillageCount;
}

VILLAGE& Village(int v) {
    return World().villages[v];
}

bool Holds(const PlayerParam& player, int item) {
    return CpuBoard::Holds(player, item);
}

// What the goal routines read of the fighter and the turn.
class GoalSearch {
public:
    // Dereferences cpu.param and cpu.playerParam, so callers must run SetOwnFighter and test both
    // for null first. The object keeps references and is meant to live for one search.
    GoalSearch(Cpu& cpu, const Cpu::BehaviourPtr& behaviour)
        : cpu(cpu), behaviour(behaviour), work(Cpu::Work()), turn(World().turn), fighter(*cpu.param),
          player(*cpu.playerParam), self(Cpu::CurrentFighter()) {}

    Cpu& cpu;
    const Cpu::BehaviourPtr& behaviour;
    CpuWork& work;
    const TURN& turn;
    Param& fighter;
    PlayerParam& player;
    const int self;

    bool ShopsOpen() const {
        // Any one of the three conditions closes the shops: day 6, the holiday week or a nonzero
        // turn.shop.
        return turn.day != 6 && turn.w_event != Event::kWeekShopHoliday && turn.shop == 0;
    }
    bool Wanted() const { return fighter.status[kCpuStatusWanted] != 0; }
    bool Status(int slot) const { return fighter.status[static_cast<std::size_t>(slot)] != 0; }

    // The first reachable square of kinds low..high, put on the cursor.
    bool Kind(int low, int high) const { return cpu.CpFindKindInReach(low, high - low + 1, 0, behaviour) >= 0; }
    // The reachable square (x, y) of map, put on the cursor.
    bool Place(int x, int y, int map) const { return cpu.CpFindPlaceInReach(x, y, map, behaviour) >= 0; }
    bool VillageSquare(int v) const {
        // Villages are looked up on map 0, whichever continent they belong to.
        return Place(static_cast<int>(Village(v).cx), static_cast<int>(Village(v).cy), 0);
    }
    bool Marked(int v) const { return work.villageMarks[static_cast<std::size_t>(v)] != 0; }
    // The reachable square the cursor is on is one no unbeatable fighter stands on.
    bool CursorSafe(int kind) const {
        // Judges the square under the cursor, so a successful Kind or Place has to come just
        // before it.
        return cpu.CpStopSafe(Game::BoardCursor.column, Game::BoardCursor.row, CurrentArea(), kind) == 0;
    }

    // A cure at the church is paid for.
    bool CurePaid() const {
        const int money = fighter.money;
        // Money for one of the ailments is enough, even if another costs more: with slots 2 and 8
        // set and 500 in hand the first test passes. Possessed and cursed count only at the value
        // 1.
        return (Status(2) && money >= 100) || (Status(3) && money >= 400) || (Status(kStatusSealed) && money >= 800) ||
               (Status(kStatusPoisoned) && money >= 1000) ||
               (fighter.status[kStatusPossessed] == 1 && money >= 1200) ||
               (fighter.status[kStatusCursed] == 1 && money >= 1500);
    }

    // Kinds 90 to 99 are the inns, and below 200 money they are not looked for.
    bool Heal() const { return fighter.money >= 200 && Kind(90, 99); }

    bool Cure() const {
        // On continents 0 and 1 the castle, kind 50, is tried first and without a look at the
        // money.
        if (player.ct < 2 && Kind(50, 50)) return true;
        // Continent 0 has no church (kind 99 is an inn).
        return player.ct >= 1 && CurePaid() && Kind(99 + player.ct, 99 + player.ct);
    }

    // Looks for a fight that suits the fighter's level: on a continent a beatable monster village
    // first, then an encounter square; elsewhere encounter squares only.
    bool LevelUp() const {
        const CpuLevels& levels = cpu.levels;
        const int lv = static_cast<int>(fighter.lv);
        if (OnContinent()) {
            for (int v = VillageCount() - 1; v >= 0; --v)
                if (Marked(v) && Village(v).owner == kOwnerMonsters && VillageSquare(v) &&
                    cpu.CpCanBeat(v + kFirstEnemyFighter) != 0)
                    return true;
            for (std::size_t i = 0; i < CpuEncounterTableA.size(); ++i) {
                const CpuEncounterRow& row = CpuEncounterTableA[i];
                // The level has to match exactly, so a row for level 5 is not used by a fighter of
                // level 6.
                if (row.place != player.ct || levels.encounterA[i] != lv) continue;
                // The order matters: Kind puts the cursor on the square that CursorSafe then
                // judges.
                if (Kind(row.kind, row.kind) && CursorSafe(row.kind)) return true;
            }
            return false;
        }
        for (std::size_t i = 0; i < CpuEncounterTableB.size(); ++i) {
            const CpuEncounterRow& row = CpuEncounterTableB[i];
            // Off the continents the rows are chosen by the fighter's map instead of the
            // continent.
            if (row.place != fighter.map || levels.encounterB[i] != lv) continue;
            if (Kind(row.kind, row.kind) && CursorSafe(row.kind)) return true;
        }
        return false;
    }

    // Ranks count from 1, so the last player's rank equals the number of players.
    bool Last() const { return static_cast<int>(player.rank) == GetPlayerCount(); }

    // Tries the sources of money in a fixed order: squares 43 and 42, a bank with a good sum,
    // savings against a debt, the player's own villages and last the villages of others. The first
    // one in reach ends the search with the cursor on it.
    bool Money() const {
        if (Kind(43, 43)) return true;
        if ((Last() || fighter.money < 0) && Kind(42, 42)) return true;
        if (turn.day <= 4) {
            if (fighter.status[kCpuStatusKeepVillages] == 0 && turn.w_event != Event::kWeekStrike) {
                // Steps through the reachable banks, kinds 110 to 118, by restarting the search
                // after the last index found. Leaving out the step at the end would find the same
                // bank forever.
                for (int start = 0;;) {
                    const int index = cpu.CpFindKindInReach(110, 9, start, behaviour);
                    if (index < 0) break;
                    // CpFindKindInReach leaves the kind it found in cpu.foundKind, and this turns
                    // it into a bank number: kind 112 is bank 2.
                    const int bank = cpu.foundKind - 110;
                    // The test self < 4 has to come before the total is read, as it is indexed by
                    // player. In week 3 the total must be above 2400.
                    if (bank >= 0 && bank < WorldRecord::kBankCount && self < 4 &&
                        World().banks[bank].total[static_cast<std::size_t>(self)] > turn.week * 800)
                        return true;
                    start = index + 1;
                }
            }
            // Worth a visit only if the savings more than cover the debt: money -300 with savings
            // 500 passes, with savings 300 it does not.
            if (fighter.money < 0 && player.savings + fighter.money > 0 && Kind(110, 118)) {
                // Records that the stop is meant for a withdrawal.
                work.withdrawWish = 1;
                return true;
            }
        }
        // While this holds, no village counts as a source of money, neither the player's own nor
        // another's; the banks above are not affected.
        const bool storyHold = turn.story == 2 && turn.event != 0;
        for (int v = VillageCount() - 1; v >= 0; --v) {
            const VILLAGE& village = Village(v);
            // VillageSquare comes last because it moves the cursor, which should happen only for a
            // village that passes the other tests.
            if (!Marked(v) || static_cast<int>(village.owner) != self || turn.w_event == Event::kWeekStrike ||
                storyHold || fighter.status[kCpuStatusKeepVillages] != 0 || !VillageSquare(v))
                continue;
            // Both limits must be passed. In week 2 with an income of 300 they are 1300 and 1500,
            // so a total of 1400 is not enough and 1600 is.
            if (village.total > turn.week * 400 + 500 && village.total > village.income * 5) return true;
            // The range test protects the table lookup from a village without a treasure, whose
            // trs is -1.
            if (village.trs >= 0 && village.trs < kTreasureCount && TreasureTable[village.trs].kind >= 1) return true;
        }
        for (int v = VillageCount() - 1; v >= 0; --v) {
            const VILLAGE& village = Village(v);
            const int owner = static_cast<int>(village.owner);
            // Leaves out the player's own villages, those of the partner in union_p and those
            // without a treasure.
            if (!Marked(v) || storyHold || owner > 3 || owner == self || turn.w_event == Event::kWeekStrike ||
                owner == player.union_p || village.trs == -1 || !VillageSquare(v))
                continue;
            // Last and in debt, the player looks for a village whose total brings the money above
            // 1000: with -500 a total of 1600 gives 1100 and passes.
            if (Last() && fighter.money < 0 && fighter.money + village.total > 1000) return true;
            if (village.total > turn.week * 1000 && village.total > village.income * 5) return true;
        }
        return false;
    }

    // Item or magic shopping (shops first, then the box of the same goods).
    bool Shopping(int param, int shopLow, int box, int index) const {
        if (ShopsOpen() && param == 0 && !Wanted() && Kind(shopLow, shopLow + 9)) return true;
        // villageTry is set by TakeVillage, so once an earlier goal considered a village the box
        // is no longer sought. The box is also left out for goals after the second in the list.
        if (cpu.villageTry != 0 || index > 1) return false;
        // The first goal decides whether a detour to a box is allowed at all; arms, the final boss
        // and the story rule it out.
        const int first = work.goals.Count() > 0 ? work.goals[0].kind : kGoalNone;
        if (first == kGoalBuyArms || first == kGoalFinalBoss || first == kGoalStory) return false;
        return Kind(box, box);
    }

    bool FinalBoss() const {
        for (int v = 0; v < VillageCount(); ++v)
            if (Village(v).owner == kOwnerDevil) return VillageSquare(v);
        return false;
    }

    bool TakeVillage(int param) const {
        for (int v = VillageCount() - 1; v >= 0; --v) {
            if (!Marked(v)) continue;
            const VILLAGE& village = Village(v);
            // Here 0 means that the square may be used; any other answer skips the village.
            if (cpu.CpSquareSafe(static_cast<int>(village.cx), static_cast<int>(village.cy)) != 0) continue;
            const int owner = static_cast<int>(village.owner);
            // Another player's village counts only at level 2, with one of the two items in hand
            // and while the fighter is not sealed.
            const bool charmed = owner < 4 && owner != self && village.lv == 2 && !Status(kStatusSealed) &&
                                 (Holds(player, kItemCharmPotion) || Holds(player, kItemHoneytrap));
            if (owner == kOwnerFree || charmed || (param == 0 && owner == kOwnerMonsters)) {
                // Set before the reach test, so a village that fits but is out of reach still
                // keeps Shopping from turning to a box later in this walk.
                cpu.villageTry = 1;
                if (VillageSquare(v)) return true;
            }
        }
        return false;
    }

    bool Story() const {
        // Joins the tens of the event with the story number: event 23 in story 2 gives 2 * 100 + 2
        // = 202.
        const int key = (turn.event / 10) * 100 + turn.story;
        for (CpuStoryRow& row : cpu.storyTable) {
            if (row.stage == -1) break;
            // A marker in x is replaced by the real square in cpu.storyTable itself, because row
            // is a reference. This happens before the stage test, so rows of other stages are
            // filled in too.
            if (row.x == kStoryAtFinalBoss) {
                const Param& boss = Cpu::FighterParam(kFinalBossFighter);
                row.x = static_cast<int>(boss.cx);
                row.y = static_cast<int>(boss.cy);
            } else if (row.x == kStoryAtHell) {
                row.x = turn.hell_cx;
                row.y = turn.hell_cy;
            }
            if (row.stage != key || row.map != CurrentArea() || static_cast<int>(fighter.lv) < row.level) continue;
            // A kind of -1 means that the row names one square by its coordinates; otherwise any
            // reachable square of that kind serves.
            if (row.kind == -1 ? Place(row.x, row.y, CurrentArea()) : Kind(row.kind, row.kind)) return true;
        }
        return false;
    }

    bool OpenChest() const {
        Goods& goods = Goods::GetInstance();
        for (const CpuChestRow& chest : CpuChestTable) {
            if (chest.area != CurrentArea()) continue;
            // The chest's goods value packs the category and the id together, and the two masks
            // take them apart.
            const int category = chest.goods & kGoodsCategoryMask;
            const int id = chest.goods & kGoodsIdMask;
            // Stays -1 for goods that are not a weapon, armor or shield; these skip the comparison
            // and are worth the way in any case.
            int worn = -1;
            if (category == kGoodsWeapon) worn = static_cast<int>(player.weapon);
            if (category == kGoodsArmor) worn = static_cast<int>(player.armor);
            if (category == kGoodsShield) worn = static_cast<int>(player.shield);
            // Only weaker equipment is passed over, so a chest with equal power is still sought.
            if (worn >= 0 && goods.GetGoodsPower(category, id) < goods.GetGoodsPower(category, worn)) continue;
            if (Place(chest.x, chest.y, CurrentArea())) return true;
        }
        return false;
    }

    // A box first; the castle only while the shops are open to the player; then any shop, inn,
    // church or bank.
    bool DevilNear() const {
        if (Kind(40, 44)) return true;
        if (ShopsOpen() && !Wanted() && Kind(50, 50)) return true;
        return Kind(60, 119);
    }

    bool LeaveArea() const {
        // An area may have several exit rows; they are tried in table order until one is in reach.
        for (const CpuAreaExitRow& exit : CpuAreaExitTable)
            if (exit.area == CurrentArea() && Kind(exit.kind, exit.kind)) return true;
        return false;
    }

    bool Deliver() const {
        // Each parcel has its own target village in the turn record. The bounds are tested before
        // Marked and Village use the number, and a village held by monsters or the devil is no
        // target.
        const auto deliver = [this](int item, int v) {
            return Holds(player, item) && v >= 0 && v < VillageCount() && Marked(v) &&
                   Village(v).owner <= kOwnerFree && VillageSquare(v);
        };
        return deliver(kItemCarePackage, turn.nimotu) || deliver(kItemShadyParcel, turn.gokuhi);
    }

    // The way to the trip continent when a goal of the trip's kind found nothing here.
    bool Trip(int kind) const {
        if (work.tripContinent < 0 || kind != work.tripGoalKind || work.tripFunds != 1) return false;
        // Continent 0 has no church, so the trip starts at the castle there; elsewhere any church,
        // kinds 100 to 109, will do.
        return player.ct == 0 ? Kind(50, 50) : Kind(100, 109);
    }

    // Maps a goal to its search. True means that the cursor is on a square that serves the goal;
    // kinds without a case give false, and the caller goes on to Trip.
    bool Goal(const CpuGoal& goal, int index) const {
        switch (goal.kind) {
        case kGoalHeal:
            return Heal();
        case kGoalCure:
            return Cure();
        case kGoalLevelUp:
            return LevelUp();
        case kGoalMoney:
            return Money();
        case kGoalBuyItems:
            return Shopping(goal.param, 70, 40, index);
        case kGoalBuyMagic:
            return Shopping(goal.param, 80, 41, index);
        case kGoalBuyArms:
            // The goal's param picks one shop of the group: param 2 looks for kind 62 alone.
            return ShopsOpen() && !Wanted() && Kind(60 + goal.param, 60 + goal.param);
        case kGoalBuyBattleMagic:
            return ShopsOpen() && !Wanted() && Kind(80 + goal.param, 80 + goal.param);
        case kGoalSellTreasure:
            return ShopsOpen() && !Wanted() && Kind(70, 79);
        case kGoalFinalBoss:
            return FinalBoss();
        case kGoalTakeVillage:
            return TakeVillage(goal.param);
        case kGoalStory:
            return Story();
        case kGoalOpenChest:
            return OpenChest();
        case kGoalSellGoods:
            return ShopsOpen() && Kind(60, 89);
        case kGoalDeposit:
            return Kind(110, 118);
        case kGoalDevilNear:
            return DevilNear();
        case kGoalLeaveArea:
            return LeaveArea();
        case kGoalDeliver:
            return Deliver();
        case kGoalCasino:
            return Kind(52, 53);
        default:
            return false;
        }
    }

    // The devil's villages: marked ones from the last down whose owner passes.
    template <class Test> bool DevilVillage(Test ownerPasses) const {
        for (int v = VillageCount() - 1; v >= 0; --v) {
            if (!Marked(v) || !ownerPasses(static_cast<int>(Village(v).owner))) continue;
            cpu.villageTry = 1;
            if (VillageSquare(v)) return true;
        }
        return false;
    }

    // The devil's attack: the other players by rank, on a square where they can be met.
    bool DevilAttack() const {
        // Only a devil with the Normal comType looks for a player's square here.
        if (player.comType != PlayerParam::ComType::Normal) return false;
        const int players = std::min(GetPlayerCount(), 4);
        std::vector<int> order;
        // Sorts by rank from 1 to 4, with equal ranks in player order, so the best placed player
        // is tried first.
        for (int rank = 1; rank <= 4; ++rank)
            for (int p = 0; p < players; ++p)
                if (p != self && static_cast<int>(GetPlayerParam(p).rank) == rank) order.push_back(p);
        const Game::BoardCells cells = CpuBoard::Cells(behaviour);
        for (const int p : order) {
            const Param& other = GetPlayerParam(p).p;
            if (other.map != CurrentArea() || !cells.Valid()) continue;
            const int kind = cells.At(static_cast<int>(other.cx), static_cast<int>(other.cy));
            // Accepts the same square kinds as the attack check in CpChkGoDevil: below 40, or 120
            // to 179.
            if (!(kind < 40 || (kind >= 120 && kind <= 179))) continue;
            // CollectTargets looks from the cursor, so the other player's square goes there first;
            // Place then tests whether this roll reaches it.
            Game::BoardCursor = {static_cast<std::int32_t>(other.cx), static_cast<std::int32_t>(other.cy)};
            if (Game::CollectTargets(0, 0, Game::LoadedMapId) != 0) continue;
            if (Place(static_cast<int>(other.cx), static_cast<int>(other.cy), other.map)) return true;
        }
        return false;
    }

    // The devil recovers at villages of monsters or its own side, owner above 4, and levels up or
    // takes villages among the rest, owner up to 4.
    bool DevilGoal(const CpuGoal& goal) const {
        switch (goal.kind) {
        case kGoalHeal:
        case kGoalCure:
            return DevilVillage([](int owner) { return owner > kOwnerFree; });
        case kGoalLevelUp:
        case kGoalTakeVillage:
            return DevilVillage([](int owner) { return owner <= kOwnerFree; });
        case kGoalDevilAttack:
            return DevilAttack();
        case kGoalLeaveArea:
            return LeaveArea();
        default:
            return false;
        }
    }
};

} // namespace CpuGoalSquareLocal

int Cpu::CpGoalSquare(const BehaviourPtr& behaviour) {
    // Reset before the walk, since Shopping reads the value that TakeVillage may set for an
    // earlier goal in the same list.
    villageTry = 0;
    SetOwnFighter();
    if (param == nullptr || playerParam == nullptr) return -1;
    const CpuGoalSquareLocal::GoalSearch search(*this, behaviour);
    const CpuGoalList& goals = Work().goals;
    for (int j = 0; j < goals.Count(); ++j) {
        // Trip is tried for a goal before the next goal gets its turn, so the way to another
        // continent can win over a less wanted goal that is in reach.
        if (search.Goal(goals[j], j) || search.Trip(goals[j].kind)) return 0;
    }
    return -1;
}

int Cpu::CpDevilGoalSquare(const BehaviourPtr& behaviour) {
    villageTry = 0;
    SetOwnFighter();
    if (param == nullptr || playerParam == nullptr) return -1;
    const CpuGoalSquareLocal::GoalSearch search(*this, behaviour);
    // Same walk with the devil's mapping. A goal such as UseItem has no square there and is passed
    // over unless Trip serves it.
    for (const CpuGoal& goal : Work().goals)
        if (search.DevilGoal(goal) || search.Trip(goal.kind)) return 0;
    return -1;
}

void Cpu::CpAnySquare(const BehaviourPtr& behaviour) {
    SetOwnFighter();
    // An empty destination list has to stop here, because the random draw at the end divides by
    // DestCount.
    if (Game::DestCount <= 0 || param == nullptr) return;
    const Game::BoardCells cells = CpuBoard::Cells(behaviour);
    if (!cells.Valid()) return;
    const int self = CurrentFighter();
    const auto put = [&cells](std::int32_t cell) {
        // Cells are numbered row by row: with 16 columns, cell 37 is column 5, row 2.
        Game::BoardCursor = {cell % cells.columns, cell / cells.columns};
    };
    const bool wanted = param->status[kCpuStatusWanted] != 0;
    const int lv = static_cast<int>(param->lv);
    for (int i = 0; i < Game::DestCount; ++i) {
        const std::int32_t cell = Game::DestList[static_cast<std::size_t>(i)];
        put(cell);
        const int kind = cells.cells[cell];
        // A wanted fighter takes the first box in the list at once, before the level and safety
        // tests below.
        if (wanted && kind >= 40 && kind <= 44) return;
        if (kind >= 10 && kind <= 39) {
            // An encounter square the tables do not know is not sought.
            int level = -1;
            if (CpuGoalSquareLocal::OnContinent()) {
                const int row = CpuFirstLevelRow(CpuEncounterTableA, playerParam ? playerParam->ct : -1, kind);
                if (row >= 0) level = levels.encounterA[static_cast<std::size_t>(row)];
            } else {
                const int row = CpuFirstLevelRow(CpuEncounterTableB, CpuGoalSquareLocal::CurrentArea(), kind);
                if (row >= 0) level = levels.encounterB[static_cast<std::size_t>(row)];
            }
            if (level < 0 || lv < level) continue;
        }
        // Squares of kinds 20 and 34 are skipped unless the player holds the treasure
        // kCpuDamageWard.
        if ((kind == 20 || kind == 34) && Game::GetTreasureCount(self, kCpuDamageWard) == 0) continue;
        if (CpStopSafe(Game::BoardCursor.column, Game::BoardCursor.row, param->map, kind) != 0) continue;
        // Village squares start at kind 120, so kind 125 is village 5; for smaller kinds the
        // result is negative and fails the range test.
        const int village = kind - 120;
        const bool ownVillage = village >= 0 && village < WorldRecord::kVillageCount &&
                                static_cast<int>(World().villages[village].owner) == self;
        // Returning here leaves the cursor where put placed it. Shops, churches, banks and
        // villages of others are not taken in this pass.
        if (kind < 50 || ownVillage) return;
    }
    // When nothing passed, any destination is drawn, including those the loop turned down, so that
    // the fighter still has a square to stop on.
    const auto index = CRandom::Rand() % static_cast<std::uint32_t>(Game::DestCount);
    put(Game::DestList[index]);
}

} // namespace GameWork
