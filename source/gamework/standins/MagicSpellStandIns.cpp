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
Maker2::Function Two(const char* name) {
    return [name](int a, int b) { return Record(name, {a, b}); };
}
Maker3::Function Three(const char* name) {
    return [name](int a, int b, int c) { return Record(name, {a, b, c}); };
}

} // namespace MagicSpellStandInsLocal

Maker2 Koburattyo{MagicSpellStandInsLocal::Two("Koburattyo")};
Maker2 Fugutirin{MagicSpellStandInsLocal::Two("Fugutirin")};
Maker2 Nemunemu{MagicSpellStandInsLocal::Two("Nemunemu")};
Maker2 Burutti{MagicSpellStandInsLocal::Two("Burutti")};
Maker2 Uriri{MagicSpellStandInsLocal::Two("Uriri")};
Maker2 Tatarie{MagicSpellStandInsLocal::Two("Tatarie")};
Maker2 Tukaunan{MagicSpellStandInsLocal::Two("Tukaunan")};
Maker2 Dorie{MagicSpellStandInsLocal::Two("Dorie")};
Maker3 Down{MagicSpellStandInsLocal::Three("Down")};
Maker2 countdown{MagicSpellStandInsLocal::Two("countdown")};
Maker2 Berobero{MagicSpellStandInsLocal::Two("Berobero")};
Maker2 puppet{MagicSpellStandInsLocal::Two("puppet")};
Maker2 Messeyo{MagicSpellStandInsLocal::Two("Messeyo")};
Maker2 bakyumoon{MagicSpellStandInsLocal::Two("bakyumoon")};
Maker2 barabara{MagicSpellStandInsLocal::Two("barabara")};
Maker2 helpyu{MagicSpellStandInsLocal::Two("helpyu")};
Maker0 bibi{MagicSpellStandInsLocal::None("bibi")};
Maker2 papemon{MagicSpellStandInsLocal::Two("papemon")};
Maker2 uramisairu{MagicSpellStandInsLocal::Two("uramisairu")};
Maker2 uramizuko{MagicSpellStandInsLocal::Two("uramizuko")};
Maker2 urayami{MagicSpellStandInsLocal::Two("urayami")};

Game::Maker<void(int)> swap{[](int what) { Calls.push_back({"Swap", {what}}); }};

} // namespace GameWork::MagicSpells
