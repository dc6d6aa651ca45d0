// The alliance rules over the game record: the operations that start, extend, switch and leave
// alliances, the pool's treasure total, and the one deal that hands a pool out to two partners
// treasure by treasure (used when an alliance runs out, when the players stop playing and when an
// alliance ends at a gathering). Every random choice draws from CRandom in a fixed order.
//
// Treasure entries (a player's `trs` and the two pools of WorldRecord::unionTreasures) hold a count
// 0-99 in their low 7 bits and the appraised mark 0x80.
#pragma once

#include <array>
#include <cstdint>

namespace Event::AllianceRules {

inline constexpr int kKinds = 100;
inline constexpr unsigned kMark = 0x80;
inline constexpr unsigned kCountMask = 0x7F;
inline constexpr int kMaxCount = 99;
// PlayerParam `flg` bits the operations set.
inline constexpr unsigned kJoinedFlag = 0x800000;   // joined or extended an alliance in this event
inline constexpr unsigned kLeftFlag = 0x1000000;    // left a partner and took treasure
inline constexpr unsigned kWasLeftFlag = 0x2000000; // was left by its partner
inline constexpr unsigned kEndedFlag = 0x4000000;   // its alliance ran out (event 11)

// Alliance length in days for the rule `m_AlliancePeriod`: 0 long 42, 1 short 14, 2 none 0.
int AllianceLength(int period);

// The operations. Players are indices 0-3; the acting player (the TURN record's current player)
// gets `length` days, every other player `length` + 1.
void unStart(int a, int b, int length);
void unExtend(int a, int b, int length);
// b leaves its partner (taking a quarter of their pool) and allies with the free player a.
void unChange(int a, int b, int length);
// a and b both leave their partners and ally with each other in b's slot; the two remaining pools
// merge, each merged count capped at 99 and the mark kept apart from the count.
void unChangeBoth(int a, int b, int length);
// a leaves its partner b and takes a quarter of their pool (one CRandom % 8 draw per non-empty kind
// looked at, a pass without a pick starting again from kind 0).
void unLeave(int a, int b);
// The number of treasures in the pool of p's alliance slot.
int unTreasureTotal(int p);
// 0-9 unchanged, every other value 10: a window registry slot from a computed number.
int ClampToKind10(int value);
// Ends the alliance of a and b for both: `union_p` -1, `union_d` 0 (`union_t` keeps its value).
void EndAlliance(int a, int b);

// The deal: a pool handed out between a first side (0) and a second side (1) on working copies,
// written back by WriteBack. The draws, in order: one for an odd total (odd: the first side gets
// the extra treasure); then for every treasure a scan from kind 0, one draw per non-empty kind
// (a multiple of 10 picks it, a pass without a pick starts again at kind 0), and one side draw
// while both shares are open (odd: the first side).
class AllianceDeal {
public:
    using Table = std::array<unsigned, kKinds>;
    static constexpr int kRecent = 6;

    // Copies the pool and both tables; every kind the pool holds (count or mark) becomes appraised
    // for both sides and the pool's marks are cleared. No draw.
    AllianceDeal(const Table& pool, const Table& first, const Table& second);

    int Total() const { return m_total; }
    // The one draw of an odd total (none when even); call once, before the first Next.
    void DrawShares();
    int Share(int side) const { return m_share[side]; }

    struct Step {
        int kind = 0;
        int side = 0;
    };
    // Hands out one treasure (Total() must be above 0): picks the kind and the side, moves it (the
    // receiver's count capped at 99, with the mark) and appends it to the side's recent list.
    Step Next();
    // Hands every treasure out without a scene, with the same draws (the shares, then Next until
    // none is left); nothing when the pool is empty.
    void DealAll();

    // The side's last kinds received, oldest first (at most six).
    int RecentCount(int side) const { return m_recentCount[side]; }
    int Recent(int side, int i) const { return m_recent[side][i]; }

    const Table& Pool() const { return m_pool; }
    const Table& Side(int side) const { return m_side[side]; }

    // Stores the working copies: the pool (100 entries) and both sides' tables.
    void WriteBack(unsigned* pool, Table& first, Table& second) const;

private:
    Table m_pool{};
    std::array<Table, 2> m_side{};
    int m_total = 0;
    std::array<int, 2> m_share{};
    std::array<int, 2> m_recentCount{};
    std::array<std::array<int, kRecent>, 2> m_recent{};
};

} // namespace Event::AllianceRules
