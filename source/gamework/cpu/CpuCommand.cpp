// What the computer player wants this turn: its goal list, built by checks whose order depends on
// the job, and the continent a goal travels to.
#include "gamework/cpu/Cpu.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Treasures.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"
#include "random/CRandom.h"

#include <climits>

namespace GameWork {

namespace CpuCpuCommandLocal {

using Ptr = QXFramework::Behaviour::Ptr;

constexpr int kFinalBoss = 58;

// Runs the checks one after another and can be suspended inside the item-use check. m_resume names
// the case at which the next call goes on, so everything needed across a pause lives in the
// members, not in locals. It returns true while waiting and false once the list is complete.
class CoCpChkDo : public QXFramework::Behaviour::Co {
public:
    explicit CoCpChkDo(Cpu& cpu) : m_cpu(cpu) {}

    bool operator()(Ptr self) override {
        switch (m_resume) {
        case kStart:
            Start();
            m_check = 0;
            [[fallthrough]];
        case kNextCheck:
            while (m_check < kCpuChecks) {
                m_entry = {};
                const int kind = CheckKind(m_check);
                if (kind == kGoalUseItem) {
                    if (CpuBoard::ShownMap() >= 4 || World().turn.dark == 0) {
                        // Set before the call, because CpUseItem may suspend; the next entry then
                        // goes to the item result. When it ends at once, ItemUsed runs here
                        // instead and the loop goes on.
                        m_resume = kItemUsed;
                        if (m_cpu.CpUseItem(self)) return true;
                        ItemUsed();
                    }
                } else {
                    Check(kind, self);
                }
                EndCheck();
            }
            Finish();
            m_resume = kFinished;
            return false;
        case kItemUsed:
            ItemUsed();
            EndCheck();
            m_resume = kNextCheck;
            // Re-enters at the check loop. EndCheck has already advanced m_check, so the item
            // check isn't run a second time.
            return (*this)(self);
        default:
            return false;
        }
    }

private:
    enum : int { kNextCheck = 1, kItemUsed = 2 };

    int CheckKind(int i) const {
        const int job = static_cast<int>(m_cpu.param->type);
        // A job outside the table gives kind 0, which EndCheck reads as no goal.
        if (job < 0 || job >= kCpuJobs) return 0;
        // Two slots of the devil's order come from the levels data instead of the fixed table.
        if (job == kDevilJob && i == kDevilCheckSlotA) return m_cpu.levels.devilChecks[0];
        if (job == kDevilJob && i == kDevilCheckSlotB) return m_cpu.levels.devilChecks[1];
        return CpuCheckOrder[static_cast<std::size_t>(job)][static_cast<std::size_t>(i)];
    }

    CpuGoalList& Goals() { return Cpu::Work().goals; }
    Param& P() { return *m_cpu.param; }
    PlayerParam& PP() { return *m_cpu.playerParam; }
    int Me() const { return Cpu::CurrentFighter(); }
    int Shown() const { return CpuBoard::ShownMap(); }
    bool Holds(int id) { return CpuBoard::Holds(PP(), id); }
    bool HoldsUsable(int id) { return CpuBoard::HoldsUsable(Me(), id); }
    bool Aggressive() { return static_cast<int>(PP().comType) == 1; }
    int HpRatio() {
        // A fighter at 0 HP needs healing more than any ratio says.
        return P().hp <= 0 ? INT_MAX : P().max_hp / P().hp;
    }
    int AttackPercent() const {
        const unsigned job = m_cpu.param->type;
        // A job beyond the table gets 0 percent, and a roll of 0 to 99 is never below that.
        return job < CpuAttackPercent.size() ? CpuAttackPercent[job] : 0;
    }
    // Another player is the devil and stands on this player's continent.
    bool DevilOnMyContinent() {
        for (int o = 0; o < GetPlayerCount() && o < 4; ++o)
            if (o != Me() && GetPlayerParam(o).p.type == kDevilJob && GetPlayerParam(o).ct == PP().ct)
                return true;
        return false;
    }
    // Statuses 5 and 6 count at value 1 only, the others at any nonzero value. FinalBossCheck
    // turns back on the same five.
    bool Frightened() {
        const auto& s = P().status;
        return s[2] != 0 || s[24] != 0 || s[5] == 1 || s[6] == 1 || s[27] != 0;
    }

