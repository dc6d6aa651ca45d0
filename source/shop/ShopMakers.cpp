#include "shop/ShopMakers.h"

#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "game/script/GameBehaviour.h"
#include "shop/arms/ShopArms.h"
#include "shop/bank/ShopBank.h"
#include "shop/base/ShopBehaviourCoShop.h"
#include "shop/castle/ShopCastle.h"
#include "shop/castle/ShopChurch.h"
#include "shop/inn/ShopInn.h"
#include "shop/item/ShopItem.h"
#include "shop/magic/ShopMagic.h"

namespace Shop::Makers {

namespace ShopMakersLocal {

// The shop of a class and number; null for a number without a row in the class's tables.
std::shared_ptr<ShopBehaviour> Create(ShopKind kind, int number) {
    switch (kind) {
    case ShopKind::Arms: return ShopArms::Create(number);
    case ShopKind::Item: return ShopItem::Create(number);
    case ShopKind::Magic: return ShopMagic::Create(number);
    case ShopKind::Inn: return ShopInn::Create(number);
    case ShopKind::Church: return ShopChurch::Create(number);
    case ShopKind::Bank: return ShopBank::Create(number);
    case ShopKind::Castle: return ShopCastle::Create();
    }
    return nullptr;
}

} // namespace ShopMakersLocal

Game::Maker<CoPtr(ShopKind, int)> shop{[](ShopKind kind, int number) -> CoPtr {
    // A shop that cannot be made (a number without a table row) ends the visit at once; CoShop
    // logs it.
    return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(ShopMakersLocal::Create(kind, number));
}};

Game::Maker<void(int)> unlockRaidAchievement{
    [](int player) { UnlockRaidAchievement(AchievementStore::Instance(), player); }};

} // namespace Shop::Makers
