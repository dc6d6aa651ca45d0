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
Maker1::Function One(const char* name) {
    return [name](int a) { return Record(name, {a}); };
}
Maker2::Function Two(const char* name) {
    return [name](int a, int b) { return Record(name, {a, b}); };
}
Maker4::Function Four(const char* name) {
    return [name](int a, int b, int c, int d) { return Record(name, {a, b, c, d}); };
}

} // namespace MagicSpellStandInsLocal

Maker2 boofoo{MagicSpellStandInsLocal::Two("boofoo")};
Maker2 syoba{MagicSpellStandInsLocal::Two("syoba")};
Maker2 deron{MagicSpellStandInsLocal::Two("deron")};
Maker4 Muraderon{MagicSpellStandInsLocal::Four("Muraderon")};
Maker0 Minaderon{MagicSpellStandInsLocal::None("Minaderon")};
Maker1 Heicomeon{MagicSpellStandInsLocal::One("Heicomeon")};
Maker2 saikoki{MagicSpellStandInsLocal::Two("saikoki")};
Maker0 bibi{MagicSpellStandInsLocal::None("bibi")};

} // namespace GameWork::MagicSpells
