/*
 * Holds the rules of the world events as plain functions: which files an event loads, and how
 * villages, money and race goods change. Random draws, week and player count come in as arguments,
 * so the results follow from the inputs and the tables. The functions change villages in place but
 * return the amounts per player, leaving it to the caller to move the money. StrikeVillage and
 * AddOwnerAmount are the shared steps of the disasters that wipe villages and charge their owners.
 */
#include "event/world/WorldEventRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "game/rules/Money.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/VillageBaseTable.h"

#include <algorithm>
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

// Events 34-41.
constexpr int kVillageCount = 54;
constexpr unsigned kVillageLevel = 0;
constexpr unsigned kTownLevel = 1;
constexpr unsigned kCityLevel = 2;
constexpr std::uint32_t kUTurnOdds = 8;
// Lies beyond player indexes 0 to 3, so OwnedByPlayer rejects it with up to four players.
constexpr unsigned kNobody = 4;
constexpr std::array<std::int64_t, 3> kFireRates{500, 1000, 2000};
constexpr std::int64_t kEpidemicRate = 1000;
constexpr int kFirstVillageSquare = 120;
constexpr int kHalfRank = 5, kThirdRank = 8;

void AddOwnerAmount(PlayerAmounts& amounts, const GameWork::VILLAGE& village, int players, std::int64_t amount) {
    // The size test guards the array on its own, in case players is larger than the number of
    // entries.
    if (OwnedByPlayer(village, players) && village.owner < amounts.size()) amounts[village.owner] += amount;
}

} // namespace WorldEventRulesLocal

std::optional<WorldEventFiles> WorldEventFilesFor(int eventNo) {
    if (eventNo < kFirstWorldEvent || eventNo > kLastWorldEvent) return std::nullopt;
    // Rows follow the event numbers without a gap, so event 43 reads row 43 - 34 = 9.
    return WorldEventRulesLocal::kWorldEventFiles[static_cast<std::size_t>(eventNo - kFirstWorldEvent)];
}

std::kstring WorldFramePath() {
    // The frame lies in a folder of its own, not in an event's folder.
    return std::kstring("/Event/EV/Frame/I_W_00.mpd");
}

// Takes one level away and reports whether there was one to take. v must be the village's index in
// VillageBaseTable.
bool LevelDownVillage(GameWork::VILLAGE& village, int v) {
    if (village.lv == 0) return false;
    village.lv -= 1;
    const GameWork::VillageBase base = GameWork::VillageBaseTable[static_cast<std::size_t>(v)];
    // Income and next are rebuilt from the base row, not scaled down from their current values.
    // With a base income of 100, a drop from level 2 to 1 gives 200 and a drop to 0 gives 100.
    village.income = base.income;
    village.next = base.next;
    if (village.lv != 0) {
        village.income *= WorldEventRulesLocal::kLevelIncomeFactor;
        village.next *= WorldEventRulesLocal::kLevelPriceFactor;
    }
    return true;
}

int ReduceMoney(int value, std::int64_t amount) {
    // The subtraction is done in 64 bits, so an amount beyond the int range still reaches the
    // clamp intact.
    return Game::ClampMoney(static_cast<std::int64_t>(value) - amount);
}

// ---- Events 34-41 ----

int StruckContinent(int continentSel) {
    return continentSel < 0 ? 0 : continentSel;
}

bool OwnedByPlayer(const GameWork::VILLAGE& village, int players) {
    return players > 0 && village.owner < static_cast<unsigned>(players);
}

int UTurnMoves(const std::array<std::int32_t, 3>& ownedByLevel) {
    // A move uses up one level 0 and one level 2 village, so 3 villages and 1 city allow 1 move.
    return std::max(0, std::min(ownedByLevel[WorldEventRulesLocal::kVillageLevel], ownedByLevel[WorldEventRulesLocal::kCityLevel]));
}

UTurnPair PickUTurnPair(VillageSpan villages, int continent, int players, const DrawFunction& draw) {
    UTurnPair pair;
    const int count = std::min(static_cast<int>(villages.size()), WorldEventRulesLocal::kVillageCount);
    if (count <= 0) return pair;
    // Villages scanned since the last one that the open picks could take.
    int sinceCandidate = 0;
    // Walks the villages round and round until both picks are made. sinceCandidate ends the search
    // when a full round has met nothing an open pick could take; a missing pick then stays
    // negative.
    for (int index = 0; (pair.city < 0 || pair.village < 0) && sinceCandidate < count; index = (index + 1) % count) {
        const GameWork::VILLAGE& v = villages[static_cast<std::size_t>(index)];
        ++sinceCandidate;
        if (static_cast<int>(v.continent) != continent || !OwnedByPlayer(v, players)) continue;
        const bool villageOpen = pair.village < 0 && v.lv == WorldEventRulesLocal::kVillageLevel;
        const bool cityOpen = pair.city < 0 && v.lv == WorldEventRulesLocal::kCityLevel;
        // A fitting village resets the count even if its draw fails, so the scan comes round to it
        // again until a draw succeeds.
        if (villageOpen || cityOpen) sinceCandidate = 0;
        // The draw is also taken for owned towns of the continent, which fit neither pick; testing
        // the level first would change how many random numbers are used up.
        if (draw() % WorldEventRulesLocal::kUTurnOdds != 0) continue;
        if (villageOpen) pair.village = index;
        else if (cityOpen) pair.city = index;
    }
    return pair;
}

