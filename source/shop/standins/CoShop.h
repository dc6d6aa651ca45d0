// A shop visit.
// Stand-in until the shops: keeps the shop's class and number and ends in its first step (the
// player leaves at once).
#pragma once

#include "game/standins/EndsAtFirstStep.h"
#include "shop/ShopMakers.h"

namespace Shop {

class CoShop : public Game::EndsAtFirstStep {
public:
    CoShop(ShopKind kind, int number) : kind(kind), number(number) {}

    ShopKind kind;
    int number;
};

} // namespace Shop
