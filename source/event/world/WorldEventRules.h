// What the weekly world events share besides their scene: the resource files of each event and the
// village and money arithmetic several of them use.
#pragma once

#include "kernel/memory/kstring.h"

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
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

// ---- Events 42-48: drought, tornado, autumn festival, sports day ----

namespace Event {

// The continent a continent-wide event strikes: the chooser leaves -1 (every continent) in the first
// area, where continent 0 is the only one in play, so -1 reads as 0.
int StruckContinent(int continentSel);
// Whether owner is one of the players (owner values at or above the count are nobody's).
bool OwnedByPlayer(const GameWork::VILLAGE& village, int players);
// A struck village loses its stored income and its treasure.
void StrikeVillage(GameWork::VILLAGE& village);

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
