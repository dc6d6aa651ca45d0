// The castle's and the church's word to a devil: the keeper asks whether the devil wants to be turned
// back; on yes the keeper blesses it, the room flashes white and the devil takes its own form again
// (quietly: no scene of its own). The visit ends either way, the screen fading out.
#pragma once

#include "shop/castle/ShopTemple.h"

namespace Shop {

class ShopTemple::CoDevilPrompt : public QXFramework::Behaviour::Co {
public:
    CoDevilPrompt(ShopTemple& shop, const DevilTexts& texts) : m_shop(shop), m_texts(texts) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopTemple& m_shop;
    DevilTexts m_texts;
    int m_frames = 0;
};

} // namespace Shop
