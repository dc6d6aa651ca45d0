#include "battle/direction/ScriptInstruction.h"

#include <array>

namespace Battle {

namespace ScriptInstructionLocal {

// Words of action codes 0-35 (36-79 camera codes and 81 take one, 80 two).
constexpr std::array<int, 36> kActionWords = {2, 2, 1, 1, 1, 1, 2, 2, 1, 2, 5, 3, 3, 4, 3, 3, 2, 2,
                                              1, 1, 3, 2, 1, 1, 1, 1, 2, 1, 1, 2, 2, 4, 1, 2, 3, 3};
// No script is longer than this many words.
constexpr int kLongestScript = 1024;

} // namespace ScriptInstructionLocal

int InstructionWords(ScriptWord code) {
    if (code >= 0 && code < ScriptWord(ScriptInstructionLocal::kActionWords.size())) return ScriptInstructionLocal::kActionWords[std::size_t(code)];
    if (code == 80) return 2;
    switch (code) {
    case 8007:
    case 8013:
    case 8017: return 2;
    case 8012: return 3;
    default: return 1;
    }
}

const ScriptWord* ScriptEndOf(const ScriptWord* p) {
    if (!p) return nullptr;
    for (int walked = 0; walked < ScriptInstructionLocal::kLongestScript;) {
        if (*p == kScriptEnd) return p;
        const int words = InstructionWords(*p);
        p += words;
        walked += words;
    }
    return nullptr;
}

} // namespace Battle
