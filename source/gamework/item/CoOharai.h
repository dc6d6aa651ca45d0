// The Soul Mop's picture (the dispatch lifts the curse and the possession after it): a mop sweeps
// over the darkened board for 120 frames while sparkles drift down from it (each frame a 1-in-10
// CRandom draw, and for a sparkle its place) and the piece darkens towards blue, then the piece's
// colour comes back.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoOharai : public CoItemScene, public Game::ClearsFlag20 {
public:
    static constexpr int kSweepFrames = 120;
    static constexpr int kFirstSparkle = 352;
    static constexpr int kSparkles = 8;

    bool operator()(Ptr self) override;

protected:
    // The sparks' (drops') effect mode ends with the picture.
    void Closed() override;

private:
    // Red and green of the piece change by delta (kept within 0-255).
    void Shade(const QXFramework::Behaviour& owner, int delta) const;

    // The index of the last sparkle slot looked at (kSparkles after a search without one).
    int m_lastSlot = 0;
};

} // namespace GameWork
