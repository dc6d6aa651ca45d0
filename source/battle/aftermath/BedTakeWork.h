// The state the take sequences of the aftermath share with their window callbacks and with the
// computer's presets: the defeat and surrender menus, the equipment and belongings lists, the
// computer winner's choice and the menus' help lines. Only one take sequence runs at a time; every
// sequence sets the fields it reads before it opens its windows, and CoBedMain resets the whole
// record when it starts, so nothing survives from one aftermath to the next.
#pragma once

#include <array>
#include <cstdint>

namespace GameWork {
class PlayerParam;
}

namespace Battle {

struct BedTakeWork {
    int cursor = 0;                   // cursor row of the current take list
    int column = 0;                   // column 0-1 of a two-column list
    int loserMoney = 0;               // the loser's money as the menu offers it
    GameWork::PlayerParam* ownerParam = nullptr; // whose goods the current list shows
    int takerSlot = 0;
    int loserSlot = 0;
    int menuWindow = 0;               // window slot of the menu's key wait
    int compareWindow = 0;            // window slot of the arms comparison line
    int cpuArmsRow = 0;               // 0-3, the computer's arms row
    int villageIndex = -1;            // the village offered; -1 none, -2 refused (a devil winner)
    int treasureIndex = -1;           // the treasure offered; -1 none
    std::array<int, 3> cpuItemPicks{-1, -1, -1};  // pocket indices; -1 empty
    std::array<int, 3> cpuMagicPicks{-1, -1, -1};
    std::uint8_t armsTaken = 0;
    int pickedCount = 0;
    int takenCount = 0;
};

// The one record.
BedTakeWork& TakeWork();
// Back to the values above (every field; the picks -1).
void ResetTakeWork();

} // namespace Battle
