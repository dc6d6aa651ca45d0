/*
 * Resets the play totals to an empty history and registers them for saving. Both sets, local and
 * online, are always treated alike.
 */
#include "foundation/records/TOTAL.h"

#include "foundation/text/GameText.h"

#include <climits>
#include <cstring>

namespace SaveData {

void TOTAL::Reset() {
    version = kVersion;
    ntid = 0;
    std::memset(nTId, 0, sizeof nTId);
    for (auto& set : p) {
        for (auto& record : set)
            record.Clear();
    }
    // Must follow the clearing above, which also wipes the names. Records 0-7 keep an empty name.
    NameBuiltInCharacters();
    for (auto& set : tm) {
        for (auto& map : set) {
            // The holder arrays become 0, so the places count as empty even though level and turn
            // get a value below.
            map = TTL_MAP{};
            // The first game recorded is always a new minimum.
            for (int i = 0; i < 5; ++i)
                map.level[i] = map.turn[i] = INT_MAX;
        }
    }
    std::memset(trs, 0, sizeof trs);
}

void TOTAL::NameBuiltInCharacters() {
    for (auto& set : p) {
        // Record 8 + k takes text k: record 8 gets text 645 and record 15 gets text 648. Calling
        // this again replaces just the names and leaves the statistics alone.
        for (int k = 0; k < 8; ++k)
            set[8 + k].SetName(GetText(kBuiltInNameText[k]));
    }
}

void TOTAL::Register() {
    AddElement("version", version);
    AddElement("ntid", ntid);
    AddElement("nTId", nTId);
    AddElement("p", p);
    AddElement("tm", tm);
    AddElement("trs", trs);
}

} // namespace SaveData
