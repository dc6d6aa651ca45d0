#include "battle/standins/StandInMakers.h"

namespace Battle::Makers {

Game::Maker<std::uint8_t()> skipFight{[] { return std::uint8_t(0); }};
Game::Maker<int()> firstMove{[] { return 0; }};
Game::Maker<std::array<std::int32_t, 2>(int)> commands{[](int) { return std::array<std::int32_t, 2>{2, 2}; }};
Game::Maker<void(QXFramework::Behaviour&)> introduction{[](QXFramework::Behaviour&) {}};
Game::Maker<void(const PL_ODER&, int)> blow{[](const PL_ODER&, int) {}};
Game::Maker<void(int, const PL_ODER&)> battleEnd{[](int, const PL_ODER&) {}};

} // namespace Battle::Makers
