// The storage of the direction scripts: every finished script lives here, at a fixed address, for
// the life of the program. A script whose words equal one already kept is not kept twice.
#pragma once

#include "battle/script/DirectionScript.h"

#include <deque>
#include <map>
#include <vector>

namespace Battle {

class ScriptLibrary {
public:
    static ScriptLibrary& Instance();

    // The kept copy of the words.
    const ScriptWord* Keep(std::vector<ScriptWord> words);
    // Every kept script, in the order kept.
    const std::deque<std::vector<ScriptWord>>& Scripts() const { return m_scripts; }

private:
    std::deque<std::vector<ScriptWord>> m_scripts;
    std::map<std::vector<ScriptWord>, const ScriptWord*> m_index;
};

} // namespace Battle
