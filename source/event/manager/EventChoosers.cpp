// The choosers of board events: which landing event happens on an event square, and which season or
// weekly world event the week brings. Both read the game record and draw from CRandom only, every
// draw where the rule makes it (refused candidates included), so that machines in step stay so.
#include "event/manager/EventChoosers.h"

#include "event/base/EventWork.h"
#include "event/base/WeekEventState.h"
#include "event/manager/EventManager.h"
#include "event/world/WorldEventRules.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Treasures.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Event {

namespace EventChoosersLocal {

using GameWork::PlayerParam;

constexpr int kNoEvent = -1;
constexpr int kCastleMap = 6;
constexpr unsigned kDevilFlag = 0x4;
constexpr int kVillageLevels = 3;

// One CRandom draw.
std::uint32_t Draw() {
    return CRandom::Rand();
}

// The acting player's record, or null when the current fighter is no player.
PlayerParam* ActingPlayer() {
    const int current = GameWork::World().currentPlayer;
    if (current < 0 || current >= GameWork::GetPlayerCount()) return nullptr;
    return &GameWork::GetPlayerParam(current);
}

// Day count from the start of the game.
int DayCount() {
    const GameWork::TURN& turn = GameWork::World().turn;
    return (turn.week - 1) * 7 + turn.day;
}

// draw % rank = 0 with the rank as an unsigned divisor; a rank of 0 divides nothing and fails.
bool DividesByRank(std::uint32_t draw, unsigned rank) {
    return rank != 0 && draw % rank == 0;
}

// The treasure count of entry i of a trs table (its held flag ignored); 0 outside the table.
unsigned TreasureCount(const PlayerParam& player, int i) {
    if (i < 0 || i >= static_cast<int>(player.trs.size())) return 0;
    return player.trs[static_cast<std::size_t>(i)] & ~Game::kTreasureFlag;
}

bool OwnsVillage(int player) {
    for (const GameWork::VILLAGE& village : GameWork::World().villages)
        if (static_cast<int>(village.owner) == player) return true;
    return false;
}

// The kiton rate by player count 2-4 and rank 1-4; 0 outside the table (one player included).
int KitonRate(const EventManager& manager, int players, unsigned rank) {
    if (players < 2 || players > 4 || rank < 1 || rank > 4) return 0;
    return manager.kitonRates[players - 2][rank - 1];
}

// Whether landing candidate n may happen for the acting player (index acting); the tests draw and
// change the record where their rule says so.
bool AcceptCandidate(int n, int acting, PlayerParam& player) {
    const GameWork::TURN& turn = GameWork::World().turn;
    const GameWork::Pev& rules = GameWork::PevInstance();
    const int players = GameWork::GetPlayerCount();
    switch (n) {
    case 15: {
        if (turn.story == 1 || turn.story > 9 || player.p.money <= -800000000) return false;
        return DividesByRank(Draw(), player.rank);
    }
    case 18:
        return !ItemEventBlocked(50);
    case 19:
        return !ItemEventBlocked(54);
    case 21:
        for (int i = 0; i < players; ++i)
            if (GameWork::GetPlayerParam(i).cheatTo != -1) return false;
        return true;
    case 22:
        for (int i = 0; i < static_cast<int>(player.trs.size()); ++i)
            if (TreasureCount(player, i) != 0) {
                player.clctTrs = -1;
                return true;
            }
        return false;
    case 23: {
        const bool gutsPending = player.guts != 0 && DayCount() < player.gutsTn + 6;
        const bool fullSet = player.weapon == 75 && player.armor == 31 && player.shield == 27;
        return !gutsPending && !fullSet;
    }
    case 24:
        if (player.kiton <= 0 && player.union_p != -1) {
            if (Draw() % 4 == 0 && Game::CountTreasureKinds(31) >= 2) {
                player.kiton = 3;
                return true;
            }
        }
        return OwnsVillage(acting);
    case 25:
        return player.p.status[14] == 0;
    case 26: {
        for (int i = 0; i < players; ++i)
            if (i != acting && GameWork::GetPlayerParam(i).mdr != 0) return false;
        if (player.mdr == 0) return true;
        return Game::LoadedMapId != kCastleMap &&
               static_cast<std::int64_t>(player.p.money) >= 3 * static_cast<std::int64_t>(player.mdrG);
    }
    case 27:
        if (turn.gokuhi != -1) return false;
        Work.continentSel = -1;
        CountVillages();
        return std::any_of(Work.ownedVillages.begin(), Work.ownedVillages.end(),
                           [](int c) { return c != 0; });
    case 31:
        return Game::LoadedMapId < 4;
    case 32: {
        if (rules.m_AlliancePeriod == 2 || AnyPlayerControlled() || Game::LoadedMapId == kCastleMap ||
            turn.story == 10)
            return false;
        int human = 0;
        for (int i = 0; i < players; ++i)
            if ((GameWork::GetPlayerParam(i).flg & kDevilFlag) == 0) ++human;
        return human >= 3;
    }
    case 33:
        return !AnyPlayerControlled() && player.p.status[14] == 0 && EnoughFreePlayers();
    default:
        // 12, 13, 14, 16, 17, 20, 28, 29, 30.
        return true;
    }
}

bool CastleCandidate(std::uint32_t i) {
    return i == 2 || i == 3 || i == 4 || i == 8 || i == 14;
}

// Thresholds of the weekly events by season and event index k (0: never).
constexpr std::array<std::array<int, 15>, 4> kWeeklyThresholds = {{
    {4, 0, 7, 10, 0, 0, 15, 16, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 3, 0, 7, 0, 8, 12, 16, 0, 0, 0, 0, 0},
    {0, 4, 7, 0, 0, 0, 0, 8, 0, 0, 12, 16, 0, 0, 0},
    {0, 0, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, 8, 12, 16},
}};

bool AnyNonZero(const std::array<std::int32_t, 3>& counts) {
    return std::any_of(counts.begin(), counts.end(), [](std::int32_t c) { return c != 0; });
}

// The chance of a weekly event on the first day of a week, by the rule m_WeekEvent.
bool WeeklyChance(int rule) {
    if (rule == 0) {
        // Both draws are made: 9 in 25.
        const std::uint32_t first = Draw();
        const std::uint32_t second = Draw();
        return first % 5 == 0 || second % 5 == 0;
    }
    if (rule == 2) return Draw() % 6 == 0;
    return Draw() % 4 == 0;
}

} // namespace EventChoosersLocal