    // Goals added here come before those of the job's checks, and CpChkGo serves the list from the
    // front, so their place is their priority.
    void Start() {
        m_cpu.SetOwnFighter();
        Goals().Clear();
        m_cpu.chosenGoods = 0;
        // The item-use step may not run this turn: its target of an earlier turn is not taken.
        m_cpu.itemUseTarget = -1;
        if (Holds(50) || Holds(54)) Goals().Append({kGoalSellGoods, 0});
        for (int o = 0; o < GetPlayerCount() && o < 4; ++o)
            if (o != Me() && GetPlayerParam(o).p.type == kDevilJob && GetPlayerParam(o).p.map == Shown()) {
                Goals().Append({kGoalDevilNear, 0});
                break;
            }
        if (P().map < 4) {
            const TURN& turn = World().turn;
            const std::pair<int, int> parcels[] = {{48, turn.nimotu}, {64, turn.gokuhi}};
            for (const auto& parcel : parcels) {
                if (!Holds(parcel.first)) continue;
                const int v = parcel.second;
                // The range test guards the village index. An invalid target becomes -1, which
                // makes CpChooseContinent search the open continents itself.
                const int continent = v >= 0 && v < 54 ? static_cast<int>(World().villages[v].continent) : -1;
                const int param = m_cpu.CpChooseContinent(kGoalDeliver, continent);
                // From story 2 on, the first parcel that fixes a trip makes the call for the
                // second return -1, so one delivery goal is added at most. Below story 2 both
                // calls return 0 and both parcels can be listed.
                if (param != -1) Goals().Append({kGoalDeliver, param});
            }
        }
    }

    void ItemUsed() {
        // CpUseItem leaves its choice in itemUseResult. With 0 the kind stays 0 and EndCheck drops
        // the entry.
        m_entry.param = m_cpu.itemUseResult;
        if (m_entry.param != 0) m_entry.kind = kGoalUseItem;
    }

    void EndCheck() {
        if (m_entry.kind != 0) Goals().Append(m_entry);
        ++m_check;
    }

    // Runs after the last check, so the casino stands at the end of the list and is tried when
    // nothing before it could be served.
    void Finish() {
        if (P().money >= 10000 && World().turn.event == 0 && !Holds(51)) Goals().Append({kGoalCasino, 0});
    }

    // A goal of kind 10 or 12 of an aggressive player takes the place of an earlier DevilNear goal.
    void DevilSlot() {
        if (!Aggressive()) return;
        CpuGoalList& goals = Goals();
        for (int i = 0; i < goals.Count(); ++i)
            if (goals[i].kind == kGoalDevilNear) {
                goals[i] = m_entry;
                // Emptied so that EndCheck doesn't append the same goal again at the end of the
                // list.
                m_entry = {};
                return;
            }
    }

    // Turns the entry into a money goal when the trip leads to another continent and tripFunds
    // isn't set. CpChooseContinent sets it from week * 200 money up, which is 2000 in week 10.
    void TripCheck() {
        const CpuWork& work = Cpu::Work();
        if (work.tripContinent != -1 && work.tripContinent != PP().ct && work.tripFunds == 0)
            m_entry.kind = kGoalMoney;
    }

