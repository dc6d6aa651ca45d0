// The spell calls a test records when it replaces spell makers: name and ints, in order.
#pragma once

#include "gamework/magic/SpellMakers.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace GameWork::MagicSpells {

struct Call {
    std::string name;
    std::vector<int> args;
    bool operator==(const Call&) const = default;
};
// A call as a failed test shows it: name(args).
inline void PrintTo(const Call& call, std::ostream* out) {
    *out << call.name << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i)
        *out << (i ? ", " : "") << call.args[i];
    *out << ")";
}
// The calls the recording makers saw, oldest first.
inline std::vector<Call> Calls;

} // namespace GameWork::MagicSpells
