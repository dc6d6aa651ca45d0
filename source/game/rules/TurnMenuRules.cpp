/*
 * Decides what a turn menu offers, as plain functions of values passed in. Use points set by
 * StartUsePoints are lowered by SpendUse, and their sign then controls both the lists that open
 * and the menu that ChooseCommandMenu picks. CommandOfRow must be given that same menu, since the
 * rows shift when Use is absent. The remaining functions derive wheels and movement limits from
 * the status slots, and window sizes from the language number.
 */
#include "game/rules/TurnMenuRules.h"

#include "random/CRandom.h"

#include <algorithm>

namespace Game {

// With goods of both sorts left over, {2, 2} allows one item and one magic: an item leaves {0, 1},
// magic then {-1, -1}. {1, 3} allows two magic, {3, 1} two items, and {1, 1} a single use of
// either.
UsePoints StartUsePoints(int type) {
    switch (type) {
    case 0:
        return {2, 2};
    case 2:
        return {1, 3};
    case 3:
        return {3, 1};
    default:
        return {1, 1};
    }
}

void SpendUse(UsePoints& points, bool magicList, int itemsHeld, int magicHeld) {
    if (magicList) {
        points.item = std::int16_t(points.item - 1);
        points.magic = std::int16_t(points.magic - 2);
    } else {
        points.item = std::int16_t(points.item - 2);
        points.magic = std::int16_t(points.magic - 1);
    }
    // Without this the Use row could stay with no list to open: type 0 uses an item while holding
    // no magic and has {0, 1}; taking 2 makes it {0, -1}, which hides the row.
    if (itemsHeld == 0 && points.item > 0) points.item = std::int16_t(points.item - 2);
    if (magicHeld == 0 && points.magic > 0) points.magic = std::int16_t(points.magic - 2);
}

bool UseRowShown(UsePoints points, int itemsHeld, int magicHeld) {
    return points.item >= 0 && points.magic >= 0 && (itemsHeld > 0 || magicHeld > 0);
}

bool ItemListOpens(UsePoints points, int itemsHeld) {
    return points.item > 0 && itemsHeld > 0;
}
bool MagicListOpens(UsePoints points, int magicHeld) {
    return points.magic > 0 && magicHeld > 0;
}

CommandMenu ChooseCommandMenu(int type, UsePoints points, int itemsHeld, int magicHeld) {
    // Tested first, so use points and goods never alter the devil's menu. Its noUse is 0 although
    // it lacks Use, because Events fills row 2.
    if (type == 8) return {CommandMenu::Kind::Devil, 2622, 2623, 6, 15, 336, 0};
    if (!UseRowShown(points, itemsHeld, magicHeld))
        return {CommandMenu::Kind::FiveRows, 2620, 2621, 5, 13, 288, 1};
    return {CommandMenu::Kind::SixRows, 2618, 2619, 6, 12, 336, 0};
}

TurnCommand CommandOfRow(const CommandMenu& menu, int row) {
    if (row <= 0 || row >= menu.rows) return TurnCommand::Move;
    if (row == 1) return TurnCommand::Examine;
    if (menu.noUse == 0 && row == 2)
        return menu.kind == CommandMenu::Kind::Devil ? TurnCommand::Events : TurnCommand::Use;
    // Adding noUse brings both layouts to the same numbers: Data is row 3 of six or row 2 of five,
    // and the last row, 5 or 4, falls to Settings.
    switch (row + menu.noUse) {
    case 3:
        return TurnCommand::Data;
    case 4:
        return TurnCommand::Target;
    default:
        return TurnCommand::Settings;
    }
}

TextID CommandHelpText(TurnCommand command) {
    switch (command) {
    case TurnCommand::Move:
        return 2929;
    case TurnCommand::Examine:
        return 2930;
    case TurnCommand::Use:
        return 2931;
    case TurnCommand::Events:
        return 2932;
    case TurnCommand::Data:
        return 2933;
    case TurnCommand::Target:
        return 2934;
    case TurnCommand::Settings:
        return 2935;
    }
    return 0;
}

int WheelCount(int wheels, const std::array<int, 32>& status, CRandom& random) {
    // The draw is made even when status 25 replaces its result below, so the random sequence
    // advances either way.
    if (status[10] != 0) wheels = 2 + int(random.Next(0x7FFFFFFF) % 4);
    if (status[25] != 0) wheels = 6 - status[25];
    return wheels;
}

int MoveLimitOf(const std::array<int, 32>& status) {
    int limit = 0;
    if (status[3] != 0) limit = 3;
    if (status[24] != 0) limit = 24;
    return limit;
}

// The left column takes the odd entry: 5 items give 3 rows left (entries 0, 2, 4) and 2 right
// (entries 1, 3).
std::array<UsePage, 4> UsePageLayout(int language, int itemsHeld, int magicHeld) {
    std::int16_t right = 13;
    if (language == 2)
        right = 14;
    else if (language == 3)
        right = 15;
    else if (language == 4)
        right = 20;
    return {{{1, std::int16_t((itemsHeld + 1) / 2)},
             {right, std::int16_t(itemsHeld / 2)},
             {1, std::int16_t((magicHeld + 1) / 2)},
             {right, std::int16_t(magicHeld / 2)}}};
}

int CommandWindowCells(int language) {
    return language == 1 ? 7 : language == 4 ? 8 : 6;
}
// Two cells narrower than CommandWindowCells for each language; change them together.
int CommandBarCells(int language) {
    return language == 1 ? 5 : language == 4 ? 6 : 4;
}

// For languages 2-4 the left cursor column 1 plus this width equals the right column in
// UsePageLayout, as in 1 + 13 = 14, so a wider bar would run into it.
int UseListBarCells(int language) {
    switch (language) {
    case 2:
        return 13;
    case 3:
        return 14;
    case 4:
        return 19;
    default:
        return 10;
    }
}

int SpacesLeftCells(int language) {
    if (language == 1) return 12;
    if (language >= 2 && language <= 4) return 11;
    return 10;
}

// A width of 26 moves the lists (78 + 30) x 8 = 864 pixels in 18 frames and the hint 624 pixels in
// 13, both at 48 pixels a frame.
int ListSlideWidth(int language) {
    return language == 3 ? 27 : language == 4 ? 42 : 26;
}

} // namespace Game