    // Fills m_entry for one kind; leaving kind at 0 means no goal. Some cases call it again for
    // another kind, and that call works on the same m_entry, so values already written stay unless
    // it overwrites them.
    void Check(int kind, const Ptr& self) {
        const TURN& turn = World().turn;
        const auto& s = P().status;
        switch (kind) {
        case kGoalDeposit:
            if (Shown() < 4 && turn.day < 5 && (turn.story != 2 || turn.event == 0)) {
                // The sum grows with the square of the story: 20000 at story 1, 180000 at story 3,
                // and 0 at story 0. Widening to long long comes before the multiplication, so the
                // product can't overflow int.
                if (static_cast<long long>(P().money) >=
                    static_cast<long long>(turn.story) * turn.story * 20000) {
                    m_entry.kind = kGoalDeposit;
                    Cpu::Work().depositWish = 1;
                }
                // The item looked for depends on the player, 62 for player 2. Lacking it with
                // savings in the bank makes the bank a goal without setting depositWish.
                if (PP().savings != 0 && !Holds(60 + Me())) m_entry.kind = kGoalDeposit;
            }
            break;
        case kGoalHeal: {
            const int ratio = HpRatio();
            if (ratio >= 2) {
                m_entry.kind = kGoalHeal;
                Cpu::Work().healWish = 1;
            }
            // param alone makes no goal: at ratio 1 the kind stays 0 and the entry is dropped.
            // Item 2 replaces item 1 from ratio 4 on, and darkness discards either.
            if (HoldsUsable(1)) m_entry.param = 1;
            if (HoldsUsable(2) && ratio >= 4) m_entry.param = 2;
            if (CpuBoard::InTheDark()) m_entry.param = 0;
            if (m_entry.param == 0 && s[9] != 0) m_entry.kind = 0;
            // 200 is also the least money with which GoalTries heads for a healing square, so a
            // poorer player without an item goes earning first, whatever the ratio.
            if (m_entry.param == 0 && P().money < 200) m_entry.kind = kGoalMoney;
            break;
        }
        case kGoalCure: {
            if (s[5] == 1 || s[6] == 1) m_entry.kind = kGoalCure;
            if (s[8] != 0 && P().type != 1) m_entry.kind = kGoalCure;
            int n = 0;
            if (Shown() >= 4 || turn.dark == 0) {
                // Counts ailments for the decisions below. Statuses 3 and 24 are added only when
                // item 47 is usable: with 4 and 8 set n is 2, and status 3 then makes it 3, enough
                // to spend that item. Each later item replaces an earlier choice.
                n = (s[8] != 0) + (s[4] != 0) + (s[5] == 1) + (s[6] == 1);
                if (HoldsUsable(21) && (s[3] != 0 || s[24] != 0 || s[8] != 0)) m_entry = {kGoalCure, 21};
                if (HoldsUsable(22) && (s[5] == 1 || s[6] == 1)) m_entry = {kGoalCure, 22};
                if (HoldsUsable(47)) {
                    n += (s[3] != 0) + (s[24] != 0);
                    if (s[9] != 0 || s[22] != 0 || n >= 3) m_entry = {kGoalCure, 47};
                }
            }
            if (Shown() >= 4 && m_entry.param == 0) {
                m_entry.kind = 0;
                // With no curing item in a special area the cure is given up, and two or more
                // ailments make leaving the area the aim.
                if (n >= 2) Check(kGoalLeaveArea, self);
            }
            if (m_entry.param == 0 && P().money < 1000) m_entry.kind = kGoalMoney;
            break;
        }
        case kGoalLevelUp: {
            if (DevilOnMyContinent()) break;
            if (m_cpu.CpCanBeat(kFinalBoss) == 0) m_entry.kind = kGoalLevelUp;
            // Starts at 1 for the player itself and counts the rivals of higher level. Among four
            // players at levels 5, 7, 8 and 9 the first gets 4 and wants to level up; a tie for
            // lowest gives 3 at most. A lone player gets 1, equal to the count.
            int c = 1;
            for (int o = 0; o < GetPlayerCount() && o < 4; ++o)
                if (o != Me() && GetPlayerParam(o).p.lv > P().lv) ++c;
            if (c == GetPlayerCount()) m_entry.kind = kGoalLevelUp;
            // A result of -1 doesn't cancel the goal, as GoalTries never reads param for this
            // kind.
            if (m_entry.kind == kGoalLevelUp) m_entry.param = m_cpu.CpChooseContinent(kGoalLevelUp, -1);
            break;
        }
        case kGoalMoney:
            if (P().money < 0) m_entry.kind = kGoalMoney;
            // Savings count as well: in week 12 the two together must reach 12000, or earning
            // becomes the goal.
            if (PP().savings + P().money < turn.week * 1000) m_entry.kind = kGoalMoney;
            if (turn.day != 6 && turn.w_event != Event::kWeekShopHoliday && turn.shop == 0 && P().money < 0 &&
                m_cpu.CpEvalHoldings(3, 0) >= 50000)
                m_entry.kind = kGoalSellGoods;
            break;
        case kGoalBuyItems:
            if (Holds(51)) break;
            // At least four slots must be free: with room for 8, a count of 4 passes and 5
            // doesn't. The casts keep the subtraction signed for a room below 3.
            if (static_cast<int>(PP().n_item) < static_cast<int>(PP().m_item) - 3 &&
                (Shown() < 4 || Shown() == 7)) {
                m_entry.kind = kGoalBuyItems;
                m_entry.param = m_cpu.CpTestItemShop();
                // If the level-up check declines too, the entry keeps its kind with param -1, and
                // GoalTries offers no square for that.
                if (m_entry.param == -1) Check(kGoalLevelUp, self);
            }
            break;
        case kGoalBuyMagic:
            if (Holds(51)) break;
            if (static_cast<int>(PP().n_magic) < static_cast<int>(PP().m_magic) - 3 && Shown() < 4) {
                m_entry.kind = kGoalBuyMagic;
                m_entry.param = m_cpu.CpTestMagicShop();
                if (m_entry.param == -1) Check(kGoalLevelUp, self);
            }
            break;
        case kGoalBuyArms:
        case kGoalBuyBattleMagic: {
            if (Shown() >= 4) {
                Check(kGoalLeaveArea, self);
                break;
            }
            if (turn.day == 6 || turn.w_event == Event::kWeekShopHoliday || turn.shop != 0 || s[14] != 0)
                break;
            // Zero or more is an offset that GoalTries adds to the first shop kind. Of the
            // negative answers, -2 asks for a higher level and -3 for money; any other leaves no
            // goal.
            m_entry.param = kind == kGoalBuyArms ? m_cpu.CpChooseArmsShop() : m_cpu.CpChooseMagicShop();
            if (m_entry.param >= 0)
                m_entry.kind = kind;
            else if (m_entry.param == -2)
                Check(kGoalLevelUp, self);
            else if (m_entry.param == -3)
                m_entry.kind = kGoalMoney;
            break;
        }
        case kGoalSellTreasure:
            if (Shown() < 4) {
                const int n = Game::CountTreasureKinds(31);
                // Money must cover 100 for each kind counted with 31, so three kinds need 300.
                if (n != 0 && n * 100 <= P().money && Game::CountTreasureKinds(30) != 0)
                    m_entry.kind = kGoalSellTreasure;
            }
            break;
        case kGoalFinalBoss:
            FinalBossCheck();
            break;
        case kGoalTakeVillage: {
            if (Shown() != 0 || DevilOnMyContinent()) break;
            // param 1 travels with the goal and makes GoalTries leave out villages of owner 5,
            // just as the loop here does.
            if (Frightened()) m_entry.param = 1;
            const CpuWork& work = Cpu::Work();
            bool any = false;
            for (int v = CpuBoard::OpenVillageCount() - 1; v >= 0; --v) {
                if (work.villageMarks[static_cast<std::size_t>(v)] != 1) continue;
                const VILLAGE& vl = World().villages[v];
                if (m_cpu.CpSquareSafe(static_cast<int>(vl.cx), static_cast<int>(vl.cy)) != 0) continue;
                if (vl.owner == 4) any = true;
                if (vl.owner <= 3 && static_cast<int>(vl.owner) != Me() && vl.lv == 2 && s[7] == 0 &&
                    (Holds(19) || Holds(56)))
                    any = true;
                if (vl.owner == 5 && m_entry.param == 0) any = true;
            }
            if (any) m_entry.kind = kGoalTakeVillage;
            break;
        }
        case kGoalStory:
            StoryCheck();
            break;
        case kGoalAttack:
            if (Shown() >= 4 || turn.dark == 0) {
                // The percentage governs magic alone. A failed roll or no fitting spell falls
                // through to the item choice, which needs no roll.
                if (static_cast<int>(CRandom::Rand() % 100) < AttackPercent())
                    if (const int magic = m_cpu.CpChooseAttackMagic(); magic != 0) {
                        m_entry = {kGoalCastMagic, magic};
                        break;
                    }
                if (const int item = m_cpu.CpChooseAttackItem(self); item != 0)
                    m_entry = {kGoalUseItem, item};
            }
            break;
        case kGoalOpenChest:
            // Only asks whether the area has a chest row at all; which chest is worth the walk is
            // decided in GoalTries.
            if (Holds(27) || Game::GetTreasureCount(Me(), 86) != 0)
                for (const CpuChestRow& chest : CpuChestTable)
                    if (chest.area == Shown()) {
                        m_entry.kind = kGoalOpenChest;
                        break;
                    }
            break;
        case kGoalLeaveArea:
            m_entry.param = 0;
            if (turn.story != 0) {
                if (turn.event == 0 && Shown() >= 4) m_entry.kind = kGoalLeaveArea;
                // At story 10 these areas are left even while an event runs. Area 30 is outside
                // both ranges because StoryCheck has its own goal there.
                if (turn.story == 10 && ((Shown() >= 4 && Shown() <= 18) || (Shown() >= 21 && Shown() <= 29)))
                    m_entry.kind = kGoalLeaveArea;
                if (HoldsUsable(45)) m_entry.param = 45;
            }
            break;
        default:
            break;
        }
    }

