/*
 * Keeps the players' alliances: partner, remaining days and pool slot in each player's record, and
 * two shared treasure pools in the world record. Starting, extending, leaving and changing do
 * nothing for an invalid player or when both players are the same. A treasure entry holds a count
 * and a mark in one number, so counts are read through the mask. AllianceDeal splits a pool
 * between two sides on its own copies: shares are drawn first, Next then deals one treasure at a
 * time, and WriteBack hands over the result.
 */
#include "event/rules/AllianceRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Event::AllianceRules {

namespace AllianceRulesLocal {

unsigned Count(unsigned entry) {
    return entry & kCountMask;
}

// count + 1 kept at 99, with the mark: a treasure received beyond 99 is lost.
unsigned Received(unsigned entry) {
    return std::min(Count(entry) + 1, unsigned(kMaxCount)) | kMark;
}

bool ValidPlayer(int p) {
    return p >= 0 && p < GameWork::GetPlayerCount();
}

// The pool of p's slot, or null when the slot is out of range.
unsigned* PoolOf(const GameWork::PlayerParam& p) {
    return p.union_t <= 1 ? GameWork::World().unionTreasures[p.union_t] : nullptr;
}

// Days of a new or extended alliance: the acting player gets `length`, the other one day more (its
// own turn start counts the first day off).
void SetDays(int a, int b, int length) {
    // With a length of 14 and a as the current player, a gets 14 and b 15. If neither is the
    // current player, both get 15.
    const int current = GameWork::World().currentPlayer;
    GameWork::GetPlayerParam(a).union_d = unsigned(length + (a == current ? 0 : 1));
    GameWork::GetPlayerParam(b).union_d = unsigned(length + (b == current ? 0 : 1));
}

// Links the two players and sets their days only; the pool slot and the marks are left to the
// caller.
void Ally(int a, int b, int length) {
    GameWork::PlayerParam& pa = GameWork::GetPlayerParam(a);
    GameWork::PlayerParam& pb = GameWork::GetPlayerParam(b);
    pa.flg |= kJoinedFlag;
    pb.flg |= kJoinedFlag;
    pa.union_p = b;
    pb.union_p = a;
    SetDays(a, b, length);
}

// The new pair's pool is appraised for both where the pool or either player holds anything.
void MarkShared(unsigned* pool, GameWork::PlayerParam& a, GameWork::PlayerParam& b) {
    for (int i = 0; i < kKinds; ++i) {
        // The pool's old mark is dropped first, so it depends on what is held now. The players'
        // marks are only ever added here.
        pool[i] &= ~kMark;
        if (Count(pool[i]) == 0 && a.trs[std::size_t(i)] == 0 && b.trs[std::size_t(i)] == 0) continue;
        pool[i] |= kMark;
        a.trs[std::size_t(i)] |= kMark;
        b.trs[std::size_t(i)] |= kMark;
    }
}

// One pass after another from kind 0, one draw per non-empty kind, until a draw % modulus is 0.
int PickKind(const unsigned* pool, unsigned modulus) {
    // This ends only if some kind has a count above 0. Both callers ensure it: unLeave draws at
    // most a quarter of the total, and Next returns early on an empty pool. Low kinds are
    // favoured, as each pass starts at kind 0.
    for (;;) {
        for (int i = 0; i < kKinds; ++i) {
            if (Count(pool[i]) == 0) continue;
            if (CRandom::Rand() % modulus == 0) return i;
        }
    }
}

} // namespace AllianceRulesLocal

int AllianceLength(int period) {
    return period == 0 ? 42 : period == 1 ? 14 : 0;
}

void unStart(int a, int b, int length) {
    using namespace AllianceRulesLocal;
    if (!ValidPlayer(a) || !ValidPlayer(b) || a == b) return;
    Ally(a, b, length);
    unsigned slot = 0;
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        if (p == a || p == b) continue;
        const GameWork::PlayerParam& other = GameWork::GetPlayerParam(p);
        // Only the first player outside the pair is looked at. If that one is allied, the new pair
        // takes the other slot, so 0 in use gives 1; otherwise it takes slot 0.
        if (other.union_p != -1) slot = 1 - std::min(other.union_t, 1u);
        break;
    }
    GameWork::PlayerParam& pa = GameWork::GetPlayerParam(a);
    GameWork::PlayerParam& pb = GameWork::GetPlayerParam(b);
    pa.union_t = pb.union_t = slot;
    unsigned* pool = GameWork::World().unionTreasures[slot];
    // A new alliance starts with an empty pool: counts left in the slot by an earlier pair are
    // overwritten, and at most the mark is set.
    for (int i = 0; i < kKinds; ++i) {
        const std::size_t k = std::size_t(i);
        if (pa.trs[k] == 0 && pb.trs[k] == 0) {
            pool[i] = 0;
            continue;
        }
        pool[i] = kMark;
        pa.trs[k] |= kMark;
        pb.trs[k] |= kMark;
    }
}

