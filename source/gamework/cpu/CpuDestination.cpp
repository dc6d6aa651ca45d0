// Where the computer player heads before the roll: the first goal of its list that a square within
// reach (or an item, or field magic) can serve. Also the win estimate and the two square tests
// that every computer decision shares.
#include "gamework/cpu/Cpu.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/menu/MenuWords.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/TreasureTable.h"

#include <vector>

namespace GameWork {

namespace CpuDestinationLocal {

using Ptr = QXFramework::Behaviour::Ptr;

constexpr int kFinalBoss = 58;
constexpr int kDefenceMagicBounce = 15;
constexpr int kAttackMagicBanish = 19;

float Power(unsigned attackMagic) {
    return static_cast<float>(
        Goods::GetInstance().GetGoodsPower(kGoodsAttackMagic, static_cast<int>(attackMagic)));
}

// A percentage taken off magic damage; an id beyond the table takes off nothing.
float Cut(unsigned defenceMagic) {
    return defenceMagic < DefenceMagicTable.size() ? static_cast<float>(DefenceMagicTable[defenceMagic].cut)
                                                   : 0.0f;
}

// One way of serving a goal, tried in list order: a square of a kind range (Masu) or a place
// (Place) within reach, or an item or field magic to use at once.
struct GoalTry {
    enum Kind { kMasu, kPlace, kUseItem, kCast, kWarpNow };
    Kind kind;
    // The meaning depends on the kind: first square kind and count for kMasu; x, y and map for
    // kPlace; the item or magic id in a for the rest.
    int a = 0, b = 0, c = 0;
    int itemFlag = 0;
    // Makes Served test the found square with CpStopSafe, so that a rival or monster too strong to
    // beat there rejects the try.
    bool stopSafe = false;
    bool bankAttack = false; // sets the bank-attack wish before the search
    bool withdraw = false;   // sets the withdraw wish on success
    int targetWord = -1;     // the CPU target word put before an item use, -1 none
};

GoalTry Masu(int first, int count, int itemFlag, bool stopSafe = false) {
    // The values are matched to GoalTry's fields by position, so changing the order of those
    // fields changes what these helpers set.
    return {GoalTry::kMasu, first, count, 0, itemFlag, stopSafe};
}
GoalTry Place(int x, int y, int map, int itemFlag) {
    return {GoalTry::kPlace, x, y, map, itemFlag};
}
GoalTry UseItem(int item, int target = -1) {
    GoalTry t{GoalTry::kUseItem, item};
    t.targetWord = target;
    return t;
}

bool OwnerIsOtherPlayer(unsigned owner, int me) {
    // Values 0 to 3 are players. Higher ones are other states, of which the code here tests 4, 5
    // and 6.
    return owner <= 3 && static_cast<int>(owner) != me;
}

// The ways of serving goal g, then the trip rule's, in the order they are tried.
std::vector<GoalTry> GoalTries(Cpu& cpu, const CpuGoal& g) {
    std::vector<GoalTry> tries;
    WorldRecord& world = World();
    const TURN& turn = world.turn;
    CpuWork& work = Cpu::Work();
    Param& p = *cpu.param;
    PlayerParam& pp = *cpu.playerParam;
    const int me = Cpu::CurrentFighter();
    const int shown = CpuBoard::ShownMap();
    const int villages = CpuBoard::OpenVillageCount();
    const bool shopsOpen = CpuBoard::ShopsOpen(p);
    const bool itemsAllowed = CpuBoard::ItemsAllowed(pp);
    const int players = GetPlayerCount();
    auto marked = [&](int v) { return work.villageMarks[static_cast<std::size_t>(v)] == 1; };
    auto village = [&](int v) -> VILLAGE& { return world.villages[v]; };

    switch (g.kind) {
    case kGoalDeliver: {
        const std::pair<int, int> parcels[] = {{48, turn.nimotu}, {64, turn.gokuhi}};
        for (const auto& parcel : parcels) {
            const int v = parcel.second;
            // The range test must stand before marked(v) and village(v), which index by v without
            // checking.
            if (CpuBoard::Holds(pp, parcel.first) && v >= 0 && v < 54 && marked(v) && village(v).owner < 5)
                tries.push_back(Masu(120 + v, 1, 1, true));
        }
        break;
    }
    case kGoalDeposit:
        tries.push_back(Masu(110, 9, 1));
        break;
    case kGoalHeal:
        if (itemsAllowed && g.param != 0)
            tries.push_back(UseItem(g.param));
        else if (p.money >= 200)
            tries.push_back(Masu(90, 10, 1));
        break;
    case kGoalCure: {
        if (itemsAllowed && g.param != 0) {
            tries.push_back(UseItem(g.param));
            break;
        }
        if (pp.ct < 2) tries.push_back(Masu(50, 1, 1));
        // -1 means that no ailment can be paid for, and the church is left out. Later lines
        // override earlier ones: with statuses 3 and 8 set, 500 money gives 0 and 1000 gives 1.
        int flag = -1;
        const auto& s = p.status;
        if (s[2] != 0 && p.money >= 100) flag = 0;
        if (s[3] != 0 && p.money >= 400) flag = 0;
        if (s[7] != 0 && p.money >= 800) flag = 0;
        if (s[8] != 0 && p.money >= 1000) flag = 1;
        if (s[6] == 1 && p.money >= 1200) flag = 1;
        if (s[5] == 1 && p.money >= 1500) flag = 1;
        // Continent 0 has no church (kind 99 is an inn).
        if (flag >= 0 && pp.ct >= 1) tries.push_back(Masu(99 + pp.ct, 1, flag));
        break;
    }
    case kGoalLevelUp:
        if (shown < 4)
            for (int v = villages - 1; v >= 0; --v)
                if (marked(v) && village(v).owner == 5 && cpu.CpCanBeat(v + 4) == 1)
                    tries.push_back(Masu(120 + v, 1, 1));
        break;
    case kGoalMoney: {
        tries.push_back(Masu(43, 1, 0));
        if (shown >= 4) break;
        const bool noBankTrouble = p.status[31] == 0 && turn.w_event != Event::kWeekStrike;
        if (turn.day < 5) {
            // A rank equal to the player count is last place. Only then is a bank holding a
            // rival's large deposit a target, over 10000 in week 5, and the search stops at the
            // first such bank.
            if (static_cast<int>(pp.rank) == players && noBankTrouble) {
                for (int b = 0; b < WorldRecord::kBankCount; ++b) {
                    bool rich = false;
                    for (int o = 0; o < players && o < 4; ++o)
                        if (o != me && world.banks[b].total[static_cast<std::size_t>(o)] > turn.week * 2000)
                            rich = true;
                    if (!rich) continue;
                    GoalTry t = Masu(110 + b, 1, 1);
                    t.bankAttack = true;
                    tries.push_back(t);
                    break;
                }
            }
            if (noBankTrouble)
                for (int b = 0; b < WorldRecord::kBankCount; ++b)
                    if (me < 4 && world.banks[b].total[static_cast<std::size_t>(me)] >= turn.week * 800)
                        tries.push_back(Masu(110 + b, 1, 1));
            // Withdrawing is worth it only if savings more than cover the debt: 500 saved against
            // -300 passes, 300 doesn't.
            if (p.money < 0 && pp.savings + p.money > 0)
                for (int b = 0; b < WorldRecord::kBankCount; ++b) {
                    GoalTry t = Masu(110 + b, 1, 1);
                    t.withdraw = true;
                    tries.push_back(t);
                }
        }
        const bool storyHold = turn.story == 2 && turn.event != 0;
        if (turn.w_event != Event::kWeekStrike && !storyHold && p.status[31] == 0)
            for (int v = villages - 1; v >= 0; --v) {
                const VILLAGE& vl = village(v);
                if (!marked(v) || static_cast<int>(vl.owner) != me) continue;
                // Both limits must be passed: in week 6 the total has to exceed 2900 and also five
                // times the village's income.
                const bool rich = vl.total > turn.week * 400 + 500 && vl.total > vl.income * 5;
                // The range test comes first because trs indexes the treasure table.
                const bool treasure = vl.trs >= 0 && vl.trs < kTreasureCount &&
                                      TreasureTable[static_cast<std::size_t>(vl.trs)].kind > 0;
                if (rich || treasure) tries.push_back(Masu(120 + v, 1, 1, true));
            }
        if (!storyHold && turn.w_event != Event::kWeekStrike)
            for (int v = villages - 1; v >= 0; --v) {
                const VILLAGE& vl = village(v);
                if (!marked(v) || !OwnerIsOtherPlayer(vl.owner, me)) continue;
                // The last player in debt accepts a smaller village, if its total would clear the
                // debt by more than 1000: at -500 money it must exceed 1500.
                const bool desperate =
                    static_cast<int>(pp.rank) == players && p.money < 0 && vl.total + p.money > 1000;
                const bool rich = vl.total > turn.week * 1000 && vl.total > vl.income * 5;
                if (!desperate && !rich) continue;
                // Villages whose trs is -1 and those of the union partner are passed over; a
                // negative union_p means there is no partner to spare.
                if (vl.trs == -1 || (pp.union_p >= 0 && pp.union_p == static_cast<int>(vl.owner))) continue;
                tries.push_back(Masu(120 + v, 1, 0, true));
            }
        break;
    }
    case kGoalBuyItems:
        // param must be 0: a failed shop test left -1, and such a goal gets no square.
        if (shopsOpen && g.param == 0) tries.push_back(Masu(70, 10, 1));
        break;
    case kGoalBuyMagic:
        if (shopsOpen && g.param == 0) tries.push_back(Masu(80, 10, 0));
        break;
    case kGoalBuyArms:
        if (shopsOpen) tries.push_back(Masu(60 + g.param, 1, 2));
        break;
    case kGoalBuyBattleMagic:
        if (shopsOpen) tries.push_back(Masu(80 + g.param, 1, 1));
        break;
    case kGoalSellTreasure:
        if (shopsOpen) tries.push_back(Masu(70, 10, 1));
        break;
    case kGoalFinalBoss:
        for (int v = 0; v < 54; ++v) {
            if (village(v).owner != 6) continue;
            tries.push_back(Masu(120 + v, 1, 2));
            // With comType 0 one village is enough; for the other types every village of owner 6
            // becomes a try.
            if (static_cast<int>(pp.comType) == 0) break;
        }
        break;
    case kGoalTakeVillage:
        for (int v = villages - 1; v >= 0; --v) {
            const VILLAGE& vl = village(v);
            // The test is repeated here because the goal says only that some village qualifies,
            // not which one.
            if (!marked(v) || cpu.CpSquareSafe(static_cast<int>(vl.cx), static_cast<int>(vl.cy)) != 0)
                continue;
            if (vl.owner == 4)
                tries.push_back(Masu(120 + v, 1, 1));
            else if (OwnerIsOtherPlayer(vl.owner, me) && vl.lv == 2 && p.status[7] == 0 &&
                     (CpuBoard::Holds(pp, 19) || CpuBoard::Holds(pp, 56)))
                tries.push_back(Masu(120 + v, 1, 1, true));
            else if (g.param == 0 && vl.owner == 5)
                tries.push_back(Masu(120 + v, 1, 1));
        }
        break;
    case kGoalStory: {
        // Packs story and the tens of the event into one number: story 10 with event 25 gives 10 +
        // 100 * 2 = 210.
        const int key = turn.story + 100 * (turn.event / 10);
        const Param& boss = Cpu::FighterParam(kFinalBoss);
        for (CpuStoryRow& row : cpu.storyTable) {
            // Stage -1 marks the end of the table; rows after it are never read.
            if (row.stage == -1) break;
            if (row.x == kStoryAtFinalBoss) {
                row.x = static_cast<int>(boss.cx);
                row.y = static_cast<int>(boss.cy);
            } else if (row.x == kStoryAtHell) {
                row.x = turn.hell_cx;
                row.y = turn.hell_cy;
            }
            if (row.stage != key || row.map != shown || row.level > static_cast<int>(p.lv)) continue;
            // A row of kind -1 is found by its coordinates, any other by its square kind.
            tries.push_back(row.kind == -1 ? Place(row.x, row.y, row.map, 2) : Masu(row.kind, 1, 1));
        }
        break;
    }
    case kGoalOpenChest: {
        Goods& goods = Goods::GetInstance();
        const bool aggressive = static_cast<int>(pp.comType) == 1;
        for (const CpuChestRow& chest : CpuChestTable) {
            if (chest.area != shown) continue;
            const int category = chest.goods & kGoodsCategoryMask;
            const int id = chest.goods & kGoodsIdMask;
            bool skip = false;
            // Passes over a chest whose goods are weaker than those worn. Equal power is still
            // worth the walk, unless an aggressive player already wears that very piece.
            auto equipment = [&](unsigned worn, std::initializer_list<int> best) {
                const int wornId = static_cast<int>(worn);
                if (goods.GetGoodsPower(category, id) < goods.GetGoodsPower(category, wornId)) skip = true;
                if (aggressive && id == wornId) skip = true;
                if (aggressive && wornId != 0)
                    for (const int b : best)
                        if (id == b) skip = true;
            };
            if (category == kGoodsWeapon) equipment(pp.weapon, {37, 38, 46, 49, 55, 57});
            if (category == kGoodsArmor) equipment(pp.armor, {28, 29, 30});
            if (category == kGoodsShield) equipment(pp.shield, {26});
            if (category == kGoodsTreasure && aggressive && Game::GetTreasureCount(me, id) != 0) skip = true;
            if (!skip) tries.push_back(Place(chest.x, chest.y, chest.area, 0));
        }
        break;
    }
    case kGoalSellGoods:
        // Kinds 60 to 89 take in the arms, item and magic shops that the buying goals search
        // separately.
        if (shopsOpen) tries.push_back(Masu(60, 30, 1));
        break;
    case kGoalUseItem:
        // The item-use step's choice takes its own target along (the attack choices that ran after
        // it may have aimed the target word elsewhere).
        if (itemsAllowed)
            tries.push_back(UseItem(g.param, g.param == cpu.itemUseResult ? cpu.itemUseTarget : -1));
        break;
    case kGoalCastMagic:
        // Magic draws on slot 1 of the use points, items on slot 0.
        if (pp.n_magic != 0 && Game::CpuUsePoints[1] > 0) tries.push_back({GoalTry::kCast, g.param});
        break;
    case kGoalDevilNear:
        // Goes from narrow to broad: kinds 40 to 44, then 50, then everything from 60 to 119,
        // which takes in shops, inns, churches and banks.
        tries.push_back(Masu(40, 5, 0));
        if (shopsOpen) tries.push_back(Masu(50, 1, 0));
        tries.push_back(Masu(60, 60, 0));
        break;
    case kGoalLeaveArea:
        if (itemsAllowed && g.param != 0) {
            tries.push_back(UseItem(g.param));
            break;
        }
        for (const CpuAreaExitRow& exit : CpuAreaExitTable)
            if (exit.area == shown) tries.push_back(Masu(exit.kind, 1, 1));
        break;
    case kGoalCasino:
        tries.push_back(Masu(52, 2, 0));
        break;
    default:
        break;
    }

    // The trip rule.
    if (work.tripContinent != -1 && g.kind == work.tripGoalKind) {
        if (work.tripFunds == 1) {
            tries.push_back(pp.ct == 0 ? Masu(50, 1, 1) : Masu(100, 10, 1));
        } else if (!CpuBoard::InTheDark() && itemsAllowed && work.tripContinent != pp.ct) {
            if (CpuBoard::HoldsUsable(me, 15)) {
                // Unlike the other travel items this one ends the search with result 1 instead of
                // 0.
                tries.push_back({GoalTry::kWarpNow, 15});
            } else if (turn.day != 6 && CpuBoard::HoldsUsable(me, 16)) {
                tries.push_back(UseItem(16));
            } else if (CpuBoard::HoldsUsable(me, 17)) {
                for (int v = 0; v < villages; ++v)
                    if (static_cast<int>(village(v).owner) == me &&
                        static_cast<int>(village(v).continent) == work.tripContinent) {
                        // The target word is 100 plus the village, 112 for village 12. The village
                        // must be the player's own and lie on the trip's continent.
                        tries.push_back(UseItem(17, 100 + v));
                        break;
                    }
            }
        }
    }
    return tries;
}

// Walks the goals and, within each, its tries, pausing whenever a square search suspends. The
// answer goes to destResult: 1 for a square found or item 15, 0 for another item or magic to use,
// -1 when the list is exhausted.
class CoCpChkGo : public QXFramework::Behaviour::Co {
public:
    explicit CoCpChkGo(Cpu& cpu) : m_cpu(cpu) {}