    void FinalBossCheck() {
        const auto& s = P().status;
        if (!Aggressive() && DevilOnMyContinent()) return;
        if (s[2] != 0 || s[24] != 0 || s[5] == 1 || s[6] == 1 || s[27] != 0) return;
        if (Cpu::FighterParam(kFinalBoss).hp == 0) return;
        int v = -1;
        for (int i = 0; i < 54 && v < 0; ++i)
            if (World().villages[i].owner == 6) v = i;
        const int continent = v >= 0 ? static_cast<int>(World().villages[v].continent) : -1;
        if (m_cpu.CpCanBeat(kFinalBoss) == 1) {
            // With no village of owner 6 there is no continent to ask for, so param is -1 and no
            // trip is fixed.
            m_entry = {kGoalFinalBoss, v < 0 ? -1 : m_cpu.CpChooseContinent(kGoalFinalBoss, continent)};
            DevilSlot();
            return;
        }
        // An aggressive player gets past the first devil test, so a boss it can beat still counts;
        // from here on the devil stops it too.
        if (Aggressive() && DevilOnMyContinent()) return;
        if (Shown() < 4) {
            if (World().turn.dark != 0) return;
            // With the boss out of reach and on another continent, an aggressive player still
            // plans the trip and the others drop the goal. On the same continent, or in a special
            // area, play goes on to preparation.
            if (v >= 0 && continent != PP().ct) {
                if (Aggressive())
                    m_entry = {kGoalFinalBoss, m_cpu.CpChooseContinent(kGoalFinalBoss, continent)};
                return;
            }
        }
        if (static_cast<int>(CRandom::Rand() % 100) < AttackPercent()) {
            if (const int food = m_cpu.CpChooseStatFood(); food != 0) m_entry = {kGoalUseItem, food};
            // Both choices hang on one roll, and a spell found here replaces the food.
            if (const int magic = m_cpu.CpChooseBossMagic(); magic != 0) m_entry = {kGoalCastMagic, magic};
        }
    }

