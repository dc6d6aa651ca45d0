// The two thinking steps of a computer player's turn: before the command menu (what to do: the
// wishes, the goals, the destination, the command) and after the roulette (the square to stop on).
#include "gamework/cpu/Cpu.h"

#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"

#include <algorithm>

namespace GameWork {

namespace CpuThinkingLocal {

using Ptr = QXFramework::Behaviour::Ptr;

// Menu rows the CPU choice picks.
constexpr int kChoiceMove = 0;
constexpr int kChoiceUse = 2;

// Gives the first slot holding the id, or -1 when the pocket lacks it; with duplicates the lowest
// slot wins.
int PocketIndex(const std::array<unsigned, 16>& pocket, int id) {
    const auto it = std::find(pocket.begin(), pocket.end(), static_cast<unsigned>(id));
    return it == pocket.end() ? -1 : static_cast<int>(it - pocket.begin());
}

// Runs the first thinking step in stages. m_resume is set to the following stage before a call
// that may have to wait; if that call returns true, this one returns too and picks up at that
// stage on the next entry, otherwise it falls straight through.
class CoCpThinking1 : public QXFramework::Behaviour::Co {
public:
    explicit CoCpThinking1(Cpu& cpu) : m_cpu(cpu) {}

    bool operator()(Ptr self) override {
        CpuWork& work = Cpu::Work();
        switch (m_resume) {
        case kStart: {
            m_cpu.InitTurn();
            m_cpu.turnCommand = -1;
            const Param& p = *m_cpu.param;
            // With status 28 set or no player record there is nothing to plan: the turn becomes a
            // plain move, and Decide, which needs playerParam, is not reached.
            if (p.status[28] != 0 || !m_cpu.playerParam) return Command(kChoiceMove, -1);
            // A job beyond the table gets 0 and so no browse wish. The roll is 0..99, so 30 gives
            // a 30 percent chance for items and for magic, rolled separately, and 60 percent for
            // arms; from 50 on the arms wish is certain.
            const int percent = p.type < CpuShopVisitPercent.size() ? CpuShopVisitPercent[p.type] : 0;
            if (static_cast<int>(CRandom::Rand() % 100) < percent) work.itemBrowseWish = 1;
            if (static_cast<int>(CRandom::Rand() % 100) < percent) work.magicBrowseWish = 1;
            if (static_cast<int>(CRandom::Rand() % 100) < 2 * percent) work.armsBrowseWish = 1;
            if (m_cpu.CpEvalHoldings(3, 0) != 0) {
                work.itemStockWish = 1;
                work.magicStockWish = 1;
                work.armsStockWish = 1;
            }
            const int kinds = Game::CountTreasureKinds(31);
            // The money needed grows with the count: three kinds need at least 300. The second
            // count, taken with 30, must be nonzero as well.
            if (kinds != 0 && p.money >= 100 * kinds && Game::CountTreasureKinds(30) != 0) work.treasureSaleWish = 1;
            m_resume = kVillagesMarked;
            if (m_cpu.CpChkVill(self)) return true;
            [[fallthrough]];
        }
        case kVillagesMarked:
            m_resume = kGoalsBuilt;
            if (Devil()) {
                m_cpu.CpChkDoDevil();
            } else if (m_cpu.CpChkDo(self)) {
                return true;
            }
            [[fallthrough]];
        case kGoalsBuilt:
            m_resume = kDestinationChosen;
            if (Devil()) {
                // The devil's search hands back its result directly, while the other one leaves it
                // in destResult; the member carries it into the next stage.
                m_devilResult = m_cpu.CpChkGoDevil(self);
            } else if (m_cpu.CpChkGo(self)) {
                return true;
            }
            [[fallthrough]];
        case kDestinationChosen: {
            const int r = Devil() ? m_devilResult : m_cpu.destResult;
            // Result 1 means the cursor stands on the chosen square. It is copied to the work data
            // because later searches move the shared cursor; CoCpThinking2 puts it back.
            if (r == 1) {
                work.targetX = Game::BoardCursor.column;
                work.targetY = Game::BoardCursor.row;
            }
            m_resume = kSpinnerChosen;
            if (r == -1 && m_cpu.CpChkByn(self)) return true;
            [[fallthrough]];
        }
        case kSpinnerChosen:
            return Decide();
        default:
            return false;
        }
    }

private:
    enum : int { kVillagesMarked = 1, kGoalsBuilt, kDestinationChosen, kSpinnerChosen };

    bool Devil() const { return m_cpu.param->type == kDevilJob; }

