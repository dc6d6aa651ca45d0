#include "event/world/WorldEventRules.h"

#include "foundation/records/VILLAGE.h"
#include "game/rules/Money.h"
#include "gamework/rules/VillageBaseTable.h"

#include <array>

namespace Event {

namespace WorldEventRulesLocal {

// Events 34-48: sprite file, picture, picture and sprites in the language folder.
constexpr std::array<WorldEventFiles, kLastWorldEvent - kFirstWorldEvent + 1> kWorldEventFiles{{
    {"I_UTURN.spranm", true, false, false},  // 34 U-turn boom
    {"I_KASO.spranm", true, false, false},   // 35 depopulation
    {"I_RYOKO.spranm", true, false, false},  // 36 staff trip
    {"I_JISIN.spranm", false, false, false}, // 37 earthquake: the frame only
    {"I_KAJI.spranm", true, false, false},   // 38 fire
    {"I_EKI.spranm", true, false, false},    // 39 epidemic
    {"I_SUTO.spranm", true, false, false},   // 40 strike
    {"I_KAITO.spranm", true, false, false},  // 41 phantom thief
    {"I_HIDERI.spranm", true, false, false}, // 42 drought
    {"I_TAIFU.spranm", true, false, false},  // 43 tornado
    {"I_MATURI.spranm", true, false, false}, // 44 autumn festival
    {"I_UNDO.spranm", true, true, true},     // 45 sports day: both carry written words
    {"I_TOMIN.spranm", true, false, false},  // 46 hibernation
    {"I_KANPA.spranm", true, false, false},  // 47 cold snap
    {"I_BAGEN.spranm", true, true, false},   // 48 clearance sale
}};

constexpr int kLevelIncomeFactor = 2;
constexpr int kLevelPriceFactor = 3;

} // namespace WorldEventRulesLocal

std::optional<WorldEventFiles> WorldEventFilesFor(int eventNo) {
    if (eventNo < kFirstWorldEvent || eventNo > kLastWorldEvent) return std::nullopt;
    return WorldEventRulesLocal::kWorldEventFiles[static_cast<std::size_t>(eventNo - kFirstWorldEvent)];
}

std::kstring WorldFramePath() {
    // The frame lies in a folder of its own, not in an event's folder.
    return std::kstring("/Event/EV/Frame/I_W_00.mpd");
}

bool LevelDownVillage(GameWork::VILLAGE& village, int v) {
    if (village.lv == 0) return false;
    village.lv -= 1;
    const GameWork::VillageBase base = GameWork::VillageBaseTable[static_cast<std::size_t>(v)];
    village.income = base.income;
    village.next = base.next;
    if (village.lv != 0) {
        village.income *= WorldEventRulesLocal::kLevelIncomeFactor;
        village.next *= WorldEventRulesLocal::kLevelPriceFactor;
    }
    return true;
}

int ReduceMoney(int value, std::int64_t amount) {
    return Game::ClampMoney(static_cast<std::int64_t>(value) - amount);
}

} // namespace Event
