// The shape of direction-script instructions: how many words each code takes, and where the end
// code of a script lies.
#pragma once

#include "battle/script/DirectionScript.h"

namespace Battle {

// Words of the instruction that starts with code (the code and its operands); 1 for the end code
// and for codes no table names.
int InstructionWords(ScriptWord code);
// The end code 8018 of the script that p stands in, found by walking whole instructions from p;
// null when none follows within the longest script.
const ScriptWord* ScriptEndOf(const ScriptWord* p);

} // namespace Battle
