// What the weekly world events share besides their scene: the resource files of each event and the
// village and money arithmetic several of them use.
#pragma once

#include "kernel/memory/kstring.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace GameWork {
class VILLAGE;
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
