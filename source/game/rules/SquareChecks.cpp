/*
 * Decides who can be targeted at the board cursor and whether a fighter may enter or land on a
 * square. The functions share two globals: BoardCursor says which square is meant, and
 * CollectTargets rebuilds TargetList from it on each call. CheckSquareEntry moves the cursor,
 * tests for blocking records and hands the square's kind to SquareEntryRefusal, which may call
 * back into CollectTargets to see if there is someone to fight. CheckLandingSquareOn reads the
 * cursor as it stands, so the cursor must be set first.
 */
#include "game/rules/SquareChecks.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/DirectionTable.h"
#include "game/rules/Fighters.h"

#include <algorithm>
#include <cstdlib>

namespace Game {

BoardSquare BoardCursor;
TargetRecord TargetList;

namespace SquareChecksLocal {

constexpr int kBossRecord = 54;
constexpr unsigned kFinalBossType = 178;
constexpr unsigned kAreaBossType = 180;
constexpr unsigned kDarklingType = 8;
constexpr int kStatusDead = 0;
constexpr int kStatusAfraid = 2;
constexpr int kStatusWanted = 14;
constexpr int kStatusSurrendered = 23;
constexpr int kStatusOut = 27;
constexpr int kStatusStrike = 31;

constexpr TextID kTooTerrifiedText = 2369;
constexpr TextID kWantedText = 2375;
constexpr TextID kStrikeText = 2532;
constexpr TextID kOnBreakText = 2524;
constexpr TextID kDarklingBoxText = 2364;

void Add(int fighter) {
    // Once the list is full, further fighters are dropped silently.
    if (TargetList.count >= static_cast<int>(TargetList.fighters.size())) return;
    TargetList.fighters[static_cast<std::size_t>(TargetList.count++)] = fighter;
}

void Clear() {
    // Unused entries read -1, since 0 is a valid player number.
    TargetList.fighters.fill(-1);
    TargetList.count = 0;
}

bool StandsAt(const GameWork::Param& p, int column, int row, int map) {
    return static_cast<int>(p.cx) == column && static_cast<int>(p.cy) == row && p.map == map;
}

// Status slots 0, 23 and 27 all at most 0 (or, strictly, all 0), and not taken by the UFO.
bool InPlay(const GameWork::PlayerParam& player, bool exact) {
    // A negative status counts as clear in the loose test but not in the exact one.
    const auto& s = player.p.status;
    const bool clear = exact ? (s[kStatusDead] == 0 && s[kStatusSurrendered] == 0 && s[kStatusOut] == 0)
                             : (s[kStatusDead] <= 0 && s[kStatusSurrendered] <= 0 && s[kStatusOut] <= 0);
    return clear && player.ufo == 0;
}

// The final boss stays out of reach during the last chapter until its event has come.
bool FinalBossHidden(int kind, const GameWork::Param& boss) {
    const GameWork::TURN& turn = GameWork::World().turn;
    return turn.story == 10 && turn.event != 12 && kind != 5 && boss.type == kFinalBossType;
}

} // namespace SquareChecksLocal

// Returns 0 when the list holds at least one fighter and -1 when it is empty. type picks the
// monsters or rocks to look at, kind picks the rules for players, and both groups go into the same
// list, monsters and rocks first.
int CollectTargets(unsigned kindWord, int type, int loadedMap) {
    const int kind = static_cast<int>(kindWord & ~kTargetStrict);
    const bool strict = (kindWord & kTargetStrict) != 0;
    const int column = BoardCursor.column, row = BoardCursor.row;
    GameWork::WorldRecord& world = GameWork::World();
    const GameWork::TURN& turn = world.turn;
    SquareChecksLocal::Clear();

    if (type == 1) {
        for (int i = 0; i < GameWork::WorldRecord::kEnemyCount; ++i) {
            const GameWork::Param& e = world.enemies[i].m_param.p;
            if (!SquareChecksLocal::StandsAt(e, column, row, loadedMap) || e.hp == 0) continue;
            // Kind 5 also accepts a monster whose status 0 is set, as long as its hp is not 0.
            if (kind != 5 && e.status[SquareChecksLocal::kStatusDead] != 0) continue;
            SquareChecksLocal::Add(i + kFirstEnemy);
            if (i == SquareChecksLocal::kBossRecord) {
                // In strict mode the boss is dropped while the last digit of the event is 0 or 1:
                // event 21 drops it, event 22 does not. The area boss type is exempt in every
                // story but 6. Clearing the whole list is enough, as the boss is its only entry
                // here.
                const bool strictOut =
                    strict && turn.event % 10 <= 1 && !(e.type == SquareChecksLocal::kAreaBossType && turn.story != 6);
                if (SquareChecksLocal::FinalBossHidden(kind, e) || strictOut) SquareChecksLocal::Clear();
            }
            // Only the first matching monster counts, even when it was a boss that has just been
            // removed again.
            break;
        }
    } else if (type == 2) {
        const GameWork::Param& boss = world.enemies[SquareChecksLocal::kBossRecord].m_param.p;
        if (SquareChecksLocal::StandsAt(boss, column, row, loadedMap) && boss.hp != 0 && boss.status[SquareChecksLocal::kStatusDead] == 0 &&
            !SquareChecksLocal::FinalBossHidden(kind, boss))
            SquareChecksLocal::Add(kBossFighter);
    }
    // Kind 6 wants monsters only, so it ends before rocks and players are added.
    if (kind == 6) return TargetList.count > 0 ? 0 : -1;

    if (type == 3) {
        for (int r = 0; r < 4; ++r) {
            const GameWork::ROCK& rock = world.rocks[r];
            // The second byte of turn must be 0: 0x0003 passes, 0x0203 does not.
            if (static_cast<int>(rock.cx) == column && static_cast<int>(rock.cy) == row &&
                static_cast<int>(rock.map) == loadedMap && ((rock.turn >> 8) & 0xFF) == 0)
                SquareChecksLocal::Add(kFirstRockFighter + r);
        }
    }

    const int current = world.currentPlayer;
    const int players = std::min(GameWork::GetPlayerCount(), kPlayerSlots);
    // These kinds ignore the cursor and take the other players in play wherever they stand; only
    // kind 3 also requires the loaded map.
    if (kind == 3 || kind == 4 || kind == 7) {
        for (int p = 0; p < players; ++p) {
            if (p == current) continue;
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            if (!SquareChecksLocal::InPlay(player, false)) continue;
            if (kind == 3 && player.p.map != loadedMap) continue;
            if (kind == 7 && player.p.type == SquareChecksLocal::kDarklingType) continue;
            SquareChecksLocal::Add(p);
        }
        return TargetList.count > 0 ? 0 : -1;
    }

    const GameWork::Param* fighter = GetFighterParams(current).second;
    const GameWork::PlayerParam* fighterPlayer = GetFighterParams(current).first;
    int exact = 0;
    for (int p = 0; p < players; ++p) {
        if (p == current) continue;
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        // Kind 1 skips the status test, which is why the UFO is tested again on its own below.
        if (kind != 1 && !SquareChecksLocal::InPlay(player, true)) continue;
        if (player.ufo != 0) continue;
        // Without a current fighter (the villain's spells) the map named by the caller counts.
        if (player.p.map != (fighter ? fighter->map : loadedMap)) continue;
        if (kind == 5 && fighterPlayer) {
            // For kind 5 an ally is no opponent, and neither is one Darkling to another.
            if (fighterPlayer->union_p == p) continue;
            if (fighter->type == SquareChecksLocal::kDarklingType && player.p.type == SquareChecksLocal::kDarklingType) continue;
        }
        if (static_cast<int>(player.p.cx) == column && static_cast<int>(player.p.cy) == row) {
            SquareChecksLocal::Add(p);
            ++exact;
        } else if (kind == 2 && std::abs(static_cast<int>(player.p.cx) - column) <= 7 &&
                   std::abs(static_cast<int>(player.p.cy) - row) <= 5) {
            SquareChecksLocal::Add(p);
        }
    }
    // Kind 2 reaches 7 columns and 5 rows around the cursor, but only if some player stands
    // exactly on it. Otherwise the whole list is emptied, including any monster or rock added
    // earlier.
    if (kind == 2 && exact == 0) SquareChecksLocal::Clear();
    return TargetList.count > 0 ? 0 : -1;
}

// Returns the text that explains a refusal, or 0 when entry is allowed or there is no current
// fighter. Where several reasons apply, the order of the tests decides which text is shown.
TextID SquareEntryRefusal(int kind, const std::function<bool()>& someoneToFight) {
    GameWork::WorldRecord& world = GameWork::World();
    const GameWork::TURN& turn = world.turn;
    const int current = world.currentPlayer;
    const GameWork::Param* fighter = GetFighterParams(current).second;
    if (fighter == nullptr) return 0;
    const auto& status = fighter->status;
    const bool afraid = status[SquareChecksLocal::kStatusAfraid] != 0;
    const bool wanted = status[SquareChecksLocal::kStatusWanted] != 0;
    // someoneToFight runs only for an afraid fighter and may be empty. The callback passed by
    // CheckSquareEntry overwrites TargetList, so the order of this test matters.
    const auto terrified = [&] { return afraid && someoneToFight && someoneToFight(); };

    if (kind >= 120 && kind < 120 + kVillageCount) {
        // Kind 120 is village 0. An owner below 5 is what makes the wanted and strike-week
        // refusals apply, while the strike status closes only the fighter's own villages.
        const int owner = static_cast<int>(world.villages[kind - 120].owner);
        if (terrified()) return SquareChecksLocal::kTooTerrifiedText;
        if (wanted && owner < 5) return SquareChecksLocal::kWantedText;
        if (status[SquareChecksLocal::kStatusStrike] != 0 && owner == current) return SquareChecksLocal::kStrikeText;
        if (turn.w_event == Event::kWeekStrike && owner < 5) return SquareChecksLocal::kStrikeText;
        return 0;
    }
    if (kind >= 110 && kind <= 119) {
        // The break is tested before the wanted status, so a wanted fighter at a closed square
        // gets the break text.
        if (turn.day > 4 || turn.shop != 0) return SquareChecksLocal::kOnBreakText;
        return wanted ? SquareChecksLocal::kWantedText : 0;
    }
    if (kind >= 90 && kind <= 109) return wanted ? SquareChecksLocal::kWantedText : 0;
    if (kind >= 60 && kind <= 89) {
        if (turn.day == 6 || turn.w_event == Event::kWeekShopHoliday || turn.shop != 0) return SquareChecksLocal::kOnBreakText;
        return wanted ? SquareChecksLocal::kWantedText : 0;
    }
    if (kind == 59) return terrified() ? SquareChecksLocal::kTooTerrifiedText : 0;
    // Must stay above the 45 to 58 range, which would otherwise let a wanted fighter in.
    if (kind == 50) return wanted ? SquareChecksLocal::kWantedText : 0;
    if (kind >= 40 && kind <= 44)
        return turn.box != 0 && fighter->type != SquareChecksLocal::kDarklingType ? SquareChecksLocal::kDarklingBoxText : 0;
    if (kind >= 45 && kind <= 58) return 0;
    // Ordinary squares, and kinds 174-179, which name no village.
    if (kind < 40 || (kind >= 120 + kVillageCount && kind < 180)) return terrified() ? SquareChecksLocal::kTooTerrifiedText : 0;
    return 0;
}

// Gives -1 when the square can't be reached or is blocked, 0 when it is free, and otherwise the
// refusal text. A direction outside 0 to 3 tests the given square itself.
int CheckSquareEntry(const BoardCells& board, int direction, int column, int row, int mode, int loadedMap) {
    BoardCursor = {column, row};
    if (direction >= 0 && direction < 4) {
        int c = column, r = row;
        const bool reached = WalkToSquare(board, direction, c, r);
        // The cursor takes the end of the walk even when the walk fails.
        BoardCursor = {c, r};
        if (!reached) return -1;
    }
    const int at = BoardCursor.column, atRow = BoardCursor.row;
    GameWork::WorldRecord& world = GameWork::World();
    // Records 0 to 3 come first and player p's is p + 4; with 4 players, records 0 to 7 are
    // tested, and player 2 skips record 6 as its own.
    const int records = std::min(GameWork::GetPlayerCount() + 4, GameWork::WorldRecord::kRockCount);
    for (int i = 0; i < records; ++i) {
        const GameWork::ROCK& rock = world.rocks[i];
        if (i != world.currentPlayer + 4 && static_cast<int>(rock.cx) == at &&
            static_cast<int>(rock.cy) == atRow && static_cast<int>(rock.map) == loadedMap)
            return -1;
    }
    const int kind = board.At(at, atRow);
    if (mode == 1 || kind >= 180) return 0;
    return SquareEntryRefusal(kind, [&] {
        const int found = CollectTargets(5, 1, loadedMap);
        BoardCursor = {at, atRow};
        return found == 0;
    });
}

// Returns 0 if landing is allowed and -1 if not. matchedArea is written only when a rectangle
// holds the square, so it keeps the caller's value on the early returns.
int CheckLandingSquareOn(const BoardCells& board, int flag, int loadedMap, std::int32_t& matchedArea) {
    const int column = BoardCursor.column, row = BoardCursor.row;
    GameWork::WorldRecord& world = GameWork::World();
    if (flag == 1) {
        for (int r = 0; r < 4; ++r) {
            const GameWork::ROCK& rock = world.rocks[r];
            if (static_cast<int>(rock.cx) == column && static_cast<int>(rock.cy) == row &&
                static_cast<int>(rock.map) == loadedMap)
                return -1;
        }
    }
    if (loadedMap >= 4) return 0;
    const int kind = board.At(column, row);
    if (kind == 57 || kind == 255) return -1;
    for (const AreaRect& rect : AreaRectTable) {
        if (column < rect.column1 || column > rect.column2 || row < rect.row1 || row > rect.row2) continue;
        matchedArea = rect.area;
        // In story 3 a square of area 2 is open and one of area 3 is not. Rectangles may overlap,
        // so a closed one doesn't end the search, and matchedArea then holds the last one that
        // matched.
        if (rect.area < world.turn.story) return 0;
    }
    return -1;
}

// One replacement at most is made, and the result is not mapped again. Kind 20 changes only on map
// kinds 4, 11 and 12.
int RemapSquareKind(int kind, int mapKind) {
    if (kind == 59) return 33;
    if (kind == 34) return 29;
    if (kind == 20 && mapKind == 4) return 22;
    if (kind == 20 && (mapKind == 11 || mapKind == 12)) return 25;
    return kind;
}

} // namespace Game