void unExtend(int a, int b, int length) {
    using namespace AllianceRulesLocal;
    if (!ValidPlayer(a) || !ValidPlayer(b) || a == b) return;
    Ally(a, b, length);
    GameWork::PlayerParam& pa = GameWork::GetPlayerParam(a);
    GameWork::PlayerParam& pb = GameWork::GetPlayerParam(b);
    unsigned* pool = PoolOf(pa);
    // With a slot out of range the alliance is still extended; only the marking is skipped.
    if (!pool) return;
    for (int i = 0; i < kKinds; ++i) {
        const std::size_t k = std::size_t(i);
        if (pool[i] == 0 && pa.trs[k] == 0 && pb.trs[k] == 0) continue;
        // Unlike at a new alliance, the pool's counts are kept and just the mark is added.
        pool[i] |= kMark;
        pa.trs[k] |= kMark;
        pb.trs[k] |= kMark;
    }
}

// a is the one who leaves and b the one who is left, so the order of the arguments decides the
// flags and who takes treasures along.
void unLeave(int a, int b) {
    using namespace AllianceRulesLocal;
    if (!ValidPlayer(a) || !ValidPlayer(b) || a == b) return;
    GameWork::PlayerParam& pa = GameWork::GetPlayerParam(a);
    GameWork::PlayerParam& pb = GameWork::GetPlayerParam(b);
    pa.flg |= kLeftFlag;
    pb.flg |= kWasLeftFlag;
    pa.union_pw = static_cast<signed char>(b);
    pb.union_pw = static_cast<signed char>(a);
    if (unsigned* pool = PoolOf(pa)) {
        int total = 0;
        for (int i = 0; i < kKinds; ++i) {
            if (pool[i] & kMark) {
                pa.trs[std::size_t(i)] |= kMark;
                pb.trs[std::size_t(i)] |= kMark;
            }
            total += int(Count(pool[i]));
        }
        // The leaver takes a quarter, rounded down: 11 treasures give 2, and fewer than 4 give
        // none. The rest stays in the pool.
        for (int n = total / 4; n > 0; --n) {
            const int i = PickKind(pool, 8);
            pool[i] = (Count(pool[i]) - 1) | kMark;
            pa.trs[std::size_t(i)] = Received(pa.trs[std::size_t(i)]);
        }
    }
    EndAlliance(a, b);
}

void unChange(int a, int b, int length) {
    using namespace AllianceRulesLocal;
    if (!ValidPlayer(a) || !ValidPlayer(b) || a == b) return;
    GameWork::PlayerParam& pa = GameWork::GetPlayerParam(a);
    GameWork::PlayerParam& pb = GameWork::GetPlayerParam(b);
    pa.flg |= kJoinedFlag;
    pb.flg |= kJoinedFlag;
    // The old partner is read before unLeave, which resets union_p for both.
    const int c = pb.union_p;
    if (ValidPlayer(c) && c != b) unLeave(b, c);
    Ally(a, b, length);
    // The pair goes on with b's slot. If b has just left a partner, b took its quarter and the new
    // pair shares what remained there.
    pa.union_t = pb.union_t;
    if (unsigned* pool = PoolOf(pb)) MarkShared(pool, pa, pb);
}

void unChangeBoth(int a, int b, int length) {
    using namespace AllianceRulesLocal;
    if (!ValidPlayer(a) || !ValidPlayer(b) || a == b) return;
    GameWork::PlayerParam& pa = GameWork::GetPlayerParam(a);
    GameWork::PlayerParam& pb = GameWork::GetPlayerParam(b);
    pa.flg |= kJoinedFlag;
    pb.flg |= kJoinedFlag;
    // Both partners are read before either alliance ends, because unLeave clears union_p.
    const int c = pa.union_p;
    const int d = pb.union_p;
    if (ValidPlayer(c) && c != a) unLeave(a, c);
    if (ValidPlayer(d) && d != b) unLeave(b, d);
    Ally(a, b, length);
    // Clamped to 0 or 1 so that 1 - h is a valid index too; with an unsigned 2 it would wrap
    // around.
    const unsigned h = std::min(pb.union_t, 1u);
    pa.union_t = pb.union_t = h;
    unsigned* pool = GameWork::World().unionTreasures[h];
    unsigned* other = GameWork::World().unionTreasures[1 - h];
    // Each pool's count can reach 99: the merged count stays at 99 and never reaches the mark.
    for (int i = 0; i < kKinds; ++i) {
        // With 60 and 50 of a kind the pool gets 99, not 110. The sum carries no mark; MarkShared
        // sets it again below.
        pool[i] = std::min(Count(pool[i]) + Count(other[i]), unsigned(kMaxCount));
        other[i] = 0;
    }
    MarkShared(pool, pa, pb);
}

