// The devil's Army Attack: monsters take every village of the devil's continent they do not hold
// yet, in village order. The view goes to each, its mark flashes and shrinks onto the village, and a
// monster of the continent's army that holds no other village there takes it (the take-over draw of
// GameWork::TakeOverVillage). Then every new monster is set up at its village and the devil earns
// their experience. Great Army Attack (CoDevilEvent09) is the same over every open continent.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoDevilEvent06 : public QXFramework::Behaviour::Co {
public:
    static constexpr int kFirstMark = 50;

    explicit CoDevilEvent06(int player, bool everyContinent = false)
        : player(player), everyContinent(everyContinent) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    // Great Army Attack: the villages of every open continent.
    bool everyContinent;
    int village = 0;
    // The experience of the monsters set up at the end.
    long long total = 0;

private:
    bool Wait(int frames, int next);

    int m_frames = 0;
    int m_next = 0;
    int m_step = 0;
};

} // namespace GameWork