    bool operator()(Ptr self) override {
        CpuWork& work = Cpu::Work();
        switch (m_resume) {
        case kStart:
            m_cpu.SetOwnFighter();
            m_goal = 0;
            m_index = 0;
            m_tries.clear();
            [[fallthrough]];
        case kNext:
            for (;;) {
                // A loop rather than a single test, because a goal may yield no tries at all and
                // several such goals can follow one another.
                while (m_index >= m_tries.size()) {
                    if (m_goal >= work.goals.Count() || !m_cpu.playerParam) return Finish(-1);
                    m_tries = GoalTries(m_cpu, work.goals[m_goal++]);
                    m_index = 0;
                }
                const GoalTry& t = m_tries[m_index];
                switch (t.kind) {
                case GoalTry::kUseItem:
                    if (t.targetWord >= 0) Game::CpuChosenTarget = t.targetWord;
                    m_cpu.chosenItem = t.a;
                    return Finish(0);
                case GoalTry::kCast:
                    m_cpu.chosenMagic = t.a;
                    return Finish(0);
                case GoalTry::kWarpNow:
                    m_cpu.chosenItem = t.a;
                    return Finish(1);
                case GoalTry::kMasu:
                    if (t.bankAttack) work.bankAttackWish = 1;
                    // Set before the search, which may suspend. If it ends at once, the Served
                    // call after the switch judges the result, the same as on a resume.
                    m_resume = kSearched;
                    if (m_cpu.CpChk6Masu(t.a, t.b, t.itemFlag, self)) return true;
                    break;
                case GoalTry::kPlace:
                    m_resume = kSearched;
                    if (m_cpu.CpChk6Place(t.a, t.b, t.c, t.itemFlag, self)) return true;
                    break;
                }
                if (Served()) return Finish(1);
            }
        case kSearched:
            if (Served()) return Finish(1);
            m_resume = kNext;
            // Served has already moved m_index on, so the loop continues with the next try.
            return (*this)(self);
        default:
            return false;
        }
    }

private:
    enum : int { kNext = 1, kSearched = 2 };

