// The devil's Land Warp: a world map of the open continents with the one under the list's cursor
// lit, the continent list without the devil's own, a confirmation, and the jump to the arrival square
// of the chosen continent on board map 0. A cancel gives the 10 points back (also after a No).
// The two warp maps go after the entries the behaviour's BG list held before and only they are
// erased at the end. Online the list runs under pad synchronisation and the yes/no under the
// decision synchronisation, so every machine lands the devil on the same square.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstddef>

namespace GameWork {

class CoDevilEvent00 : public QXFramework::Behaviour::Co {
public:
    static constexpr int kListSlot = 3;
    static constexpr int kMapObject = 2;
    static constexpr int kRefund = 10;

    explicit CoDevilEvent00(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    int backdrop = 0;
    int destination = -1;
    int cursor = 0;
    int waitWord = 0;
    // 1 when the confirmation was answered with anything but yes.
    int answer = 0;
    // The length of the BG list before the warp maps were added.
    std::size_t firstBG = 0;

private:
    bool Wait(int frames, int next);
    // Yields when the call before pushed a coroutine on self's stack since depth.
    bool Pushed(QXFramework::Behaviour& self) const;

    std::size_t m_depth = 0;
    int m_slot = 0;
    int m_frames = 0;
    int m_next = 0;
};

} // namespace GameWork
