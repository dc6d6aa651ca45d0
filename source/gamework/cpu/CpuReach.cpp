// Can the computer player get to a square this turn? The reachability check tries the number the
// player may call, then its crystals and spinners, then the plain die faces, searching the squares
// each number reaches; a spinner's or a die's number is made to come true by presetting the
// roulette's wheels. Also the village check, which marks the villages within reach.
#include "gamework/cpu/Cpu.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWords.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/turn/TurnWords.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/ItemEffectTable.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace GameWork {

namespace CpuReachLocal {

using Ptr = QXFramework::Behaviour::Ptr;

// One number the check tries, and what finding the square with it means.
struct ReachTry {
    // The kind decides what Searched stores once the square is found, and whether the wheels must
    // be preset first. The two kinds marked "no search" are handled in the coroutine's loop and
    // don't get as far as Searched.
    enum Kind {
        kCalledRoll,    // the called roll is steps
        kCalledSix,     // no search: the called roll is 6 and the check goes on
        kCalledAtOnce,  // no search, success: the called roll is 0
        kCrystal,       // chosen item
        kAnyCrystal,    // chosen item, and the called roll is steps
        kSpinner,       // chosen item when the wheels can be preset
        kPlain,         // success when one wheel can be preset
    };
    Kind kind;
    // The distance handed to the search, and for a spinner or a plain die also the total the
    // wheels have to show.
    int steps = 0;
    int item = 0;
    int wheels = 1;
};

bool Paralysed(const Param& p) {
    return p.status[10] != 0 || p.status[25] != 0;
}

// The numbers of a reachability check in the order they are tried.
std::vector<ReachTry> ReachTries(Cpu& cpu, int itemFlag) {
    std::vector<ReachTry> tries;
    const Param& p = *cpu.param;
    const TURN& turn = World().turn;
    // With the flag set, every called number from 0 to 6 is tried before any item or die. If none
    // reaches the square, the kCalledSix entry sets the called roll to 6, and it stays so through
    // the later tries unless a kAnyCrystal success overwrites it.
    if (Game::LuckyRollFlag != 0) {
        if (p.status[24] != 0) {
            tries.push_back({ReachTry::kCalledAtOnce});
            return tries;
        }
        for (int n = 0; n <= 6; ++n)
            tries.push_back({ReachTry::kCalledRoll, n});
        tries.push_back({ReachTry::kCalledSix, 6});
    }
    // A paralysed fighter gets no item or die tries, but the called rolls added above remain in
    // the list. Without them the list is empty and the check fails without a search.
    if (Paralysed(p)) return tries;
    // Drops all spinner tries and ends the plain die at 3.
    const bool roadsShort =
        (CpuBoard::ShownMap() < 4 && turn.w_event == Event::kWeekColdSnap) || Game::CurrentSquareKind == 16;
    const PlayerParam* pp = cpu.playerParam;
    if (pp && pp->n_item != 0 && Game::CpuUsePoints[0] > 0 && itemFlag != 0 && !CpuBoard::InTheDark()) {
        int lastUsable = -1;
        const unsigned held = std::min<unsigned>(pp->n_item, pp->item.size());
        for (unsigned i = 0; i < held; ++i) {
            const int id = static_cast<int>(pp->item[i]);
            if (id <= 0 || id >= kItemCount) continue;
            // Skips a repeat only when it follows the same usable id: held items 5, 5, 7 give
            // tries for 5 once, while 5, 7, 5 give them twice.
            if (!CpuBoard::Usable(id) || id == lastUsable) continue;
            lastUsable = id;
            const ItemEffectRow effect = ItemEffectTable[static_cast<std::size_t>(id)];
            if (effect.kind == kItemEffectCrystal) {
                if (effect.param == kCrystalAnyNumber) {
                    // A crystal that can show any number is tried only with itemFlag 2; other
                    // crystals and the spinners need just a nonzero flag.
                    if (itemFlag == 2)
                        for (int m = 0; m <= 6; ++m)
                            tries.push_back({ReachTry::kAnyCrystal, m, id});
                } else {
                    tries.push_back({ReachTry::kCrystal, effect.param, id});
                }
            } else if (effect.kind == kItemEffectSpinner && !roadsShort) {
                // Totals up to 6 are left to the plain tries, so a spinner with one wheel adds
                // nothing here.
                for (int t = 7; t < 6 * effect.param; ++t)
                    tries.push_back({ReachTry::kSpinner, t, id, effect.param});
            }
        }
    }
    for (int n = 1; n <= 6; ++n) {
        // With status 3 set, 1 is the only plain number tried.
        if (n == 2 && p.status[3] != 0) break;
        if (n == 4 && roadsShort) break;
        tries.push_back({ReachTry::kPlain, n});
    }
    return tries;
}

// The reachability check of CpChk6Masu and CpChk6Place: the finder tells whether the last search
// reached the square; the result word gets 0 or -1.
class CoCpChk6 : public QXFramework::Behaviour::Co {
public:
    CoCpChk6(Cpu& cpu, int* result, int firstKind, int kindCount, int x, int y, int map, int itemFlag,
             bool place)
        : m_cpu(cpu), m_result(result), m_firstKind(firstKind), m_kindCount(kindCount), m_x(x), m_y(y),
          m_map(map), m_itemFlag(itemFlag), m_place(place) {}

