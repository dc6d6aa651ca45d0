// What the weekly world events share besides their scene: the resource files of each event and the
// village and money arithmetic several of them use.
#pragma once

#include "kernel/memory/kstring.h"

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace GameWork {
class VILLAGE;
class PlayerParam;
}

namespace Event {

inline constexpr int kFirstWorldEvent = 34;
inline constexpr int kLastWorldEvent = 48;

// The files of one weekly world event in its folder: its sprite file, whether it has a picture
// ("I_G.mpd"), and which of the two are looked up in the language folder.
struct WorldEventFiles {
    std::string_view sprites;
    bool picture;
    bool localizedPicture;
    bool localizedSprites;
};
// The row of event number eventNo (34-48); nothing for another number.
std::optional<WorldEventFiles> WorldEventFilesFor(int eventNo);
// The frame every weekly world event is drawn in.
std::kstring WorldFramePath();

// One level down for village v: `lv` - 1, `income` and `next` from its base row, twice the income
// and three times the price above level 0. A village already at level 0 is left as it is (false).
bool LevelDownVillage(GameWork::VILLAGE& village, int v);
// value - amount within -999999999 to 999999999 (debts allowed).
int ReduceMoney(int value, std::int64_t amount);

} // namespace Event

// ---- Events 34-48: the weekly world events ----

namespace Event {

using VillageSpan = std::span<GameWork::VILLAGE>;
using DrawFunction = std::function<std::uint32_t()>;
// What each player index 0-3 has to pay.
using PlayerAmounts = std::array<std::int64_t, 4>;

// The continent a continent-wide event strikes: the chooser leaves -1 (every continent) in the first
// area, where continent 0 is the only one in play, so -1 reads as 0.
int StruckContinent(int continentSel);
// Whether owner is one of the players (owner values at or above the count are nobody's).
bool OwnedByPlayer(const GameWork::VILLAGE& village, int players);

// The U-turn boom's moves: as many as there are owned villages or owned cities, the fewer.
int UTurnMoves(const std::array<std::int32_t, 3>& ownedByLevel);
// One move's pick. From village 0 on, each owned village of the continent draws draw() % 8 while the
// city or the village is still open; a 0 picks it when its level is the open one (0 the village, 2
// the city). After village 53 the scan starts again at 0, keeping its picks. It stops after the
// second pick, or after a whole round of 54 villages in which no village could be picked (then one
// or both stay -1).
struct UTurnPair {
    int city = -1;
    int village = -1;
};
UTurnPair PickUTurnPair(VillageSpan villages, int continent, int players, const DrawFunction& draw);
// The move itself: the city becomes a town with half its income and three times its base price;
// the village becomes a town with twice its income and three times its price.
void MoveTownsfolk(GameWork::VILLAGE& city, int cityIndex, GameWork::VILLAGE& village);

// Depopulation: every town and city of the continent one level down, owned or not.
void DepopulateContinent(VillageSpan villages, int continent);
// Earthquake: the continent's towns and cities one level down; its players' villages abandoned
// (`owner` 4, their stored income and treasure kept).
void ShakeContinent(VillageSpan villages, int continent, int players);

// A struck village loses its stored income and its treasure.
void StrikeVillage(GameWork::VILLAGE& village);
// The fire's donation for one village of level lv in week week: 500, 1000 or 2000 times the week.
std::int64_t FireRate(unsigned lv, int week);
// Fire: every village of the continent struck; each player pays the rate of each of its villages.
PlayerAmounts BurnContinent(VillageSpan villages, int continent, int players, int week);
// The epidemic's donation per village: 1000 times the week.
std::int64_t EpidemicRate(int week);
// Epidemic over the world: every village struck; each player pays the rate per village it owns.
PlayerAmounts SpreadEpidemic(VillageSpan villages, int players, int week);
// Epidemic in one village: struck; its owner pays the rate when the owner is a player.
PlayerAmounts StrikeOneVillage(GameWork::VILLAGE& village, int players, int week);
// The village of a village square kind (120-173), or nothing for any other kind.
std::optional<int> VillageOfSquare(int squareKind);

// The phantom thief's take from savings at rank (1 the richest) with the draw d (0-9): half when
// d <= 5 - rank, a third when d <= 8 - rank, else a quarter, rounded toward zero.
std::int64_t ThiefShare(std::int64_t savings, int rank, std::uint32_t d);

// ---- Events 42-48: drought, tornado, autumn festival, sports day ----

// The drought: every village a player owns is struck; the others keep what they hold. Returns how
// many were struck.
int DroughtWipe(std::span<GameWork::VILLAGE> villages, int players);
// The tornado: every village of the continent (StruckContinent) is struck, whoever owns it. Returns
// how many were struck.
int TornadoWipe(std::span<GameWork::VILLAGE> villages, int continentSel);

// The festival bonus of players 0-3: per owned village by level week x 1000, 1500 or 3000.
std::array<std::int64_t, 4> FestivalBonus(std::span<const GameWork::VILLAGE> villages, int players, int week);

// Who runs in a sports day (and counts for its choice): alive, not carried off, not wanted, not the
// devil.
bool SportsDayEligible(const GameWork::PlayerParam& player);
// The sports day's race kinds and start squares.
inline constexpr int kShoppingRace = 0;
inline constexpr int kFootrace = 1;
struct Square {
    int column;
    int row;
};
inline constexpr Square kShoppingRaceStart{66, 60}; // the castle
inline constexpr Square kFootraceStart{63, 50};     // the Arena
// The race kind of the draw (its lowest bit) and the race's name.
int SportsRaceKind(std::uint32_t draw);
TextID SportsRaceName(int raceKind);
// The shopping race's goods: an odd first draw picks from the items, an even one from the field
// magic, at the second draw modulo 8; the id is category + index as in GoodsCategory.
int SportsGoods(std::uint32_t parityDraw, std::uint32_t indexDraw);
// How many of the goods: 2, 3 or 4 by the draw.
int SportsGoodsCount(std::uint32_t draw);
// The name of goods id (an item or a field magic).
TextID SportsGoodsName(int goods);
// The order of the rules text's arguments (0 race, 1 goods, 2 count): traditional Chinese (language
// 3) names the count before the goods.
std::array<int, 3> SportsRulesArgOrder(int language);

} // namespace Event
