// The numbers the goods scenes show when a player must choose between the arms or battle magic it
// holds and new ones: the comparison line of a listed weapon, armour or shield against the held one,
// and the uses an attack magic shows.
#pragma once

#include "foundation/text/GameText.h"

namespace GameWork {

class ArmsComparison {
public:
    // Colours of the comparison line.
    static constexpr int kSame = 0;
    static constexpr int kWeaker = 1;
    static constexpr int kStronger = 2;

    struct Line {
        // "AT" / "AT+" / "AT-" for weapons, "DF" / "DF+" / "DF-" for armour and shields; 0 otherwise.
        TextID word = 0;
        // Always 0 or above.
        int difference = 0;
        int colour = kSame;
        bool operator==(const Line&) const = default;
    };

    // The line of the listed piece of category against the held one (the held piece compared with
    // itself shows the plain word and 0).
    static Line Compare(int category, int held, int listed);
    // The uses an attack magic with count uses shows: 0 for none, 99 while the unlimited-magic rule
    // is on, else the count.
    static int ShownUses(int count);
};

} // namespace GameWork
