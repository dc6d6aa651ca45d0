// The computer devil: its own goal list, the decision before the roll (a warp to another continent
// or a devil event) and the choice of the devil event, for the classic (comType 0) and the
// aggressive (comType 1) behaviour.
#include "gamework/cpu/Cpu.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/SquareChecks.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/CpuGoalTables.h"
#include "gamework/rules/DevilRules.h"
#include "random/CRandom.h"

#include <array>

namespace GameWork {

namespace CpuDevilLocal {

// Bit in PlayerParam::flg that CpChkGoDevil sets when it picks a warp and tests before it picks
// another.
constexpr unsigned kWarpUsed = DevilRules::kCpuWarpUsedFlag;
// Owners from 5 up count as monster-held, so the tests compare with >= and <; 4, a free village,
// falls on the lower side together with the players.
constexpr unsigned kOwnerMonsters = 5;
// The status slots whose ailments the devil's kind 2 check looks for (slots 5 and 6 count at 1).
constexpr std::array<int, 12> kAilments{2, 3, 4, 7, 8, 9, 11, 12, 13, 19, 22, 28};
// The status slots that keep Debilitate from being worth it on a player.
constexpr std::array<int, 7> kDebilitated{1, 3, 5, 6, 8, 22, 24};

// The cap of 4 bounds every player loop here, even if the game reports a higher count.
int Players() {
    return std::min(GetPlayerCount(), 4);
}

bool Aggressive(const PlayerParam& pp) {
    return static_cast<int>(pp.comType) == 1;
}

// Some village the player can reach this turn passes the owner test.
template <class Test> bool MarkedVillage(Test ownerPasses) {
    // A village passes only with its mark at exactly 1, and the owner test is not run for unmarked
    // ones.
    const CpuWork& work = Cpu::Work();
    for (int v = 0; v < WorldRecord::kVillageCount; ++v)
        if (work.villageMarks[static_cast<std::size_t>(v)] == 1 && ownerPasses(World().villages[v]))
            return true;
    return false;
}

bool MonsterVillageMarked() {
    return MarkedVillage([](const VILLAGE& v) { return v.owner >= kOwnerMonsters; });
}

bool Debilitated(const Param& p) {
    for (const int slot : kDebilitated)
        if (p.status[static_cast<std::size_t>(slot)] != 0) return true;
    return false;
}

// The players other than me that pass test: all of them (every) or some of them.
template <class Test> bool EveryOther(int me, Test test) {
    // With no other player this returns true, while SomeOther returns false; the choosers of the
    // devil event rest on that difference.
    for (int o = 0; o < Players(); ++o)
        if (o != me && !test(GetPlayerParam(o))) return false;
    return true;
}
template <class Test> bool SomeOther(int me, Test test) {
    for (int o = 0; o < Players(); ++o)
        if (o != me && test(GetPlayerParam(o))) return true;
    return false;
}

// Someone stands on the square (column, row) of the loaded map, looking from the current fighter.
bool Collects(unsigned column, unsigned row) {
    // The search starts from the board cursor, so the cursor has to be set first. It stays on this
    // square afterwards, whatever the result.
    Game::BoardCursor = {static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
    return Game::CollectTargets(0, 0, Game::LoadedMapId) == 0;
}

// Kind 11 of a classic devil: the highest open continent with two or more open villages.
int CrowdedContinent() {
    const int villages = CpuBoard::OpenVillageCount();
    // Going down from the last open continent makes the highest one win: with 3, 1 and 2 villages
    // on continents 0, 1 and 2 the result is 2. If none has two villages the result is -1.
    for (int c = CpuBoard::OpenContinentCount() - 1; c >= 0; --c) {
        int count = 0;
        for (int v = 0; v < villages && v < WorldRecord::kVillageCount; ++v)
            if (static_cast<int>(World().villages[v].continent) == c) ++count;
        if (count >= 2) return c;
    }
    return -1;
}

} // namespace CpuDevilLocal

// Rebuilds the goal list for this turn. The checks run in the order of the devil's row in
// CpuCheckOrder and each adds at most one goal, so that row is also the priority CpChkGoDevil and
// CpDevilGoalSquare follow. Some checks also note a continent in work.tripContinent, which the
// warp reads later.
void Cpu::CpChkDoDevil() {
    namespace L = CpuDevilLocal;
    SetOwnFighter();
    CpuWork& work = Work();
    // Cleared before the null test, so a turn without a fighter leaves an empty list rather than
    // the goals of an earlier turn.
    work.goals.Clear();
    chosenGoods = 0;
    if (param == nullptr || playerParam == nullptr) return;
    const Param& p = *param;
    const PlayerParam& pp = *playerParam;
    const int b = pp.biri_cnt;
    const int shown = CpuBoard::ShownMap();
    const int me = CurrentFighter();
    for (int i = 0; i < kCpuChecks; ++i) {
        int kind = CpuCheckOrder[kDevilJob][static_cast<std::size_t>(i)];
        // Two positions of the order take their check from levels.devilChecks instead of the fixed
        // table.
        if (i == kDevilCheckSlotA) kind = levels.devilChecks[0];
        if (i == kDevilCheckSlotB) kind = levels.devilChecks[1];
        CpuGoal entry{};
        switch (kind) {
        case kGoalUseItem:
            // The goal is listed from 10, but both event choosers ask for at least 20, so between
            // 10 and 19 it yields no event in CpChkGoDevil.
            if (b >= 10) entry.kind = kGoalUseItem;
            break;
        case kGoalHeal:
            // Half health or less passes: with max_hp 100, hp 50 counts and 51 does not. A marked
            // monster village is required because DevilGoal serves Heal and Cure at villages with
            // an owner above 4.
            if (shown == 0 && p.max_hp >= 2 * p.hp && L::MonsterVillageMarked()) entry.kind = kGoalHeal;
            break;
        case kGoalCure:
            if (shown == 0 && L::MonsterVillageMarked()) {
                bool ailing = p.status[5] == 1 || p.status[6] == 1;
                for (const int slot : L::kAilments) ailing = ailing || p.status[static_cast<std::size_t>(slot)] != 0;
                if (ailing) entry.kind = kGoalCure;
            }
            break;
        case kGoalLevelUp: {
            const int leader = FindLeader();
            // Without a leader the goal is added at any level; otherwise the devil has to be below
            // the leader's level.
            if (leader == -1 || p.lv < GetPlayerParam(leader).p.lv) entry.kind = kGoalLevelUp;
            break;
        }
        case kGoalTakeVillage:
            // Maps from 4 up are not continents, so there is no village to take there.
            if (shown >= 4) break;
            if (!L::Aggressive(pp)) {
                const int c = L::CrowdedContinent();
                // CrowdedContinent can answer -1, which also differs from a valid pp.ct. The goal
                // is then still added, and warp() in CpChkGoDevil refuses the -1.
                if (c != pp.ct) {
                    entry.kind = kGoalTakeVillage;
                    work.tripContinent = c;
                }
                // A reachable village outside monster hands is enough for the goal on its own, and
                // this path leaves tripContinent as it is.
                if (L::MarkedVillage([](const VILLAGE& v) { return v.owner < L::kOwnerMonsters; }))
                    entry.kind = kGoalTakeVillage;
            } else {
                // The aggressive devil compares the income of its own continent with the average
                // of the others. noted marks the continents that have a counted village, so that
                // continents without one do not lower the average.
                std::array<long long, DevilRules::kContinents> sums{};
                std::array<bool, DevilRules::kContinents> noted{};
                const int villages = CpuBoard::OpenVillageCount();
                for (int v = 0; v < villages && v < WorldRecord::kVillageCount; ++v) {
                    const VILLAGE& record = World().villages[v];
                    // Besides the monster-held villages this drops continent numbers outside the
                    // two arrays, which are indexed with it below.
                    if (record.owner >= L::kOwnerMonsters || record.continent >= unsigned(DevilRules::kContinents)) continue;
                    sums[record.continent] += record.income;
                    noted[record.continent] = true;
                }
                long long others = 0;
                int count = 0;
                for (int c = 0; c < DevilRules::kContinents; ++c)
                    if (noted[static_cast<std::size_t>(c)] && c != pp.ct) {
                        others += sums[static_cast<std::size_t>(c)];
                        ++count;
                    }
                const bool onMap = pp.ct >= 0 && pp.ct < DevilRules::kContinents;
                const long long own = onMap ? sums[static_cast<std::size_t>(pp.ct)] : 0;
                // The test of count comes first because it guards the division. With own 300 and
                // others of 500 and 200 the average is 350, so a trip is wanted and goes to the
                // continent with 500.
                if (count != 0 && own < others / count) {
                    int best = -1;
                    // The >= lets the later continent win a tie.
                    for (int c = 0; c < DevilRules::kContinents; ++c)
                        if (c != pp.ct && (best == -1 || sums[static_cast<std::size_t>(c)] >= sums[static_cast<std::size_t>(best)]))
                            best = c;
                    entry.kind = kGoalTakeVillage;
                    work.tripContinent = best;
                } else if (L::MarkedVillage([&pp](const VILLAGE& v) {
                               return v.owner < L::kOwnerMonsters && static_cast<int>(v.continent) == pp.ct;
                           })) {
                    entry.kind = kGoalTakeVillage;
                }
            }
            break;
        case kGoalDevilAttack:
            if (shown >= 4) break;
            if (!L::Aggressive(pp)) {
                const int leader = FindLeader();
                // The classic devil goes for the leader alone, and only when CpCanBeat answers 1;
                // the aggressive branch below takes the first other player in index order that can
                // be met, without that test.
                if (leader != -1 && CpCanBeat(leader) == 1) {
                    const PlayerParam& target = GetPlayerParam(leader);
                    if (L::Collects(target.p.cx, target.p.cy)) {
                        entry.kind = kGoalDevilAttack;
                        // This is the same field the village check writes, so when both write it,
                        // the check that comes later in the order decides the continent.
                        work.tripContinent = target.ct;
                    }
                }
            } else {
                for (int o = 0; o < L::Players(); ++o) {
                    if (o == me) continue;
                    const PlayerParam& target = GetPlayerParam(o);
                    if (L::Collects(target.p.cx, target.p.cy)) {
                        entry.kind = kGoalDevilAttack;
                        work.tripContinent = target.ct;
                        break;
                    }
                }
            }
            break;
        case kGoalLeaveArea:
            if (shown > 3) entry.kind = kGoalLeaveArea;
            break;
        default:
            break;
        }
        // Kind 0 means that the check did not pass. Such an entry must stay out, since the list
        // has only 19 places.
        if (entry.kind != 0) work.goals.Append(entry);
    }
}

// Walks the goals in list order and returns 0 at the first one that can be acted on before the
// roll, or -1 when none can. A chosenDevilEvent of 0 stands for the warp, and positive values are
// the events the choosers return.
int Cpu::CpChkGoDevil(const BehaviourPtr& behaviour) {
    namespace L = CpuDevilLocal;
    SetOwnFighter();
    if (param == nullptr || playerParam == nullptr) return -1;
    PlayerParam& pp = *playerParam;
    CpuWork& work = Work();
    const int b = pp.biri_cnt;
    const int story = World().turn.story;
    const auto warp = [&]() {
        if ((pp.flg & L::kWarpUsed) != 0 || story < 2 || b < 10) return false;
        // A warp needs a target other than the continent the devil is already on.
        if (work.tripContinent == -1 || work.tripContinent == pp.ct) return false;
        // The flag is set only after all conditions hold, so a refused warp does not use it up and
        // a later goal can still try.
        pp.flg |= L::kWarpUsed;
        chosenDevilEvent = 0;
        return true;
    };
    const int me = CurrentFighter();
    for (int j = 0; j < work.goals.Count(); ++j) {
        CpuGoal& goal = work.goals[j];
        switch (goal.kind) {
        case kGoalTakeVillage:
            if (warp()) return 0;
            break;
        case kGoalUseItem: {
            const int e = L::Aggressive(pp) ? CpChooseDevilEventNew(behaviour) : CpChooseDevilEvent(behaviour);
            goal.param = e;
            if (e >= 0) {
                chosenDevilEvent = e;
                return 0;
            }
            // The choosers can also answer -2; both negative results are stored as -1 and the walk
            // goes on with the next goal.
            goal.param = -1;
            break;
        }
        case kGoalDevilAttack:
            if (L::Aggressive(pp)) {
                const Game::BoardCells cells = CpuBoard::Cells(behaviour);
                for (int o = 0; o < L::Players(); ++o) {
                    if (o == me) continue;
                    const PlayerParam& target = GetPlayerParam(o);
                    if (target.ct != pp.ct || !cells.Valid()) continue;
                    const int kind = cells.At(static_cast<int>(target.p.cx), static_cast<int>(target.p.cy));
                    // Kinds 40 to 119, which include boxes, the castle, shops, inns, churches and
                    // banks, are refused; kinds from 120 are villages.
                    if (!(kind < 40 || (kind >= 120 && kind <= 179))) continue;
                    if (L::Collects(target.p.cx, target.p.cy)) return 0;
                }
            }
            if (warp()) return 0;
            break;
        case kGoalLeaveArea:
            if ((pp.flg & L::kWarpUsed) == 0 && story >= 2 && b >= 10) {
                // A continent noted by an earlier check is kept, and one is drawn at random only
                // when there is none.
                if (work.tripContinent == -1) {
                    const int open = CpuBoard::OpenContinentCount();
                    int c = pp.ct;
                    while (open > 0 && c == pp.ct) c = static_cast<int>(CRandom::Rand() % static_cast<unsigned>(open));
                    work.tripContinent = c;
                }
                pp.flg |= L::kWarpUsed;
                chosenDevilEvent = 0;
                return 0;
            }
            break;
        default:
            break;
        }
    }
    return -1;
}

// Tries the events from the highest demand on biri_cnt to the lowest, so the first match is the
// most demanding one that fits. The conditions must hold for every other player, unlike in
// CpChooseDevilEventNew, where one player is enough.
int Cpu::CpChooseDevilEvent(const BehaviourPtr& behaviour) {
    namespace L = CpuDevilLocal;
    SetOwnFighter();
    if (playerParam == nullptr) return -1;
    const int b = playerParam->biri_cnt;
    const int me = CurrentFighter();
    if (b >= 90 && L::EveryOther(me, [](const PlayerParam& o) { return o.savings != 0; })) return 8;
    Game::CollectTargets(4, 0, Game::LoadedMapId);
    // All the other players have to be in the target list: with four players, fewer than 3 targets
    // ends the choice. Event 8 is decided above and does not depend on this.
    if (Game::TargetList.count < L::Players() - 1) return -1;
    if (b >= 80 && CpuBoard::ShownMap() < 4) {
        // CurrentSquareKind is read right after this refresh; without it the test would use
        // whatever kind was stored before.
        CpuBoard::RefreshSquareKind(behaviour);
        if (Game::CurrentSquareKind < 40) return 7;
    }
    // One player below half health blocks event 2: with max_hp 100, hp 50 passes and 49 does not.
    if (b >= 30 && L::EveryOther(me, [](const PlayerParam& o) { return !(o.p.hp < o.p.max_hp / 2); })) return 2;
    if (b >= 20 && L::EveryOther(me, [](const PlayerParam& o) { return !L::Debilitated(o.p); })) return 1;
    return -1;
}

int Cpu::CpChooseDevilEventNew(const BehaviourPtr& behaviour) {
    namespace L = CpuDevilLocal;
    SetOwnFighter();
    if (playerParam == nullptr) return -1;
    const PlayerParam& pp = *playerParam;
    const int b = pp.biri_cnt;
    const int me = CurrentFighter();
    const auto sturdy = [](const PlayerParam& o) { return o.p.hp >= o.p.max_hp / 2; };
    const auto unailing = [](const PlayerParam& o) { return !L::Debilitated(o.p); };
    // Up to a devil_cnt of 3 only events 2 and 1 are considered; the stronger demands below start
    // at 4.
    if (pp.devil_cnt <= 3) {
        if (b >= 30 && L::SomeOther(me, sturdy)) return 2;
        if (b >= 20 && L::SomeOther(me, unailing)) return 1;
        return -1;
    }
    const auto saver = [](const PlayerParam& o) {
        // Handled apart because the share below divides by total. Otherwise savings of 750 in a
        // total of 1000 count, and 600 do not.
        if (o.total == 0) return o.savings > 0;
        return static_cast<float>(o.savings) / static_cast<float>(o.total) >= 0.7f;
    };
    // The answer -2 means that the event fits but biri_cnt is too low. It ends the choice here, so
    // the cheaper events below are not tried and nothing is spent on them.
    if (L::SomeOther(me, saver)) return b >= 90 ? 8 : -2;
    if (b >= 80 && CpuBoard::ShownMap() < 4) {
        CpuBoard::RefreshSquareKind(behaviour);
        if (Game::CurrentSquareKind < 40) return 7;
    }
    // Works like the test for event 8: once box is 0 the result is 3 or -2, and events 2 and 1 are
    // not reached.
    if (World().turn.box == 0) return b >= 40 ? 3 : -2;
    if (b >= 30 && L::SomeOther(me, sturdy)) return 2;
    if (b >= 20 && L::SomeOther(me, unailing)) return 1;
    return -1;
}

} // namespace GameWork
