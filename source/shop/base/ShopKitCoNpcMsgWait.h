// The shopkeeper says a message: the voice, the talking animation, the text with the shop's five
// strings as arguments, the key wait or question, and the window closed by the window mode.
#pragma once

#include "shop/base/ShopKit.h"

namespace Shop {

class ShopKit::CoNpcMsgWait : public QXFramework::Behaviour::Co {
public:
    CoNpcMsgWait(ShopKit& shop, TextID text, int flags, int voice) : m_shop(shop), m_text(text), m_flags(flags), m_voice(voice) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopKit& m_shop;
    TextID m_text;
    int m_flags;
    int m_voice;
};

} // namespace Shop
