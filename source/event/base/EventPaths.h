// Where the events' files are: the folder of each event under "/Event/EV/", the event and village
// backgrounds, and the path builders every event uses.
#pragma once

#include "kernel/memory/kstring.h"

#include <array>
#include <string_view>

namespace Event {

inline constexpr int kEventCount = 51;
inline constexpr int kEventBGCount = 54;
// Background numbers: 0 none, 1-40 EVBG00-EVBG39, 41 EVBGXX, 42-53 VLBG00-VLBG11.
inline constexpr int kFirstVillageBG = 42;

// The folder of event number n ("EVRankPI", "EV00PI" ... "EV71PI").
extern const std::array<std::string_view, kEventCount> EventFolderTable;
// The name of background number n ("NONE", "EVBG00" ... "VLBG11").
extern const std::array<std::string_view, kEventBGCount> EventBGTable;

// "/Event/" + folder + "/" + file, through the resource path rule.
std::kstring MakeEventDirPath(std::string_view folder, std::string_view file, bool hdPrefix, bool languageFolder);
// The file in the folder of event number eventNo under "/Event/EV/".
std::kstring MakeEventPath(int eventNo, std::string_view file, bool hdPrefix, bool languageFolder);
// The two layers of background bgNo ("_00.mpd", "_01.mpd"); an empty name outside 0-53.
std::kstring MakeEventBGPath00(int bgNo);
std::kstring MakeEventBGPath01(int bgNo);

} // namespace Event
