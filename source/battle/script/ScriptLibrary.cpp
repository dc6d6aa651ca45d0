/*
 * Stores each distinct word list once; growing the deque at its end leaves earlier elements in
 * place, so returned pointers stay valid.
 */
#include "battle/script/ScriptLibrary.h"

namespace Battle {

ScriptLibrary& ScriptLibrary::Instance() {
    static ScriptLibrary library;
    return library;
}

const ScriptWord* ScriptLibrary::Keep(std::vector<ScriptWord> words) {
    if (auto found = m_index.find(words); found != m_index.end()) return found->second;
    const ScriptWord* kept = m_scripts.emplace_back(words).data();
    m_index.emplace(std::move(words), kept);
    return kept;
}

} // namespace Battle