    // Order of preference: item, magic, devil event, move. An id that is not in the pocket is
    // passed over and the next choice gets its turn.
    bool Decide() {
        CpuWork& work = Cpu::Work();
        const PlayerParam& pp = *m_cpu.playerParam;
        if (m_cpu.chosenItem >= 0) {
            if (const int index = PocketIndex(pp.item, m_cpu.chosenItem); index >= 0) {
                work.useItemIndex = index;
                return Command(kChoiceUse, 0);
            }
        }
        if (m_cpu.chosenMagic >= 0) {
            if (const int index = PocketIndex(pp.magic, m_cpu.chosenMagic); index >= 0) {
                work.useMagicIndex = index;
                return Command(kChoiceUse, 1);
            }
        }
        if (m_cpu.chosenDevilEvent >= 0) {
            // Here useItemIndex holds the event and no pocket slot; command -1 tells it from an
            // item's 0.
            work.useItemIndex = m_cpu.chosenDevilEvent;
            return Command(kChoiceUse, -1);
        }
        return Command(kChoiceMove, -1);
    }

    bool Command(int choice, int command) {
        m_cpu.turnCommand = command;
        Game::GameBehaviour::SetCpuChoice(choice);
        m_resume = kFinished;
        return false;
    }

    // Held by reference, so the Cpu must outlive a coroutine that can span several calls.
    Cpu& m_cpu;
    int m_devilResult = -1;
};

// Leaves the square to stop on in Game::BoardCursor. It tries the target stored by the first step,
// then a goal square within the roll, then a waypoint, and last any square.
class CoCpThinking2 : public QXFramework::Behaviour::Co {
public:
    CoCpThinking2(Cpu& cpu, int roll) : m_cpu(cpu), m_roll(roll) {}

    bool operator()(Ptr self) override {
        const CpuWork& work = Cpu::Work();
        switch (m_resume) {
        case kStart:
            m_cpu.SetOwnFighter();
            if (m_roll == 0) return Done();
            if (m_cpu.param->status[28] != 0) return Fallback(self);
            if (work.targetX >= 0 && work.targetY >= 0) {
                Game::BoardCursor = {work.targetX, work.targetY};
                return Done();
            }
            // The rocks must stay applied until the search is over, so they are restored at the
            // head of the next stage and not after the call, which may return early.
            CpuBoard::ApplyRocks(self);
            m_resume = kSearched;
            if (m_cpu.CpGoPlace(m_roll, 0, self)) return true;
            [[fallthrough]];
        case kSearched:
            CpuBoard::RestoreRocks(self);
            if (Game::DestCount < 2) return Fallback(self);
            m_cpu.SetOwnFighter();
            if ((m_cpu.param->type == kDevilJob ? m_cpu.CpDevilGoalSquare(self) : m_cpu.CpGoalSquare(self)) != -1)
                return Done();
            m_resume = kWaypoint;
            if (m_cpu.CpChkWu(self)) return true;
            [[fallthrough]];
        case kWaypoint:
            if (m_cpu.waypointResult != -1) return Done();
            return Fallback(self);
        case kFallbackSearched:
            CpuBoard::RestoreRocks(self);
            m_cpu.CpAnySquare(self);
            return Done();
        default:
            return false;
        }
    }

private:
    enum : int { kSearched = 1, kWaypoint, kFallbackSearched };

    // Searches the roll again for CpAnySquare. If the search need not wait, the call re-enters at
    // kFallbackSearched, which restores the rocks and finishes, so the recursion goes one level
    // deep.
    bool Fallback(const Ptr& self) {
        CpuBoard::ApplyRocks(self);
        m_resume = kFallbackSearched;
        if (m_cpu.CpGoPlace(m_roll, 0, self)) return true;
        return (*this)(self);
    }
    bool Done() {
        m_resume = kFinished;
        return false;
    }

    Cpu& m_cpu;
    int m_roll;
};

} // namespace CpuThinkingLocal

bool Cpu::CpThinking1(const BehaviourPtr& behaviour) {
    // Without a behaviour no coroutine can run, so the turn is reset and settled as a plain move.
    if (!behaviour) {
        InitTurn();
        turnCommand = -1;
        Game::GameBehaviour::SetCpuChoice(CpuThinkingLocal::kChoiceMove);
        return false;
    }
    auto co = std::allocate_shared<CpuThinkingLocal::CoCpThinking1>(QX::Allocator<CpuThinkingLocal::CoCpThinking1>(), *this);
    return behaviour->GetCoroutines().Call(co, behaviour);
}

bool Cpu::CpThinking2(int roll, const BehaviourPtr& behaviour) {
    if (!behaviour) return false;
    auto co = std::allocate_shared<CpuThinkingLocal::CoCpThinking2>(QX::Allocator<CpuThinkingLocal::CoCpThinking2>(), *this, roll);
    return behaviour->GetCoroutines().Call(co, behaviour);
}

} // namespace GameWork