void MoveTownsfolk(GameWork::VILLAGE& city, int cityIndex, GameWork::VILLAGE& village) {
    city.lv = WorldEventRulesLocal::kTownLevel;
    // The city's income is halved from its current value, while next is rebuilt from the base row;
    // the village's two values are multiplied from where they stand.
    city.income /= 2;
    city.next = GameWork::VillageBaseTable[static_cast<std::size_t>(cityIndex)].next * WorldEventRulesLocal::kLevelPriceFactor;
    village.lv = WorldEventRulesLocal::kTownLevel;
    village.income *= WorldEventRulesLocal::kLevelIncomeFactor;
    village.next *= WorldEventRulesLocal::kLevelPriceFactor;
}

void DepopulateContinent(VillageSpan villages, int continent) {
    for (std::size_t v = 0; v < villages.size(); ++v)
        if (static_cast<int>(villages[v].continent) == continent) LevelDownVillage(villages[v], static_cast<int>(v));
}

void ShakeContinent(VillageSpan villages, int continent, int players) {
    for (std::size_t v = 0; v < villages.size(); ++v) {
        GameWork::VILLAGE& village = villages[v];
        if (static_cast<int>(village.continent) != continent) continue;
        // LevelDownVillage has to come first: with the operands swapped, unowned villages would
        // keep their level. An owner is lost only at level 0, where there was no level left to
        // take.
        if (!LevelDownVillage(village, static_cast<int>(v)) && OwnedByPlayer(village, players))
            village.owner = WorldEventRulesLocal::kNobody;
    }
}

void StrikeVillage(GameWork::VILLAGE& village) {
    // Owner and level are left alone, so callers can strike first and work out the owner's loss
    // afterwards.
    village.total = 0;
    village.trs = -1;
}

std::int64_t FireRate(unsigned lv, int week) {
    // Levels above 2 are charged as level 2. A level 1 village in week 6 costs 1000 * 6 = 6000.
    const std::size_t level = std::min<std::size_t>(lv, WorldEventRulesLocal::kFireRates.size() - 1);
    return WorldEventRulesLocal::kFireRates[level] * week;
}

PlayerAmounts BurnContinent(VillageSpan villages, int continent, int players, int week) {
    PlayerAmounts amounts{};
    for (GameWork::VILLAGE& village : villages) {
        if (static_cast<int>(village.continent) != continent) continue;
        StrikeVillage(village);
        WorldEventRulesLocal::AddOwnerAmount(amounts, village, players, FireRate(village.lv, week));
    }
    return amounts;
}

std::int64_t EpidemicRate(int week) {
    return WorldEventRulesLocal::kEpidemicRate * week;
}

PlayerAmounts SpreadEpidemic(VillageSpan villages, int players, int week) {
    PlayerAmounts amounts{};
    for (GameWork::VILLAGE& village : villages) {
        StrikeVillage(village);
        WorldEventRulesLocal::AddOwnerAmount(amounts, village, players, EpidemicRate(week));
    }
    return amounts;
}

PlayerAmounts StrikeOneVillage(GameWork::VILLAGE& village, int players, int week) {
    PlayerAmounts amounts{};
    StrikeVillage(village);
    WorldEventRulesLocal::AddOwnerAmount(amounts, village, players, EpidemicRate(week));
    return amounts;
}

std::optional<int> VillageOfSquare(int squareKind) {
    // Square kinds 120 to 173 map to villages 0 to 53; 119 and 174 give no village.
    const int v = squareKind - WorldEventRulesLocal::kFirstVillageSquare;
    if (v < 0 || v >= WorldEventRulesLocal::kVillageCount) return std::nullopt;
    return v;
}

std::int64_t ThiefShare(std::int64_t savings, int rank, std::uint32_t d) {
    // The draw is widened to a signed type because 5 - rank can be negative, which an unsigned
    // comparison would turn into a huge bound. At rank 2 draws 0 to 3 take half, 4 to 6 a third
    // and higher ones a quarter, so savings of 1200 lose 600, 400 or 300.
    const std::int64_t draw = d;
    if (draw <= WorldEventRulesLocal::kHalfRank - rank) return savings / 2;
    if (draw <= WorldEventRulesLocal::kThirdRank - rank) return savings / 3;
    return savings / 4;
}

