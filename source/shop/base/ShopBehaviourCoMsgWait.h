// A shopkeeper message: opens the message window (or clears it, flag 0x01), types the text with the
// shop's arguments once, waits for the voice, then by the flags for a key (0x20), a yes/no answer
// (0x40) or one frame, and leaves the answer in the shop. The decision sync keeps online machines in
// step around it; the window stays open for the caller to close.
#pragma once

#include "shop/base/ShopBehaviour.h"

namespace Shop {

class ShopBehaviour::CoMsgWait : public QXFramework::Behaviour::Co {
public:
    CoMsgWait(ShopBehaviour& shop, TextID text, int flags) : m_shop(shop), m_text(text), m_flags(flags) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopBehaviour& m_shop;
    TextID m_text;
    int m_flags;
};

} // namespace Shop
