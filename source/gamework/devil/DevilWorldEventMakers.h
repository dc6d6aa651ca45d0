// What the makers of the devil's events 5, 6, 8 and 9 (GameWork::DevilSteps::events) make by
// default: Regression, Army Attack, Market Crash and Great Army Attack for the current player.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace GameWork::DevilSteps {

std::shared_ptr<QXFramework::Behaviour::Co> MakeDevilEvent05();
std::shared_ptr<QXFramework::Behaviour::Co> MakeDevilEvent06();
std::shared_ptr<QXFramework::Behaviour::Co> MakeDevilEvent08();
std::shared_ptr<QXFramework::Behaviour::Co> MakeDevilEvent09();

} // namespace GameWork::DevilSteps
