// The maker of a shop visit (Shop::ShopBehaviour::CoShop with the behaviour its class's Create
// makes) that the square dispatch starts; a test replaces it for its own lifetime with a
// Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Shop {

// The shop classes by square: arms 60-69, items 70-79, magic 80-89, inn 90-99, church 100-109,
// bank 110-119, and the castle (square 50, no shop number).
enum class ShopKind : int { Arms, Item, Magic, Inn, Church, Bank, Castle };

namespace Makers {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// The visit of shop `number` (0-9) of a class; the castle takes no number (0).
extern Game::Maker<CoPtr(ShopKind kind, int number)> shop;
// Achievement 39 for a player who won a shop attack or raid (granted only to a human of this
// machine).
extern Game::Maker<void(int player)> unlockRaidAchievement;

} // namespace Makers
} // namespace Shop