    void StoryCheck() {
        const TURN& turn = World().turn;
        const auto& s = P().status;
        if (turn.story == 0) m_entry.kind = kGoalStory;
        if (turn.event == 0) return;
        const bool cursed = Aggressive() ? s[5] == 1 : s[5] != 0;
        const bool possessed = Aggressive() ? s[6] == 1 : s[6] != 0;
        if (s[2] != 0 && s[24] != 0 && cursed && possessed && s[27] != 0 && s[9] != 0) return;
        if (turn.story == 6 || (turn.story == 10 && turn.event >= 10)) {
            m_entry = {kGoalStory, m_cpu.CpChooseContinent(kGoalStory, 5)};
            TripCheck();
            DevilSlot();
        } else if (m_cpu.CpCanBeat(kFinalBoss) == 1) {
            m_entry = {kGoalStory,
                       m_cpu.CpChooseContinent(kGoalStory, turn.story == 10 ? turn.hell_ct : turn.story - 1)};
            TripCheck();
            DevilSlot();
        } else if (turn.story == 10 && Shown() == 30) {
            m_entry = {kGoalStory, 0};
        } else if (Aggressive() && turn.story != 10) {
            m_entry = {kGoalStory, m_cpu.CpChooseContinent(kGoalStory, turn.story - 1)};
        }
    }

