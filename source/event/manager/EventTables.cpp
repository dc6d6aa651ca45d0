// The manager's tables: the music of each event number and the background of a character event.
#include "event/manager/EventManager.h"

#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <array>

namespace Event {

namespace EventTablesLocal {

constexpr int kNone = -1;

// BGM by event number (-1 none); 6, 7, 20 and 32 are decided by the game state below.
constexpr std::array<int, kEventCount> kEventBgm = {
    0,                                  // 0 ranking
    kNone, kNone, kNone, kNone,         // 1-4 seasons
    38,                                 // 5 village freed
    18, 18, 18, 25, 18,                 // 6-10 story
    34, 34, 34, 34, 34, 34,             // 11-16
    23, 33, 24, 34, 34, 34, 34, 34,     // 17-24
    17, 34, 34, 34, 24, 34, 34, 34, 34, // 25-33
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, // 34-41 weekly world events
    kNone, kNone, kNone, kNone, kNone, kNone, kNone,        // 42-48
    21,                                 // 49 casino
    18,                                 // 50 closing
};

// Background of a character event by the fighter's map (-1: by the player's home instead).
constexpr std::array<int, 34> kBackgroundByMap = {-1, -1, -1, -1, 25, 28, 36, 6,  27, 27, 27, 28,
                                                  28, 22, 22, 22, 29, 29, 29, 31, 26, 32, 33, 33,
                                                  21, 21, 34, 34, 34, 34, 24, 35, 35, 35};
// Background by the player's `ct`; the season is added to those below 17.
constexpr std::array<int, 10> kBackgroundByHome = {1, 5, 20, 1, 19, 1, 9, 17, 1, 0};
constexpr int kSeasonalBelow = 17;

constexpr int kFirstVillageBackground = 42;
constexpr int kLastBackground = 53;

int ActingGrudgeLevel() {
    const int acting = GameWork::World().currentPlayer;
    if (acting < 0 || acting >= GameWork::GetPlayerCount() || acting > 3) return 0;
    return GameWork::GetPlayerParam(acting).grudgeLv;
}

} // namespace EventTablesLocal

int EventBGMNo(int eventNo) {
    if (eventNo < 0 || eventNo >= kEventCount) return EventTablesLocal::kNone;
    const GameWork::TURN& turn = GameWork::World().turn;
    switch (eventNo) {
    case 6:
        return turn.event != 0 ? 26 : 18;
    case 7:
        return turn.story == 0 ? 23 : 18;
    case 20:
        return EventTablesLocal::ActingGrudgeLevel() != 0 ? 24 : 34;
    case 32: {
        const std::uint32_t draw = CRandom::Rand();
        Work.bgmRoll = draw % 4 == 0 ? 1 : 0;
        return Work.bgmRoll ? 31 : 34;
    }
    default:
        return EventTablesLocal::kEventBgm[static_cast<std::size_t>(eventNo)];
    }
}

int CharacterEventBackground(int squareKind, int season, const GameWork::Param* fighter,
                             const GameWork::PlayerParam* player) {
    // An enemy fighter has no home: its events take no background.
    if (!fighter || !player) return 0;
    const int k = squareKind;
    if (k == 50) return 40;
    if (k >= 120 && k <= 179) {
        const int village = k - 120;
        if (village >= GameWork::WorldRecord::kVillageCount) return 0;
        const int level = static_cast<int>(GameWork::World().villages[village].lv);
        int variant = season;
        if ((k >= 146 && k <= 148) || k == 150 || k == 151) variant = 3;
        else if (k >= 163 && k <= 167) variant = 1;
        const int bg = EventTablesLocal::kFirstVillageBackground + 4 * level + variant;
        return bg >= EventTablesLocal::kFirstVillageBackground && bg <= EventTablesLocal::kLastBackground ? bg : 0;
    }
    if (k >= 14 && k <= 36) return k + 3;
    if (k >= 10 && k <= 13) return 4 * k - 39 + season;
    const int map = fighter->map;
    if (map < 0 || map >= static_cast<int>(EventTablesLocal::kBackgroundByMap.size())) return 0;
    const int byMap = EventTablesLocal::kBackgroundByMap[static_cast<std::size_t>(map)];
    if (byMap != -1) return byMap;
    const int home = player->ct;
    if (home < 0 || home >= static_cast<int>(EventTablesLocal::kBackgroundByHome.size())) return 0;
    const int byHome = EventTablesLocal::kBackgroundByHome[static_cast<std::size_t>(home)];
    return byHome < EventTablesLocal::kSeasonalBelow ? byHome + season : byHome;
}

} // namespace Event
