#include "shop/ShopMakers.h"

#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "game/script/GameBehaviour.h"
#include "shop/arms/ShopArms.h"
#include "shop/bank/ShopBank.h"
#include "shop/base/ShopBehaviourCoShop.h"
#include "shop/item/ShopItem.h"
#include "shop/magic/ShopMagic.h"
#include "shop/standins/CoShop.h"

namespace Shop::Makers {

Game::Maker<CoPtr(ShopKind, int)> shop{[](ShopKind kind, int number) -> CoPtr {
    if (kind == ShopKind::Arms) {
        // A number without a stock row makes no shop: the visit ends at once (CoShop logs it).
        std::shared_ptr<ShopBehaviour> arms = ShopArms::Create(number);
        return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(std::move(arms));
    }
    if (kind == ShopKind::Item) {
        std::shared_ptr<ShopBehaviour> item = ShopItem::Create(number);
        return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(std::move(item));
    }
    if (kind == ShopKind::Magic) {
        std::shared_ptr<ShopBehaviour> magic = ShopMagic::Create(number);
        return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(std::move(magic));
    }
    if (kind == ShopKind::Bank) {
        std::shared_ptr<ShopBehaviour> bank = ShopBank::Create(number);
        return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(std::move(bank));
    }
    return Game::GameBehaviour::MakeCo<CoShop>(kind, number);
}};

Game::Maker<void(int)> unlockRaidAchievement{
    [](int player) { UnlockRaidAchievement(AchievementStore::Instance(), player); }};

} // namespace Shop::Makers