    // Returns true to be resumed later and false when finished. m_resume holds the place to go on
    // from, so whatever must outlast a wait is a member and not a local.
    bool operator()(Ptr self) override {
        switch (m_resume) {
        case kStart:
            m_cpu.SetOwnFighter();
            // The rocks haven't been applied yet, so this exit must not restore them; every later
            // exit does.
            if (m_place && m_map != CpuBoard::ShownMap()) return Finish(self, false, false);
            CpuBoard::RefreshSquareKind(self);
            CpuBoard::ApplyRocks(self);
            // Must come after RefreshSquareKind, since ReachTries reads CurrentSquareKind to
            // decide whether the roads are short.
            m_tries = ReachTries(m_cpu, m_itemFlag);
            m_index = 0;
            [[fallthrough]];
        case kNextTry:
            while (m_index < m_tries.size()) {
                const ReachTry& t = m_tries[m_index];
                if (t.kind == ReachTry::kCalledAtOnce) {
                    m_cpu.preferredMoveCount = 0;
                    return Finish(self, true, true);
                }
                if (t.kind == ReachTry::kCalledSix) {
                    m_cpu.preferredMoveCount = 6;
                    ++m_index;
                    continue;
                }
                // Set before the search, because a true return leaves at once and the next call
                // has to judge that search's squares. On false the same judgement is made right
                // here.
                m_resume = kSearched;
                if (m_cpu.CpGoPlace(t.steps, 0, self)) return true;
                if (Searched(self)) return Finish(self, true, true);
            }
            return Finish(self, false, true);
        case kSearched:
            if (Searched(self)) return Finish(self, true, true);
            m_resume = kNextTry;
            // Goes straight on with the next try in this same call instead of waiting for another
            // resume.
            return (*this)(self);
        default:
            return false;
        }
    }

private:
    enum : int { kNextTry = 1, kSearched = 2 };

    // After the search of the current try: true on success; otherwise moves to the next try.
    bool Searched(const Ptr& self) {
        // The index moves on before anything is judged, so a failed try isn't repeated. The entry
        // is copied as the rest of the method still needs it.
        const ReachTry t = m_tries[m_index++];
        const int found = m_place ? m_cpu.CpFindPlaceInReach(m_x, m_y, m_map, self)
                                  : m_cpu.CpFindKindInReach(m_firstKind, m_kindCount, 0, self);
        if (found == -1) return false;
        switch (t.kind) {
        case ReachTry::kCalledRoll:
            m_cpu.preferredMoveCount = t.steps;
            return true;
        case ReachTry::kCrystal:
            m_cpu.chosenItem = t.item;
            return true;
        case ReachTry::kAnyCrystal:
            m_cpu.chosenItem = t.item;
            m_cpu.preferredMoveCount = t.steps;
            return true;
        case ReachTry::kSpinner:
            // Reaching the square isn't enough for a spinner: if the preset is refused, the item
            // isn't chosen and the check moves to the next number. The crystal cases need no
            // wheels.
            if (m_cpu.CpPresetRoulette(t.wheels, t.steps) != 0) return false;
            m_cpu.chosenItem = t.item;
            return true;
        case ReachTry::kPlain:
            return m_cpu.CpPresetRoulette(1, t.steps) == 0;
        default:
            return false;
        }
    }

