// The villain takes the villages of a continent on the area's first boss appearance: the map
// scrolls from village to village of the continent that no monster holds yet, each gets its guard
// (CoBsMuraderon), and the map scrolls back to the boss, who gloats.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
}

namespace Game {

class CoVlBossIn : public QXFramework::Behaviour::Co {
public:
    explicit CoVlBossIn(int continent);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The boss's line after the takeover by story (TextID, kind); TextID -1 for none.
    struct Line {
        int text;
        int kind;
    };
    static Line LineFor(int story);

    int frame = 0;
    int continent;
    int villageCounter = 0;
    GameWork::Param* boss;
};

} // namespace Game
