/*
 * Builds the resource paths of event files and event backgrounds, either from a given folder or
 * from a number looked up in one of two name tables. The finished directory and file name go
 * through Behaviour::ResourcePath.
 */
#include "event/base/EventPaths.h"

#include "framework/script/Behaviour.h"

#include <string>

namespace Event {

// Indexed by event number in the order of EventFactoryTable: 0 is EVRankPI and 32 is EV40PI.
const std::array<std::string_view, kEventCount> EventFolderTable = {
    "EVRankPI", "EV00PI", "EV01PI", "EV02PI", "EV03PI", "EV11PI", "EV12PI", "EV13PI", "EV14PI", "EV15PI",
    "EV16PI",   "EV17PI", "EV20PI", "EV21PI", "EV22PI", "EV23PI", "EV24PI", "EV25PI", "EV26PI", "EV27PI",
    "EV28PI",   "EV29PI", "EV30PI", "EV31PI", "EV32PI", "EV33PI", "EV34PI", "EV35PI", "EV36PI", "EV37PI",
    "EV38PI",   "EV39PI", "EV40PI", "EV41PI", "EV50PI", "EV51PI", "EV52PI", "EV53PI", "EV54PI", "EV55PI",
    "EV56PI",   "EV57PI", "EV60PI", "EV61PI", "EV62PI", "EV63PI", "EV64PI", "EV65PI", "EV66PI", "EV70PI",
    "EV71PI",
};

// NONE takes index 0, so the numbered EVBG names sit one above their own number: 5 is EVBG04 and
// 40 is EVBG39. The VLBG names start at 42 and must stay together at the end, because BGPath picks
// their folder by a single comparison with kFirstVillageBG.
const std::array<std::string_view, kEventBGCount> EventBGTable = {
    "NONE",   "EVBG00", "EVBG01", "EVBG02", "EVBG03", "EVBG04", "EVBG05", "EVBG06", "EVBG07", "EVBG08", "EVBG09",
    "EVBG10", "EVBG11", "EVBG12", "EVBG13", "EVBG14", "EVBG15", "EVBG16", "EVBG17", "EVBG18", "EVBG19",
    "EVBG20", "EVBG21", "EVBG22", "EVBG23", "EVBG24", "EVBG25", "EVBG26", "EVBG27", "EVBG28", "EVBG29",
    "EVBG30", "EVBG31", "EVBG32", "EVBG33", "EVBG34", "EVBG35", "EVBG36", "EVBG37", "EVBG38", "EVBG39",
    "EVBGXX", "VLBG00", "VLBG01", "VLBG02", "VLBG03", "VLBG04", "VLBG05", "VLBG06", "VLBG07", "VLBG08",
    "VLBG09", "VLBG10", "VLBG11",
};

std::kstring MakeEventDirPath(std::string_view folder, std::string_view file, bool hdPrefix, bool languageFolder) {
    std::string dir = "/Event/";
    dir.append(folder);
    dir += '/';
    return QXFramework::Behaviour::ResourcePath(dir, file, hdPrefix, languageFolder);
}

// Event 32 gives the directory /Event/EV/EV40PI/; a number outside the table adds no folder name.
std::kstring MakeEventPath(int eventNo, std::string_view file, bool hdPrefix, bool languageFolder) {
    std::string dir = "/Event/EV/";
    if (eventNo >= 0 && eventNo < kEventCount) dir.append(EventFolderTable[static_cast<std::size_t>(eventNo)]);
    dir += '/';
    return QXFramework::Behaviour::ResourcePath(dir, file, hdPrefix, languageFolder);
}

namespace EventPathsLocal {

// Background 5 with the layer _00.mpd gives EVBG04_00.mpd under /Event/EVBG/. A number outside the
// table leaves the layer alone as the file name.
std::kstring BGPath(int bgNo, std::string_view layer) {
    std::string name;
    if (bgNo >= 0 && bgNo < kEventBGCount) name = EventBGTable[static_cast<std::size_t>(bgNo)];
    name.append(layer);
    const std::string_view dir = bgNo < kFirstVillageBG ? "/Event/EVBG/" : "/Event/VLBG/";
    return QXFramework::Behaviour::ResourcePath(dir, name, true, false);
}

} // namespace EventPathsLocal

std::kstring MakeEventBGPath00(int bgNo) {
    return EventPathsLocal::BGPath(bgNo, "_00.mpd");
}

std::kstring MakeEventBGPath01(int bgNo) {
    return EventPathsLocal::BGPath(bgNo, "_01.mpd");
}

} // namespace Event
