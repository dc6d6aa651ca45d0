#include "gamework/standins/MagicSpellStandIns.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

#include <ostream>

namespace GameWork::MagicSpells {

std::vector<Call> Calls;

void PrintTo(const Call& call, std::ostream* out) {
    *out << call.name << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i)
        *out << (i ? ", " : "") << call.args[i];
    *out << ")";
}

namespace MagicSpellStandInsLocal {

CoPtr Record(const char* name, std::vector<int> args) {
    Calls.push_back({name, std::move(args)});
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

Maker0::Function None(const char* name) {
    return [name] { return Record(name, {}); };
}
} // namespace MagicSpellStandInsLocal

Maker0 bibi{MagicSpellStandInsLocal::None("bibi")};
Maker1 BossMagic{[](int magicId) { return MagicSpellStandInsLocal::Record("BossMagic", {magicId}); }};

} // namespace GameWork::MagicSpells