void CountVillages() {
    Work.ownedVillages.fill(0);
    Work.allVillages.fill(0);
    const int players = GameWork::GetPlayerCount();
    for (const GameWork::VILLAGE& village : GameWork::World().villages) {
        if (Work.continentSel != -1 && static_cast<int>(village.continent) != Work.continentSel) continue;
        if (village.lv >= static_cast<unsigned>(EventChoosersLocal::kVillageLevels)) continue;
        const std::size_t lv = village.lv;
        if (static_cast<int>(village.owner) < players) {
            ++Work.ownedVillages[lv];
            ++Work.allVillages[lv];
        } else if (village.lv != 0 || village.total != 0) {
            ++Work.allVillages[lv];
        }
    }
}

bool AnyPlayerControlled() {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        if (GameWork::GetPlayerParam(i).p.status[29] != -1) return true;
    return false;
}

bool ItemEventBlocked(int itemId) {
    if (GameWork::World().turn.week <= 5) return true;
    const EventChoosersLocal::PlayerParam* acting = EventChoosersLocal::ActingPlayer();
    const std::uint32_t draw = EventChoosersLocal::Draw();
    if (!acting || !EventChoosersLocal::DividesByRank(draw, acting->rank)) return true;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const EventChoosersLocal::PlayerParam& player = GameWork::GetPlayerParam(i);
        const std::size_t held = std::min<std::size_t>(player.n_item, player.item.size());
        for (std::size_t k = 0; k < held; ++k)
            if (static_cast<int>(player.item[k]) == itemId) return true;
    }
    return false;
}

bool EnoughFreePlayers() {
    int free = 0;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        if (SportsDayEligible(GameWork::GetPlayerParam(i))) ++free;
    return free >= 2;
}