    bool Finish(const Ptr& self, bool found, bool restore) {
        if (restore) CpuBoard::RestoreRocks(self);
        *m_result = found ? 0 : -1;
        m_resume = kFinished;
        return false;
    }

    Cpu& m_cpu;
    // Points at kindResult or placeResult inside the Cpu, so the Cpu must outlive this coroutine.
    int* m_result;
    int m_firstKind, m_kindCount, m_x, m_y, m_map, m_itemFlag;
    bool m_place;
    std::vector<ReachTry> m_tries;
    std::size_t m_index = 0;
};

// The village marks: each village whose square some distance of this turn reaches.
class CoCpChkVill : public QXFramework::Behaviour::Co {
public:
    explicit CoCpChkVill(Cpu& cpu) : m_cpu(cpu) {}

    bool operator()(Ptr self) override {
        CpuWork& work = Cpu::Work();
        switch (m_resume) {
        case kStart: {
            m_cpu.SetOwnFighter();
            work.villageMarks.fill(0);
            // Leaves the marks cleared. The rocks aren't applied at this point, so there is
            // nothing to restore.
            if (CpuBoard::ShownMap() > 3) return Done();
            CpuBoard::ApplyRocks(self);
            const int player = Cpu::CurrentFighter();
            // Counts how many entries of kDistances are searched, from the front: 6 covers
            // distances 1 to 6, 7 adds 10, and 8 adds 15 as well. The item 4 test has to come
            // first, or it would lower an 8 back to 7.
            m_distances = 6;
            if (CpuBoard::HoldsUsable(player, 4)) m_distances = 7;
            for (const int id : {5, 6, 7, 26, 43})
                if (CpuBoard::HoldsUsable(player, id)) m_distances = 8;
            if (Paralysed(*m_cpu.param)) m_distances = 8;
            m_index = 0;
            [[fallthrough]];
        }
        case kNext:
            while (m_index < m_distances) {
                m_resume = kSearched;
                if (m_cpu.CpGoPlace(kDistances[static_cast<std::size_t>(m_index)], 0, self)) return true;
                Mark(self);
            }
            CpuBoard::RestoreRocks(self);
            return Done();
        case kSearched:
            Mark(self);
            m_resume = kNext;
            return (*this)(self);
        default:
            return false;
        }
    }

private:
    enum : int { kNext = 1, kSearched = 2 };
    static constexpr std::array<int, 8> kDistances{1, 2, 3, 4, 5, 6, 10, 15};

    // Adds to the marks of the earlier distances without clearing any. Squares that CpGoPlace
    // struck out are no longer in DestList, so a village on one of them isn't marked by this
    // search.
    void Mark(const Ptr& self) {
        ++m_index;
        const Game::BoardCells cells = CpuBoard::Cells(self);
        CpuWork& work = Cpu::Work();
        for (int i = 0; i < Game::DestCount; ++i) {
            // Kinds 120 to 173 become villages 0 to 53; the range test keeps other squares from
            // indexing outside the marks.
            const int v = CpuBoard::DestKind(cells, i) - 120;
            if (v >= 0 && v < 54) work.villageMarks[static_cast<std::size_t>(v)] = 1;
        }
    }
    bool Done() {
        m_resume = kFinished;
        return false;
    }

    Cpu& m_cpu;
    int m_distances = 6;
    int m_index = 0;
};

// Creates the coroutine with the QX allocator and calls it on the behaviour's own coroutine set,
// passing back what Call returns.
template <class C, class... Args> bool CallCo(const Ptr& behaviour, Args&&... args) {
    auto co = std::allocate_shared<C>(QX::Allocator<C>(), std::forward<Args>(args)...);
    return behaviour->GetCoroutines().Call(co, behaviour);
}

} // namespace CpuReachLocal

// The answer is in kindResult, 0 for reachable and -1 for not; the return value only passes on
// that of the coroutine call. Setting -1 first makes a null behaviour count as not reachable.
bool Cpu::CpChk6Masu(int firstKind, int kindCount, int itemFlag, const BehaviourPtr& behaviour) {
    kindResult = -1;
    if (!behaviour) return false;
    return CpuReachLocal::CallCo<CpuReachLocal::CoCpChk6>(behaviour, *this, &kindResult, firstKind, kindCount, 0, 0, 0, itemFlag, false);
}

