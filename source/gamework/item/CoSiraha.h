// The White Arrow's scene (GameWork::Item::siraha): the arrow is shot up out of the view, the board
// scrolls to the target square, the arrow drops onto it in a white flash, Raruzez takes the town
// there (WhiteArrowTown: the town he held is nobody's again, the village on the square becomes his
// and its guardian is reset) and appears growing out of the arrow's light; the square is kept as
// RaruzezSquare, also when it holds no village. Raruzez's sprite stays on the board. No CRandom
// draw.
#pragma once

#include "gamework/item/CoFieldItemScene.h"

#include <cstdint>

namespace GameWork {

class CoSiraha : public CoFieldItemScene {
public:
    static constexpr int kArrow = 350;
    static constexpr int kFirstTrail = 351;
    static constexpr int kShot = 380;
    static constexpr int kRaruzez = 104;
    // The owner's sprite objects that mark the villages (50 + village).
    static constexpr int kFirstVillageMark = 50;
    static constexpr int kRiseFrames = 40;
    static constexpr int kDescentFrames = 19;
    static constexpr int kGrowFrames = 32;

    CoSiraha(std::int16_t x, std::int16_t y) : m_x(x), m_y(y) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kLoaded, kAiming, kFired, kRise, kScrolled, kDescent, kFlashed, kGrow, kShown, kShrink, kClosing };
    // The arrow's place, kept apart from its sprite so that its trail is laid alike without one.
    void MoveArrow(const QXFramework::Behaviour& self, int dy);

    std::int16_t m_x;
    std::int16_t m_y;
    int m_speed = 0;
    int m_arrowY = 0;
};

} // namespace GameWork
