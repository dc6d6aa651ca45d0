/*
 * Holds the thread name, file and brace flags from construction and hands them to the opening and
 * closing of CoDamageSpell, which a derived coroutine calls again on each resume until they return
 * false.
 */
#include "gamework/magic/CoStatTimerSpell.h"

namespace GameWork {

namespace CoStatTimerSpellLocal {

constexpr int kCastWait = 1;

} // namespace CoStatTimerSpellLocal

CoStatTimerSpell::CoStatTimerSpell(int caster, int target, std::string threadName, std::string file, int braceFlags)
    : CoDamageSpell(caster, 0), m_threadName(std::move(threadName)), m_file(std::move(file)), m_braceFlags(braceFlags) {
    m_target = target;
}

CoStatTimerSpell::~CoStatTimerSpell() = default;

bool CoStatTimerSpell::Opening(Game::GameBehaviour& game) {
    return CoDamageSpell::Opening(game, m_threadName, {m_file}, CoStatTimerSpellLocal::kCastWait, m_braceFlags);
}

bool CoStatTimerSpell::Closing(Game::GameBehaviour& game) {
    return CoDamageSpell::Closing(game, m_target);
}

} // namespace GameWork