bool Cpu::CpChk6Place(int x, int y, int map, int itemFlag, const BehaviourPtr& behaviour) {
    placeResult = -1;
    if (!behaviour) return false;
    return CpuReachLocal::CallCo<CpuReachLocal::CoCpChk6>(behaviour, *this, &placeResult, 0, 0, x, y, map, itemFlag, true);
}

bool Cpu::CpChkVill(const BehaviourPtr& behaviour) {
    Work().villageMarks.fill(0);
    if (!behaviour) return false;
    return CpuReachLocal::CallCo<CpuReachLocal::CoCpChkVill>(behaviour, *this);
}

// Returns 0 with the wheels stored in presetWheels, or -1 with them untouched. Callers must take
// -1 as a normal outcome, since the player's com level decides by chance whether the preset is
// granted.
int Cpu::CpPresetRoulette(int wheels, int total) {
    SetOwnFighter();
    // The drawing loop below ends only when the sum matches, so a total the wheels can't show must
    // be turned away here: two wheels reach 12 at most, and 13 would loop forever.
    if (wheels < 1 || wheels > 5 || total < 0 || total > 6 * wheels) {
        std::fprintf(stderr, "GameWork::Cpu::CpPresetRoulette: %d wheels cannot show %d\n", wheels, total);
        return -1;
    }
    const int level = playerParam ? static_cast<int>(playerParam->com) : 0;
    // The draw is 0 to 4 and has to be below the level: level 3 passes on 0, 1 and 2, three times
    // in five. Level 0, also used without a player record, is refused each time, and 5 or more
    // always passes.
    if (static_cast<int>(CRandom::Rand() % 5) >= level) return -1;
    CpuWork& work = Work();
    // Redraws all wheels until they add up, so which faces make the total varies: 7 on two wheels
    // may come out as 1 and 6 or as 3 and 4. Entries past the given number of wheels keep their
    // old values.
    for (;;) {
        int sum = 0;
        for (int i = 0; i < wheels; ++i) {
            const int value = static_cast<int>(CRandom::Rand() % 7);
            work.presetWheels[static_cast<std::size_t>(i)] = value;
            sum += value;
        }
        if (sum == total) return 0;
    }
}

// Returns the index in DestList of the first square whose kind lies from firstKind up to, but not
// including, firstKind + kindCount: 120 and 60 accept 120 to 179. A caller can continue after a
// hit by passing the index plus 1 as start. The cursor and foundKind change only on a hit.
int Cpu::CpFindKindInReach(int firstKind, int kindCount, int start, const BehaviourPtr& behaviour) {
    const Game::BoardCells cells = CpuBoard::Cells(behaviour);
    if (!cells.Valid()) return -1;
    for (int i = start < 0 ? 0 : start; i < Game::DestCount; ++i) {
        const int kind = CpuBoard::DestKind(cells, i);
        if (kind < firstKind || kind >= firstKind + kindCount) continue;
        const int position = Game::DestList[static_cast<std::size_t>(i)];
        Game::BoardCursor = {position % cells.columns, position / cells.columns};
        foundKind = kind;
        return i;
    }
    return -1;
}

int Cpu::CpFindPlaceInReach(int x, int y, int map, const BehaviourPtr& behaviour) {
    // DestList holds bare cell numbers without a map, so a square of another map could match by
    // number alone.
    if (map != CpuBoard::ShownMap()) return -1;
    const Game::BoardCells cells = CpuBoard::Cells(behaviour);
    // Checked before the index is formed, because an x past the right edge would otherwise name a
    // cell in another row.
    if (!cells.Valid() || !cells.Inside(x, y)) return -1;
    const int target = cells.Index(x, y);
    for (int i = 0; i < Game::DestCount; ++i) {
        if (Game::DestList[static_cast<std::size_t>(i)] != target) continue;
        foundKind = cells.cells[target];
        Game::BoardCursor = {x, y};
        return i;
    }
    return -1;
}

} // namespace GameWork