// ---- Events 42-48 ----

namespace WorldEventRulesLocal {

constexpr std::array<std::int64_t, 3> kFestivalPerLevel{1000, 1500, 3000};
constexpr int kWantedSlot = 14;
constexpr unsigned kDevilFlag = 0x4;
constexpr TextID kShoppingRaceName = 2255, kFootraceName = 2256;
// The shopping race's goods lists: item ids and field-magic indexes.
constexpr std::array<int, 8> kRaceItems{4, 13, 1, 22, 29, 30, 32, 27};
constexpr std::array<int, 8> kRaceMagic{1, 38, 3, 17, 18, 16, 20, 12};
constexpr int kTraditionalChinese = 3;

} // namespace WorldEventRulesLocal

int DroughtWipe(std::span<GameWork::VILLAGE> villages, int players) {
    int wiped = 0;
    for (GameWork::VILLAGE& village : villages) {
        // Unowned villages are passed over and not counted, unlike in TornadoWipe, which goes by
        // continent alone.
        if (!OwnedByPlayer(village, players)) continue;
        StrikeVillage(village);
        ++wiped;
    }
    return wiped;
}

int TornadoWipe(std::span<GameWork::VILLAGE> villages, int continentSel) {
    // A negative selection becomes continent 0 before the cast; cast directly, -1 would turn into
    // a huge number.
    const unsigned continent = static_cast<unsigned>(StruckContinent(continentSel));
    int wiped = 0;
    for (GameWork::VILLAGE& village : villages) {
        if (village.continent != continent) continue;
        StrikeVillage(village);
        ++wiped;
    }
    return wiped;
}

std::array<std::int64_t, 4> FestivalBonus(std::span<const GameWork::VILLAGE> villages, int players, int week) {
    std::array<std::int64_t, 4> amounts{};
    for (const GameWork::VILLAGE& village : villages) {
        // Levels outside the table earn nothing here, unlike in FireRate, which treats them as the
        // top level.
        if (!OwnedByPlayer(village, players) || village.owner >= amounts.size() ||
            village.lv >= WorldEventRulesLocal::kFestivalPerLevel.size())
            continue;
        amounts[village.owner] += static_cast<std::int64_t>(week) * WorldEventRulesLocal::kFestivalPerLevel[village.lv];
    }
    return amounts;
}

bool SportsDayEligible(const GameWork::PlayerParam& player) {
    return player.p.hp != 0 && player.ufo == 0 && player.p.status[WorldEventRulesLocal::kWantedSlot] == 0 &&
           (player.flg & WorldEventRulesLocal::kDevilFlag) == 0;
}

int SportsRaceKind(std::uint32_t draw) {
    return static_cast<int>(draw & 1u);
}

TextID SportsRaceName(int raceKind) {
    return raceKind == kFootrace ? WorldEventRulesLocal::kFootraceName : WorldEventRulesLocal::kShoppingRaceName;
}

int SportsGoods(std::uint32_t parityDraw, std::uint32_t indexDraw) {
    // Both lists have eight entries, so one index serves either, and their lengths must stay
    // equal. An index draw of 13 gives 5: item 30 when parity is odd, magic 16 when it is even.
    const std::size_t index = indexDraw % WorldEventRulesLocal::kRaceItems.size();
    if (parityDraw % 2 != 0) return GameWork::kGoodsItem + WorldEventRulesLocal::kRaceItems[index];
    return GameWork::kGoodsMagic + WorldEventRulesLocal::kRaceMagic[index];
}

int SportsGoodsCount(std::uint32_t draw) {
    return static_cast<int>(draw % 3) + 2;
}

TextID SportsGoodsName(int goods) {
    const std::size_t id = static_cast<std::size_t>(goods & GameWork::kGoodsIdMask);
    // An id outside its table gives text 0 instead of reading past the end; a category other than
    // magic is looked up as an item.
    if ((goods & GameWork::kGoodsCategoryMask) == GameWork::kGoodsMagic)
        return id < GameWork::MagicTable.size() ? GameWork::MagicTable[id].name : 0;
    return id < GameWork::ItemTableRows.size() ? GameWork::ItemTableRows[id].name : 0;
}

std::array<int, 3> SportsRulesArgOrder(int language) {
    // The numbers index race, goods and count, so here the count is named before the goods.
    if (language == WorldEventRulesLocal::kTraditionalChinese) return {0, 2, 1};
    return {0, 1, 2};
}

} // namespace Event
