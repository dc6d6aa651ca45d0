// The grifter reveal that follows a payment in four of the travelling-character events: the hirer
// is paid from the price, the character shrinks away and the grifter takes its place, says his
// lines and the scene ends with a key wait. Without a reveal (no hirer, or the draw says no) it
// ends at once and the event goes on.
#pragma once

#include "framework/script/Behaviour.h"

namespace Event {

// The grifter's sprite: sprite object 40 made again from his sheet with pose as its sequence
// (pose 2 loops, the others play once and hold), at (0, 40).
void DispGrifter(int pose, const QXFramework::Behaviour::Ptr& self);

class CoGrifterReveal : public QXFramework::Behaviour::Co {
public:
    // price: what the player has just paid; figures: how many of sprite objects 40, 41, ... the
    // character is made of.
    CoGrifterReveal(int price, int figures) : m_price(price), m_figures(figures) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // Whether the grifter showed himself (the scene then ends).
    bool Revealed() const { return m_revealed; }

private:
    void ScaleFigures(float dx, float dy, const QXFramework::Behaviour::Ptr& self) const;

    int m_price;
    int m_figures;
    int m_frames = 0;
    bool m_revealed = false;
};

} // namespace Event