int EventManager::ChooseLandingEvent(EventManager& manager) {
    const int acting = GameWork::World().currentPlayer;
    EventChoosersLocal::PlayerParam* found = EventChoosersLocal::ActingPlayer();
    // Landing events are for players only.
    if (!found) return EventChoosersLocal::kNoEvent;
    EventChoosersLocal::PlayerParam& player = *found;
    const GameWork::TURN& turn = GameWork::World().turn;
    const int day = EventChoosersLocal::DayCount();

    if (player.p.status[29] != -1 || player.p.status[28] != 0) return EventChoosersLocal::kNoEvent;
    // The flea market is held on Sundays only.
    if (player.p.status[14] == 0 && turn.day == 6 && EventChoosersLocal::Draw() % 32 == 0) return 25;
    if (player.guts != 0 && day >= player.gutsTn + 6) return 23;
    if (player.grudge >= player.max_grudge) return 19;
    if (player.cheatTo != -1 && player.cheatG != 0) return 21;
    if (player.clctTrs != -1) {
        if (day > player.clctTn + 8) {
            player.clctTrs = -1;
        } else if (day >= player.clctTn + 4) {
            if (EventChoosersLocal::Draw() % 16 == 0 && EventChoosersLocal::TreasureCount(player, player.clctTrs) != 0) return 22;
        }
    }
    if (player.kiton != 0) {
        if (EventChoosersLocal::Draw() % 8 == 0) {
            const std::uint32_t second = EventChoosersLocal::Draw();
            const int rate = EventChoosersLocal::KitonRate(manager, GameWork::GetPlayerCount(), player.rank);
            player.kiton = static_cast<int>(second % 100) < rate ? 1 : 2;
            return 24;
        }
    }
    if (player.grudgeLv != 0) return 20;

    // The chance of an event at all.
    static constexpr int kLandAddend[3] = {6, 8, 12};
    const int landRule = GameWork::PevInstance().m_LandEvent;
    const int chance = 2 * turn.map_size + kLandAddend[landRule == 1 || landRule == 2 ? landRule : 0];
    if (chance <= 0 || EventChoosersLocal::Draw() % static_cast<std::uint32_t>(chance) != 0) return EventChoosersLocal::kNoEvent;

    for (;;) {
        const std::uint32_t i = EventChoosersLocal::Draw() % 22;
        if (Game::LoadedMapId == EventChoosersLocal::kCastleMap && !EventChoosersLocal::CastleCandidate(i)) continue;
        int n = 12 + static_cast<int>(i);
        if (n != 32 && turn.minute % 15 == 0 && EventChoosersLocal::Draw() % 2 != 0) n = 32;
        if (EventChoosersLocal::AcceptCandidate(n, acting, player)) return n;
    }
}

int EventManager::ChooseWeeklyEvent(bool allowSeason) {
    GameWork::TURN& turn = GameWork::World().turn;
    const int season = ((turn.week - 1) / 3) % 4;
    turn.season = season;

    if (turn.day == 0) {
        if (turn.week == 1) return EventChoosersLocal::kNoEvent;
        if (allowSeason && (turn.week - 1) % 3 == 0) return season + 1;
        if (!EventChoosersLocal::WeeklyChance(GameWork::PevInstance().m_WeekEvent)) return EventChoosersLocal::kNoEvent;
    }
    // A week's state holds until the next week's start; a value outside the states is none.
    if (turn.w_event >= kWeekShopHoliday && turn.w_event <= kWeekFootrace) return EventChoosersLocal::kNoEvent;

    const std::uint32_t f = EventChoosersLocal::Draw() % 16;
    const auto& row = EventChoosersLocal::kWeeklyThresholds[static_cast<std::size_t>(season >= 0 ? season : 0)];
    int k = 14;
    for (int j = 0; j < 15; ++j) {
        const int threshold = row[static_cast<std::size_t>(j)];
        if (threshold != 0 && static_cast<std::uint32_t>(threshold) > f) {
            k = j;
            break;
        }
    }

    switch (k) {
    case 5:
    case 6:
    case 8:
    case 10:
        Work.continentSel = -1;
        CountVillages();
        break;
    case 7: {
        bool rich = false;
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            rich = rich || GameWork::GetPlayerParam(i).savings >= 100000;
        if (!rich) return EventChoosersLocal::kNoEvent;
        break;
    }
    case 11:
        if (!EnoughFreePlayers()) return EventChoosersLocal::kNoEvent;
        break;
    default: {
        // The open continents; in the first area (story 0) the draw is made all the same and every
        // continent counts.
        const int open = std::min(turn.story, 9);
        const std::uint32_t draw = EventChoosersLocal::Draw();
        Work.continentSel = open > 0 ? static_cast<int>(draw % static_cast<std::uint32_t>(open)) : -1;
        CountVillages();
        break;
    }
    }

    bool accepted = true;
    switch (k) {
    case 0:
        accepted = Work.ownedVillages[2] != 0 && Work.ownedVillages[0] != 0;
        break;
    case 1:
        accepted = Work.allVillages[1] != 0 || Work.allVillages[2] != 0;
        break;
    case 3:
    case 4:
    case 9:
        accepted = EventChoosersLocal::AnyNonZero(Work.allVillages);
        break;
    case 5:
    case 6:
    case 8:
    case 10:
        accepted = EventChoosersLocal::AnyNonZero(Work.ownedVillages);
        break;
    default:
        break;
    }
    return accepted ? 34 + k : EventChoosersLocal::kNoEvent;
}

} // namespace Event
