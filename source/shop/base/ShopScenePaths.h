// The paths of every file a shop of the tables opens with (and of the wanted posters), at the
// current settings: what the start-up loader reads ahead for the shops (Game::FilesAhead).
#pragma once

#include <string>
#include <vector>

namespace Shop {

std::vector<std::string> ShopScenePaths();

} // namespace Shop
