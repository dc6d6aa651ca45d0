// VoiceKeyTable: the voice lines by key pair, in 28 groups (per character and situation). Callers
// keep the key pairs in their own tables and ask for the voice line of a pair.
#pragma once

#include <array>
#include <span>

namespace QXFramework {

class VoiceKeyTable {
public:
    struct Entry {
        int voice; // CSoundManager::VoiceNo_e
        int key1, key2;
    };
    static constexpr int kGroups = 28;
    // The number of entries of each group.
    static constexpr std::array<int, kGroups> kGroupSizes = {
        27, 26, 27, 26, 26, 26, 27, 26, 7, 3, 9, 4, 5, 5, 3, 10, 12, 7, 6, 8, 6, 5, 5, 29, 4, 4, 7, 5};
    static constexpr int kEntryCount = 355;

    // The entries of a group (empty for a group outside 0-27).
    static std::span<const Entry> Group(int group);
    // The voice line of the first entry of the group with both keys, or -1.
    static int Find(int group, int key1, int key2);
};

} // namespace QXFramework
