// What the seven shops differ in, one row per shop class: the files of the scene, the shopkeeper's
// poses and voices, the panel menu's cursor and input, the payment question's texts and the theft
// check's chance, music and texts. The shop kit reads its row; nothing else about a shop differs.
#pragma once

#include "foundation/text/GameText.h"
#include "shop/ShopMakers.h"

#include <array>
#include <string_view>

namespace Shop {

// A file of a shop scene and its path switches ("H_" variant, language folder).
struct ShopFile {
    std::string_view name;
    bool hd = false;
    bool localized = false;
};

// How a shop's SetNpcAnime and ShowCoNpcMove behave beyond the pose table.
enum class NpcStyle : int {
    Arms,   // kind 3 hides companion 11; kind 4 plays nothing; the companion is object + 11
    Item,   // entries are sprite set x 16 + sequence; companion 11 follows pose 3
    Magic,  // a repeat of the last entry is skipped; pose 3 loops every kind; companion 11 of object 0
    Bank,   // two clerks (objects 0 and 1); companions 11 and 12 of clerk 1
    Plain,  // inn, church and castle
};

struct ShopTable {
    static constexpr int kMaxPoses = 7;
    static constexpr int kMaxKinds = 5;
    static constexpr int kMaxVoices = 7;

    // Scene files.
    std::string_view folder;
    ShopFile picture;
    ShopFile frame;
    std::array<ShopFile, 4> keeperSets;
    int keeperSetCount = 4;
    bool poster = false;
    // Loaded as sprite entry 5 when not empty, from extraFolder under "/Shop/".
    ShopFile extra;
    std::string_view extraFolder;

    // The shopkeeper.
    NpcStyle npcStyle = NpcStyle::Plain;
    int poseCount = 1;
    int kindCount = 3;
    std::array<std::array<int, kMaxKinds>, kMaxPoses> poses{};
    int voiceGroup = -1;
    int voiceCount = 0;
    std::array<std::array<int, 2>, kMaxVoices> voices{};

    // The panel menu: the cursor picture, whether the menu reads only fresh presses (no repeat, no
    // automatic answer).
    int cursorEntry = 1;
    int cursorSequence = 0;
    bool triggerOnlyInput = false;

    // The payment question.
    TextID askText = 0;
    TextID surchargeText = 0;
    TextID rowFormat = 0;
    TextID cardText = 0;
    TextID cashText = 0;
    TextID moneyFormat = 0;
    bool waitVoiceBeforeWindow = false;

    // The theft check.
    int theftDivisor = 0;
    bool stopMusicAtOnce = false;
    bool closeWindow4 = false;
    bool keeperAnime13 = false;
    bool stopMusicBeforeFade = false;
    bool clearDrawHooks = false;
    TextID caughtText = 0;
    TextID wantedText = 0;
};

// The row of a shop class.
const ShopTable& GetShopTable(ShopKind kind);

} // namespace Shop