    // The search of the current try has ended: true when it serves the goal.
    bool Served() {
        // Copies the try and advances the index first, so every outcome leaves the coroutine
        // pointing at the next one.
        const GoalTry t = m_tries[m_index++];
        const int result = t.kind == GoalTry::kPlace ? m_cpu.placeResult : m_cpu.kindResult;
        if (result != 0) return false;
        // The found square is read from the board cursor, which must not move between the search
        // and this test. Kind 120 is a village kind, so CpStopSafe does look for fighters there.
        if (t.stopSafe && m_cpu.CpStopSafe(Game::BoardCursor.column, Game::BoardCursor.row, 0, 120) != 0)
            return false;
        if (t.withdraw) Cpu::Work().withdrawWish = 1;
        return true;
    }
    bool Finish(int result) {
        m_cpu.destResult = result;
        m_resume = kFinished;
        return false;
    }

    Cpu& m_cpu;
    int m_goal = 0;
    // Kept across suspensions because the tries are built once per goal, and m_goal already points
    // to the goal after this one.
    std::vector<GoalTry> m_tries;
    std::size_t m_index = 0;
};

} // namespace CpuDestinationLocal

bool Cpu::CpChkGo(const BehaviourPtr& behaviour) {
    // Set before the null test, so a call that can't start reads as nothing found.
    destResult = -1;
    if (!behaviour) return false;
    auto co = std::allocate_shared<CpuDestinationLocal::CoCpChkGo>(
        QX::Allocator<CpuDestinationLocal::CoCpChkGo>(), *this);
    return behaviour->GetCoroutines().Call(co, behaviour);
}

// Estimates a fight from the first fighter's side, 1 for a win and 0 otherwise. It also repoints
// candidateParam and opponentParam, so after the call both stand at the last pair compared.
int Cpu::CpCanBeat(int fighter) {
    Param& a = FighterParam(CurrentFighter());
    Param& b = FighterParam(fighter);
    candidateParam = &a;
    opponentParam = &b;
    // Magic the opponent may deal per round, after the defence cut: power 10, magic 20 against 10
    // and a cut of 50 give 2 * 10 * (30 - 10) * 0.5 = 200.
    float magic = 2.0f * CpuDestinationLocal::Power(b.m_atk) *
                  (1.5f * static_cast<float>(b.mgc) - static_cast<float>(a.mgc)) *
                  (100.0f - CpuDestinationLocal::Cut(a.m_def)) / 100.0f;
    if (a.m_def == CpuDestinationLocal::kDefenceMagicBounce) magic = 0.0f;
    const float aHp = static_cast<float>(a.hp);

    // Without defence magic this spell counts as a loss before any damage is compared.
    if (a.m_def == 0 && b.m_atk == CpuDestinationLocal::kAttackMagicBanish) return 0;
    const int hit = 2 * (2 * a.atk - b.def);
    // The acting fighter strikes first, so a win in one blow needs no look at what would come
    // back.
    if (b.hp <= hit) return 1;
    const int taken = 2 * (2 * b.atk - a.def);
    // Finds the fewest blows that win and allows the opponent one blow less. Attack 30 against
    // defence 20 hits for 80; 200 HP then takes three blows, and the fighter must outlast two
    // blows and, separately, two spells. The first n that suffices decides.
    for (int n = 2; n <= 5; ++n) {
        if (b.hp > n * hit) continue;
        if (a.hp <= (n - 1) * taken) return 0;
        return static_cast<float>(n - 1) * magic < aHp ? 1 : 0;
    }
    // Reached when five normal blows aren't enough, chiefly against high defence. Attack 50
    // against defence 95 hits for only 10, but the stronger blow gives 2 * (150 - 95) = 110 and
    // can still fell 100 HP.
    const bool strongBlow = b.hp <= 2 * (3 * a.atk - b.def);
    const bool strongMagic =
        static_cast<float>(b.hp) <= 2.25f * CpuDestinationLocal::Power(a.m_atk) *
                                        (1.5f * static_cast<float>(a.mgc) - static_cast<float>(b.mgc));
    if ((strongBlow || strongMagic) && 2.75f * static_cast<float>(2 * b.atk - a.def) < aHp)
        return magic < aHp ? 1 : 0;
    return 0;
}

// Returns -1 when a fighter on the square can't be beaten and 0 otherwise, an empty square
// included. Monsters are matched against the shown map, rivals against the acting player's own
// map.
int Cpu::CpSquareSafe(int x, int y) {
    SetOwnFighter();
    const int me = CurrentFighter();
    const int shown = CpuBoard::ShownMap();
    for (int e = 0; e < WorldRecord::kEnemyCount; ++e) {
        const Param& enemy = GetEnemy(e).p;
        if (static_cast<int>(enemy.cx) != x || static_cast<int>(enemy.cy) != y || enemy.map != shown)
            continue;
        if (enemy.hp == 0 || enemy.status[0] != 0) continue;
        // Monster e is fighter e + 4, as the first four numbers belong to the players.
        if (CpCanBeat(e + 4) == 0) return -1;
    }
    const int myMap = FighterParam(me).map;
    for (int o = 0; o < GetPlayerCount() && o < 4; ++o) {
        if (o == me) continue;
        const PlayerParam& other = GetPlayerParam(o);
        const Param& op = other.p;
        if (op.status[0] != 0 || op.status[23] != 0 || op.status[27] != 0 || other.ufo != 0) continue;
        if (op.map != myMap || static_cast<int>(op.cx) != x || static_cast<int>(op.cy) != y) continue;
        if (CpCanBeat(o) == 0) return -1;
    }
    return 0;
}

int Cpu::CpStopSafe(int x, int y, int map, int kind) {
    // Other kinds return 0 without looking at who stands there: kind 95 passes at once, while a
    // village such as 130 is examined.
    const bool meeting = kind < 40 || kind == 59 || (kind >= 120 && kind <= 179);
    if (!meeting) return 0;
    const int me = CurrentFighter();
    for (int o = 0; o < GetPlayerCount() && o < 4; ++o) {
        if (o == me) continue;
        const PlayerParam& other = GetPlayerParam(o);
        const Param& op = other.p;
        if (static_cast<int>(op.cx) != x || static_cast<int>(op.cy) != y || op.map != map) continue;
        if (op.status[0] != 0 || op.status[1] != 0 || op.status[23] != 0 || op.status[27] != 0 ||
            other.ufo != 0)
            continue;
        if (CpCanBeat(o) == 0) return -1;
    }
    // Runs through fighter 58, so the final boss is included with the monsters.
    for (int f = 4; f <= 58; ++f) {
        const Param& enemy = FighterParam(f);
        if (static_cast<int>(enemy.cx) != x || static_cast<int>(enemy.cy) != y || enemy.map != map) continue;
        if (enemy.status[1] != 0 || enemy.hp == 0) continue;
        if (CpCanBeat(f) == 0) return -1;
    }
    return 0;
}

} // namespace GameWork
