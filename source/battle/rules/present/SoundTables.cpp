/*
 * Looks up sound numbers and voice keys in fixed tables, with -1 for lookups that find nothing.
 * Both functions depend only on their arguments.
 */
#include "battle/rules/present/SoundTables.h"

#include <unordered_map>

namespace Battle {

namespace SoundTablesLocal {

constexpr int kNoDamageSound = 11;
constexpr int kMissSound = 122;

// The map is built on the first call and shared by later ones; callers get a reference to it, not
// a copy.
const std::unordered_map<int, int>& EffectHitSounds() {
    static const std::unordered_map<int, int> map{
        {416, 23},  {424, 86},  {429, 90},  {434, 132}, {456, 116}, {457, 116}, {458, 116},
        {459, 107}, {462, 107}, {463, 108}, {464, 109}, {465, 110}, {466, 111}, {467, 112},
        {468, 113}, {469, 114}, {470, 115}, {478, 119}, {479, 120},
    };
    return map;
}

// Per set, per kind: the two keys.
constexpr int kVoiceTable[kVoiceSets][kVoiceKinds][2] = {
    {{8020, 67}, {8207, 74}, {8516, 171}, {8795, 280}, {9158, 71}, {9334, 76}, {9589, 265}},
    {{8020, 30}, {8207, 135}, {8516, 113}, {8762, 185}, {9158, 59}, {9334, 144}, {9589, 250}},
    {{8020, 38}, {8207, 111}, {8516, 101}, {8762, 201}, {9158, 57}, {9334, 46}, {9589, 314}},
    {{8020, 68}, {8207, 107}, {8516, 68}, {8762, 83}, {9158, 64}, {9334, 53}, {9589, 452}},
    {{8020, 49}, {8207, 189}, {8516, 66}, {8762, 235}, {9158, 77}, {9334, 175}, {9589, 317}},
    {{8020, 111}, {8207, 223}, {8516, 113}, {2667, 111}, {9158, 89}, {9334, 107}, {9589, 383}},
    {{8020, 36}, {8207, 83}, {8516, 55}, {8762, 70}, {9158, 43}, {9334, 101}, {9589, 215}},
    {{8020, 42}, {8207, 101}, {8516, 122}, {8762, 123}, {9158, 69}, {9334, 45}, {9589, 120}},
};

} // namespace SoundTablesLocal

int HitSoundFor(int damage, int sound, int attackEffectId) {
    // The damage tests come first, so a blow without damage or a miss overrides the requested
    // sound, even 173.
    if (damage == 0) return SoundTablesLocal::kNoDamageSound;
    if (damage < 0) return SoundTablesLocal::kMissSound;
    if (sound != kHitSoundOfEffect) return sound;
    // With positive damage and sound 173, effect 424 gives 86, while effect 425 has no entry and
    // gives -1.
    const auto& map = SoundTablesLocal::EffectHitSounds();
    const auto found = map.find(attackEffectId);
    return found == map.end() ? -1 : found->second;
}

std::array<int, 2> SlotVoiceKeys(int set, int kind) {
    // Both indexes are checked before the table is read: set 0, kind 2 gives 8516 and 171, while
    // set 8 gives -1 twice.
    if (set < 0 || set >= kVoiceSets || kind < 0 || kind >= kVoiceKinds) return {-1, -1};
    return {SoundTablesLocal::kVoiceTable[set][kind][0], SoundTablesLocal::kVoiceTable[set][kind][1]};
}

} // namespace Battle
