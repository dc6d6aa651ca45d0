// The Potion's scene (GameWork::Item::kaihukuzai): on the darkened field a healing glow plays over
// the user for 120 frames and to the end of its sequence; then the field brightens and the piece
// stands again. The dispatcher has healed the user before; the scene changes no record and draws
// nothing from CRandom.
#pragma once

#include "gamework/item/CoFieldItemScene.h"

namespace GameWork {

class CoKaihukuzai : public CoFieldItemScene {
public:
    static constexpr int kGlow = 350;
    static constexpr int kGlowFrames = 120;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kLoaded, kGlowing, kFaded };
};

} // namespace GameWork
