#include "shop/ShopMakers.h"

#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "game/script/GameBehaviour.h"
#include "shop/arms/ShopArms.h"
#include "shop/base/ShopBehaviourCoShop.h"
#include "shop/castle/ShopCastle.h"
#include "shop/castle/ShopChurch.h"
#include "shop/inn/ShopInn.h"
#include "shop/standins/CoShop.h"

namespace Shop::Makers {

Game::Maker<CoPtr(ShopKind, int)> shop{[](ShopKind kind, int number) -> CoPtr {
    if (kind == ShopKind::Arms) {
        // A number without a stock row makes no shop: the visit ends at once (CoShop logs it).
        std::shared_ptr<ShopBehaviour> arms = ShopArms::Create(number);
        return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(std::move(arms));
    }
    if (kind == ShopKind::Inn) {
        std::shared_ptr<ShopBehaviour> inn = ShopInn::Create(number);
        return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(std::move(inn));
    }
    if (kind == ShopKind::Church) {
        std::shared_ptr<ShopBehaviour> church = ShopChurch::Create(number);
        return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(std::move(church));
    }
    if (kind == ShopKind::Castle) {
        std::shared_ptr<ShopBehaviour> castle = ShopCastle::Create();
        return Game::GameBehaviour::MakeCo<ShopBehaviour::CoShop>(std::move(castle));
    }
    return Game::GameBehaviour::MakeCo<CoShop>(kind, number);
}};

Game::Maker<void(int)> unlockRaidAchievement{
    [](int player) { UnlockRaidAchievement(AchievementStore::Instance(), player); }};

} // namespace Shop::Makers
