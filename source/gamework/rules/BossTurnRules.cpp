/*
 * Works out the parts of the villain's turn from the shared World() record. Level and DrawColumn
 * give the row and column of BossActionTable, and DrawFallback gives the second choice. Counting
 * functions tell whether an action has anything to work on, and the matching draws repeat until
 * they hit an entry that qualifies. The draws take their numbers from CRandom, so adding, dropping
 * or reordering one changes what later draws receive. RobArea, ReviveEnemies and RaidSavings write
 * to the records, while the others only read, draw or compute.
 */
#include "gamework/rules/BossTurnRules.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Money.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork::BossRules {

namespace BossTurnRulesLocal {

constexpr Action M(int divisor) { return {kMoney, divisor}; }
constexpr Action R(int areas) { return {kRevenue, areas}; }
constexpr Action S(int magic) { return {kSpell, magic}; }
constexpr Action T(int count) { return {kTraps, count}; }
constexpr Action K(int count) { return {kRocks, count}; }
constexpr Action D(int count) { return {kDowngrade, count}; }
constexpr Action A(int count) { return {kAssault, count}; }
constexpr Action F{kFallback, 0};

constexpr int kDirections[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr int kRoadCellTop = 9;
constexpr int kWhaleCell = 19;
constexpr int kBossFighter = 58;
constexpr int kHeldByMonsters = 5;
constexpr unsigned kBossOwner = 6;
constexpr int kSavingsShare = 50;
constexpr int kMoneyDigits = 9;
constexpr int kDebtsAllowed = 1;
// Sleep, illusion, curse, possession, poison and the lowered stats.
constexpr int kRevivedStatuses[] = {1, 4, 5, 6, 8, 11, 12, 13, 19, 22};

constexpr std::array<std::array<Action, kColumns>, kLevels> Table() {
    return std::array<std::array<Action, kColumns>, kLevels>{{
        {S(1), S(1), S(1), S(18), S(17), F},
        {S(1), S(3), S(18), S(17), T(1), F},
        {S(1), S(3), S(20), S(15), S(18), F},
        {S(3), S(20), S(16), S(15), T(1), F},
        {S(38), S(16), S(7), K(1), T(1), F},
        {M(4), S(7), S(38), S(17), D(1), F},
        {S(3), S(7), S(38), K(1), T(1), F},
        {M(4), S(10), S(36), S(32), S(15), F},
        {M(4), S(10), S(37), S(32), A(1), F},
        {M(4), S(10), S(37), S(32), S(32), F},
        {R(1), S(14), S(39), K(1), A(1), F},
        {S(20), S(10), S(39), S(37), D(1), F},
        {R(1), S(14), S(40), S(39), D(1), F},
        {R(1), S(14), S(40), T(2), D(1), F},
        {M(2), S(21), S(2), T(2), D(2), F},
        {M(2), S(21), S(2), T(3), A(1), F},
        {M(2), S(21), S(4), K(2), A(1), F},
        {M(2), S(22), S(4), K(2), A(2), F},
        {R(1), S(22), S(5), T(3), D(2), F},
        {R(1), S(22), S(5), T(3), D(2), F},
        {R(1), S(11), S(6), S(23), D(2), F},
        {M(1), S(11), S(6), S(23), A(2), F},
        {M(1), S(11), S(41), S(23), A(2), F},
        {M(1), S(19), S(41), S(23), A(3), F},
        {R(2), S(19), S(43), S(23), A(3), F},
        {R(2), S(19), S(42), S(23), A(3), F},
        {R(2), S(19), S(23), S(23), S(23), F},
    }};
}

} // namespace BossTurnRulesLocal

// The table is built from constants at compile time, so it is already filled when other globals
// are initialised.
const std::array<std::array<Action, kColumns>, kLevels> BossActionTable = BossTurnRulesLocal::Table();

int Level(int boss, int players) {
    if (players <= 0) return 0;
    // The division drops its remainder before 3 is taken off: a boss value of 20 with 3 players
    // gives 6, then level 3. Values below four per player stay at level 0.
    return std::clamp(boss / players - 3, 0, kLevels - 1);
}

int DrawColumn() {
    return int(CRandom::GetInstance()->Next(2147483647u) % unsigned(kColumns));
}

int DrawFallback(int dark, int cursorMap, int story) {
    // This draw is made even when a later line replaces its result, so the number of draws does
    // not depend on the story. While it is dark the result is 1 to 4, which rules out a second
    // darkness. On a map above 3 it is 2 to 4, which rules out the move as well.
    int r = int(CRandom::Rand() % 4u);
    if (dark != 0) r += 1;
    if (cursorMap > 3) r = int(CRandom::Rand() % 3u) + 2;
    if (story == 6) r = kPass;
    return r;
}

int DrawDarkness() {
    return int(CRandom::Rand() % 3u) + 6;
}

bool MoneyWorthTaking(int divisor) {
    for (int i = 0; i < GetPlayerCount(); ++i)
        if (MoneyTaken(GetPlayerParam(i), divisor) != 0) return true;
    return false;
}

int MoneyTaken(const PlayerParam& player, int divisor) {
    // The divisor test comes first and also keeps the division below from dividing by zero. Money
    // of 1000 with divisor 4 gives 250, while 3 gives 0, as does a debt.
    if (divisor <= 0 || player.p.type == kDevilType || player.p.money < divisor) return 0;
    return player.p.money / divisor;
}

int AreaRevenue(int area) {
    if (area < 0 || area >= WorldRecord::kBankCount) return 0;
    const BANK& bank = World().banks[area];
    // The sum is 64 bits wide so that adding several int totals cannot overflow before ClampMoney
    // brings it into range.
    std::int64_t sum = 0;
    for (int p = 0; p < std::min(GetPlayerCount(), int(bank.total.size())); ++p) sum += bank.total[std::size_t(p)];
    return Game::ClampMoney(sum);
}

int AreasWithRevenue(int areasInPlay) {
    int count = 0;
    for (int a = 0; a < std::min(areasInPlay, WorldRecord::kBankCount); ++a)
        if (AreaRevenue(a) != 0) ++count;
    return count;
}

int DrawRobbedArea(int areasInPlay) {
    // Without this test the loop below would never end when no area holds revenue. An areasInPlay
    // above the bank count does no harm, since AreaRevenue gives 0 for such an area and it is
    // drawn again.
    if (AreasWithRevenue(areasInPlay) == 0) return -1;
    for (;;) {
        const int a = int(CRandom::GetInstance()->Next(2147483647u) % unsigned(areasInPlay));
        if (AreaRevenue(a) != 0) return a;
    }
}

int RobArea(int area, Param& boss) {
    // The amount has to be read before the villages are cleared and the banks summed again,
    // because afterwards the area's revenue would be gone.
    const int revenue = AreaRevenue(area);
    Game::AddCapped(boss.money, revenue, BossTurnRulesLocal::kMoneyDigits, BossTurnRulesLocal::kDebtsAllowed);
    for (VILLAGE& village : World().villages)
        if (int(village.continent) == area) village.total = 0;
    Game::SumVillageValues();
    return revenue;
}

int FreeRockSlots() {
    int free = 0;
    // A slot counts as free when both its coordinates are 0, so no separate flag exists and a rock
    // placed at (0, 0) would look like an empty slot.
    for (int i = 0; i < kBoardRocks; ++i)
        if (World().rocks[i].cx == 0 && World().rocks[i].cy == 0) ++free;
    return free;
}

int FirstFreeRockSlot() {
    for (int i = 0; i < kBoardRocks; ++i)
        if (World().rocks[i].cx == 0 && World().rocks[i].cy == 0) return i;
    return -1;
}

bool RockStandsOn(int x, int y, unsigned map) {
    for (int i = 0; i < kBoardRocks; ++i) {
        const ROCK& rock = World().rocks[i];
        if (int(rock.cx) == x && int(rock.cy) == y && rock.map == map) return true;
    }
    return false;
}

int DrawRockHost(int players) {
    if (players <= 0) return -1;
    const int player = int(CRandom::Rand() % unsigned(players));
    // The second draw is made whatever the first gave. With one player it is always 0, so the host
    // is always the boss, and with four it is 0 about one time in four.
    const unsigned second = CRandom::Rand() % unsigned(players);
    return second == 0 ? BossTurnRulesLocal::kBossFighter : player;
}

RockSquare SearchRockSquare(const Game::BoardCells& cells, int hostX, int hostY, unsigned map) {
    for (int tries = 0; tries < kRockTries; ++tries) {
        const auto& d = BossTurnRulesLocal::kDirections[CRandom::Rand() % 4u];
        // The walk starts one step away from the host, so the host's own cell is never tested.
        int x = hostX + d[0], y = hostY + d[1];
        // Off the map every cell reads 0, so the walk ends there at the latest.
        while (cells.At(x, y) != 0 && cells.At(x, y) <= BossTurnRulesLocal::kRoadCellTop) {
            x += d[0];
            y += d[1];
        }
        if (cells.At(x, y) == 0 || RockStandsOn(x, y, map)) continue;
        return {true, x, y};
    }
    return {};
}

// With 3 players the result is 12 or 15, a whole number of rounds.
int DrawRockTurns(int players) {
    return players * (int(CRandom::Rand() % 2u) + 4);
}

namespace BossTurnRulesLocal {
// An owner value below 5 means nobody or a player, and level 0 has nothing left to lose. The count
// and the draw share this test so that they agree on ownership and development.
bool Downgradable(const VILLAGE& v) {
    return v.owner < unsigned(kHeldByMonsters) && v.lv != 0;
}
// Keeps the caller's number within the village array, so loops and draws based on it cannot index
// past its end. A negative number becomes 0.
int InPlay(int villagesInPlay) {
    return std::clamp(villagesInPlay, 0, WorldRecord::kVillageCount);
}
} // namespace BossTurnRulesLocal

int DowngradeCount(int villagesInPlay, int areasInPlay) {
    int count = 0;
    for (int v = 0; v < BossTurnRulesLocal::InPlay(villagesInPlay); ++v) {
        const VILLAGE& village = World().villages[v];
        if (int(village.continent) < areasInPlay && BossTurnRulesLocal::Downgradable(village)) ++count;
    }
    return count;
}

int DrawDowngradeVillage(int villagesInPlay) {
    const int inPlay = BossTurnRulesLocal::InPlay(villagesInPlay);
    bool any = false;
    // One qualifying village in the drawn range is enough for the loop below to end, so this scan
    // must use the same range and test as the draw.
    for (int v = 0; v < inPlay; ++v) any = any || BossTurnRulesLocal::Downgradable(World().villages[v]);
    if (!any) return -1;
    for (;;) {
        const int v = int(CRandom::Rand() % unsigned(inPlay));
        if (BossTurnRulesLocal::Downgradable(World().villages[v])) return v;
    }
}

std::vector<int> AssaultCandidates(int areasInPlay, const std::vector<int>& skip) {
    std::vector<int> villages;
    for (int v = 0; v < WorldRecord::kVillageCount; ++v) {
        const VILLAGE& village = World().villages[v];
        if (int(village.continent) >= areasInPlay || village.owner >= unsigned(BossTurnRulesLocal::kHeldByMonsters)) continue;
        if (std::find(skip.begin(), skip.end(), v) != skip.end()) continue;
        villages.push_back(v);
    }
    return villages;
}

int BossVillage() {
    for (int v = 0; v < WorldRecord::kVillageCount; ++v)
        if (World().villages[v].owner == BossTurnRulesLocal::kBossOwner) return v;
    return -1;
}

bool CanMove(int villagesInPlay) {
    return BossVillage() >= 0 && BossTurnRulesLocal::InPlay(villagesInPlay) >= 2;
}

int DrawMoveVillage(int old, int villagesInPlay) {
    const unsigned inPlay = unsigned(BossTurnRulesLocal::InPlay(villagesInPlay));
    if (inPlay == 0) return -1;
    for (;;) {
        const int v = int(CRandom::Rand() % inPlay);
        // With a single village in play the draw can only give that one, so it is accepted even
        // when it equals old. Otherwise the loop would never end.
        if (v != old || inPlay < 2) return v;
    }
}

void ReviveEnemies() {
    for (Enemy& enemy : World().enemies) {
        Param& p = enemy.m_param.p;
        // HP is not tested first, so records at 0 HP are refilled too. Statuses outside the list
        // keep their values.
        p.hp = p.max_hp;
        for (int status : BossTurnRulesLocal::kRevivedStatuses) p.status[std::size_t(status)] = 0;
    }
}

int RaidSavings(PlayerParam& player, Param& boss) {
    // Whole-number division means savings below 50 give a share of 0 and nothing changes, while
    // 1000 gives 20.
    const int share = player.savings / BossTurnRulesLocal::kSavingsShare;
    if (share <= 0) return 0;
    player.savings = int(std::clamp<std::int64_t>(std::int64_t(player.savings) - share, 0, Game::kMoneyLimit));
    // Both sums are made in 64 bits so that the limit is applied to the true result and not to an
    // overflowed int.
    boss.money = Game::ClampMoney(std::int64_t(boss.money) + share);
    return share;
}

std::vector<Square> WhaleSquares(const Game::BoardCells& cells) {
    std::vector<Square> squares;
    for (int x = 8; x <= 30; ++x)
        for (int y = 8; y <= 27; ++y)
            if (cells.At(x, y) == BossTurnRulesLocal::kWhaleCell) squares.push_back({x, y});
    return squares;
}

} // namespace GameWork::BossRules