    Cpu& m_cpu;
    // The index of the running check and the entry it builds must both outlast a suspension, since
    // ItemUsed and EndCheck finish that entry after the resume.
    int m_check = 0;
    CpuGoal m_entry;
};

} // namespace CpuCpuCommandLocal

bool Cpu::CpChkDo(const BehaviourPtr& behaviour) {
    SetOwnFighter();
    // Cleared before the null test, so a call that can't start leaves an empty list instead of the
    // goals of an earlier turn.
    Work().goals.Clear();
    chosenGoods = 0;
    if (!behaviour || !playerParam) return false;
    auto co = std::allocate_shared<CpuCpuCommandLocal::CoCpChkDo>(
        QX::Allocator<CpuCpuCommandLocal::CoCpChkDo>(), *this);
    return behaviour->GetCoroutines().Call(co, behaviour);
}

// Fixes at most one trip: once tripContinent is set, later calls return -1 until it is -1 again.
// Below story 2 the answer is 0 and no trip is recorded. An index of -1 searches the open
// continents from the highest number down; any other index tests just that continent.
int Cpu::CpChooseContinent(int kind, int index) {
    SetOwnFighter();
    const TURN& turn = World().turn;
    CpuWork& work = Work();
    if (turn.story < 2) return 0;
    if (work.tripContinent != -1) return -1;
    if (!playerParam) return -1;
    const Param& p = *param;
    const int lv = static_cast<int>(p.lv);
    auto level = [this](int c) { return levels.continent[static_cast<std::size_t>(c)]; };
    int chosen = -1;
    if (index == -1) {
        for (int n = CpuBoard::OpenContinentCount() - 1; n >= 0 && chosen < 0; --n) {
            const int l = level(n);
            // The player needs the continent's level and three times that in both attack and
            // defence: level 4 asks for level 4, attack 12 and defence 12.
            if (3 * l <= p.atk && 3 * l <= p.def && l <= lv) chosen = n;
        }
    } else if (index >= 0 && index < kContinentLevels) {
        const int l = level(index);
        const bool fit = static_cast<int>(playerParam->comType) == 1 ? (p.atk >= 3 * l && p.def >= 3 * l)
                                                                     : (p.atk < 3 * l && p.def < 3 * l);
        if (fit && l <= lv) chosen = index;
    }
    if (chosen < 0) return -1;
    if (chosen != playerParam->ct && p.money >= turn.week * 200) work.tripFunds = 1;
    // The kind is stored with the trip, because the trip rule in GoalTries acts only for a goal of
    // the same kind.
    work.tripGoalKind = kind;
    work.tripContinent = chosen;
    return chosen;
}

// Gives the first rival of rank 1, or -1 when no other player has that rank, as when the acting
// player leads alone.
int Cpu::FindLeader() {
    const int me = CurrentFighter();
    for (int o = 0; o < GetPlayerCount() && o < 4; ++o)
        if (o != me && GetPlayerParam(o).rank == 1) return o;
    return -1;
}

} // namespace GameWork
