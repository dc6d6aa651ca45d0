#include "shop/ShopMakers.h"

#include "game/script/GameBehaviour.h"
#include "shop/standins/CoShop.h"

namespace Shop::Makers {

Game::Maker<CoPtr(ShopKind, int)> shop{[](ShopKind kind, int number) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoShop>(kind, number);
}};

} // namespace Shop::Makers
