// While it lives, every message of the battle ends at once and is noted as one line: the text, then
// each argument in brackets ("text [name] [name]").
#pragma once

#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class InstantMessages {
public:
    explicit InstantMessages(std::vector<std::string>& shown)
        : m_scope(Game::Makers::messageWait,
                  [&shown](std::string_view text, int, const std::vector<QXFramework::String_Arg>& args, int) {
                      std::string line(text);
                      for (const auto& a : args)
                          line += " [" + a.value + "]";
                      shown.push_back(line);
                      return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                  }) {}

private:
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_scope;
};

} // namespace TestSupport
