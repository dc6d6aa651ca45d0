// The steps that the weapon, item and magic shops' scripts take alike around their own: the
// opening before and after the shop's own pictures, the shopkeeper at rest after the welcome, the
// money window, and the leaving.
#pragma once

#include "framework/script/Behaviour.h"

namespace Shop {

class ShopKit;

// The slot of the shop's sign, which each shop makes and RestAfterWelcome puts away.
constexpr int kCounterSign = 1;

// Black screen, the shop's stock list and the payment reset, the trail timers cleared, the room and
// the shopkeeper's place.
void BeginCounterOpening(ShopKit& shop);
// The shop's draw hook, the acting player's items put in order, the music and the fade-in.
void EndCounterOpening(ShopKit& shop, const QXFramework::Behaviour::Ptr& self,
                       QXFramework::Behaviour::DrawHookFunction hook);
// After the welcome: the shopkeeper at rest and the sign put away.
void RestAfterWelcome(ShopKit& shop, const QXFramework::Behaviour::Ptr& self);
// The money window with the payer's money; true while it opens.
bool OpenMoneyWindow(ShopKit& shop, const QXFramework::Behaviour::Ptr& self);
// The music fades out with the screen; true while it fades.
bool FadeOutCounter(ShopKit& shop);
// The money and message windows released and the draw hook taken off.
void CloseCounter(ShopKit& shop);

} // namespace Shop
