/*
 * Supplies the default behind each replaceable battle step: the deciding makers return a value
 * meaning "not scripted", the watching ones do nothing, and only the direction maker builds an
 * object.
 */
#include "battle/flow/BattleMakers.h"

#include "battle/direction/CoDirection.h"

namespace Battle::Makers {

Game::Maker<std::uint8_t()> skipFight{[] { return kNotScripted; }};
Game::Maker<int()> firstMove{[] { return -1; }};
// An empty optional, since any pair of integers would read as scripted commands.
Game::Maker<std::optional<std::array<std::int32_t, 2>>(int)> commands{
    [](int) { return std::optional<std::array<std::int32_t, 2>>(); }};
Game::Maker<void(QXFramework::Behaviour&)> introduction{[](QXFramework::Behaviour&) {}};
Game::Maker<void(const PL_ODER&, int)> blow{[](const PL_ODER&, int) {}};
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(PL_ODER*, int)> direction{
    [](PL_ODER* action, int damage) -> std::shared_ptr<QXFramework::Behaviour::Co> {
        // Each call makes a fresh coroutine, sharing one QX allocation with its reference count.
        return std::allocate_shared<CoDirection>(QX::Allocator<CoDirection>(), action, damage);
    }};
Game::Maker<void(int, const PL_ODER&)> battleEnd{[](int, const PL_ODER&) {}};

} // namespace Battle::Makers
