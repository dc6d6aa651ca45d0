/*
 * Holds the shared call list and prints an entry with commas between arguments only, as in name(1,
 * 2).
 */
#include "gamework/standins/MagicSpellStandIns.h"

#include <ostream>

namespace GameWork::MagicSpells {

std::vector<Call> Calls;

void PrintTo(const Call& call, std::ostream* out) {
    *out << call.name << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i)
        *out << (i ? ", " : "") << call.args[i];
    *out << ")";
}

} // namespace GameWork::MagicSpells
