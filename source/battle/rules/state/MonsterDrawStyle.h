// How a monster row's model is drawn beyond its plain look: some rows cycle a palette every 15
// frames (with blending for palette 0), some are drawn without the two depth render states and
// with blending.
#pragma once

namespace Battle {

enum class MonsterDrawStyle {
    kPlain,
    kCyclePalette0, // palette 0 every 15 frames, blending on
    kCyclePalette1, // palette 1 every 15 frames
    kNoDepth,       // no depth test or write, blending on
};

constexpr MonsterDrawStyle MonsterDrawStyleOf(int monsterRow) {
    switch (monsterRow) {
    case 10:
    case 60:
    case 110:
        return MonsterDrawStyle::kCyclePalette0;
    case 14:
    case 64:
    case 114:
        return MonsterDrawStyle::kCyclePalette1;
    case 20:
    case 70:
    case 120:
        return MonsterDrawStyle::kNoDepth;
    default:
        return MonsterDrawStyle::kPlain;
    }
}

} // namespace Battle
