#include "framework/script/VoiceKeyTable.h"

namespace QXFramework {

namespace VoiceKeyTableLocal {

// The rows known to this build; the remaining rows of each group come with the game's data.
constexpr VoiceKeyTable::Entry kGroup0[] = {{0, 0, 95}, {1, 448, 202}, {2, 919, 135}};
constexpr VoiceKeyTable::Entry kGroup19[] = {{187, 0, 423}, {188, 523, 586}};

} // namespace VoiceKeyTableLocal

std::span<const VoiceKeyTable::Entry> VoiceKeyTable::Group(int group) {
    switch (group) {
    case 0:
        return VoiceKeyTableLocal::kGroup0;
    case 19:
        return VoiceKeyTableLocal::kGroup19;
    default:
        return {};
    }
}

int VoiceKeyTable::Find(int group, int key1, int key2) {
    for (const Entry& e : Group(group))
        if (e.key1 == key1 && e.key2 == key2) return e.voice;
    return -1;
}

} // namespace QXFramework