int unTreasureTotal(int p) {
    using namespace AllianceRulesLocal;
    if (!ValidPlayer(p)) return 0;
    // The partner is not checked: a player without an alliance gets the total of the pool that
    // union_t still names.
    const unsigned* pool = PoolOf(GameWork::GetPlayerParam(p));
    if (!pool) return 0;
    int total = 0;
    for (int i = 0; i < kKinds; ++i)
        total += int(Count(pool[i]));
    return total;
}

int ClampToKind10(int value) {
    // Not a clamp to the nearest bound: -1 and 12 both become 10.
    return value >= 0 && value <= 9 ? value : 10;
}

void EndAlliance(int a, int b) {
    using namespace AllianceRulesLocal;
    for (const int p : {a, b}) {
        if (!ValidPlayer(p)) continue;
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        // union_t and the pool stay as they are; unChange and unChangeBoth rely on this when they
        // reuse the slot after unLeave.
        pp.union_p = -1;
        pp.union_d = 0;
    }
}

AllianceDeal::AllianceDeal(const Table& pool, const Table& first, const Table& second)
    : m_pool(pool), m_side{first, second} {
    using namespace AllianceRulesLocal;
    for (int i = 0; i < kKinds; ++i) {
        const std::size_t k = std::size_t(i);
        m_total += int(Count(m_pool[k]));
        // The whole entry is tested, so a kind with a mark but no count still marks both sides.
        // This has to happen before the pool's mark is cleared below.
        if (m_pool[k] != 0) {
            m_side[0][k] |= kMark;
            m_side[1][k] |= kMark;
        }
        m_pool[k] &= ~kMark;
    }
}

void AllianceDeal::DealAll() {
    if (m_total == 0) return;
    DrawShares();
    while (m_total > 0)
        Next();
}

void AllianceDeal::DrawShares() {
    // A total of 7 gives 3 each, and one draw decides who gets the seventh. An even total uses no
    // draw.
    const int half = m_total / 2;
    m_share = {half, half};
    if (m_total % 2 == 0) return;
    ++m_share[CRandom::Rand() % 2 == 1 ? 0 : 1];
}

AllianceDeal::Step AllianceDeal::Next() {
    using namespace AllianceRulesLocal;
    Step step;
    // An empty pool returns the default step without drawing a random number.
    if (m_total <= 0) return step;
    step.kind = PickKind(m_pool.data(), 10);
    // A side whose share is used up gets nothing more, and the other side then receives without a
    // draw. This keeps the split to what DrawShares set.
    if (m_share[0] == 0)
        step.side = 1;
    else if (m_share[1] == 0)
        step.side = 0;
    else
        step.side = CRandom::Rand() % 2 == 1 ? 0 : 1;
    const std::size_t k = std::size_t(step.kind);
    m_pool[k] = Count(m_pool[k]) - 1;
    --m_total;
    m_side[std::size_t(step.side)][k] = Received(m_side[std::size_t(step.side)][k]);
    --m_share[std::size_t(step.side)];
    int& count = m_recentCount[std::size_t(step.side)];
    auto& recent = m_recent[std::size_t(step.side)];
    // Each side remembers its last kRecent kinds, oldest first. When the list is full, the
    // rotation moves the oldest to the end, where the new kind overwrites it.
    if (count == kRecent) {
        std::rotate(recent.begin(), recent.begin() + 1, recent.end());
        --count;
    }
    recent[std::size_t(count++)] = step.kind;
    return step;
}

void AllianceDeal::WriteBack(unsigned* pool, Table& first, Table& second) const {
    // The pool is written without marks, and treasures not yet dealt stay in it as counts.
    std::copy(m_pool.begin(), m_pool.end(), pool);
    first = m_side[0];
    second = m_side[1];
}

} // namespace Event::AllianceRules
