// What the stat-lowering spells, Countdown and Puppeteer share: the opening of a status spell (the
// effect set read on a loader thread, the caster's cast pose, the darkened board, the scroll to the
// target and the target bracing itself, then the wait for the set) and its closing (the board
// brightened, the target standing again, the set erased). Each spell is a coroutine derived from it
// that plays its own presentation between the two.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <string>

namespace GameWork {

class CoStatTimerSpell : public CoDamageSpell {
public:
    ~CoStatTimerSpell() override;

protected:
    // The spell reads file (one file of "/Field/Effect/") on the thread threadName; the target braces
    // with piece flags braceFlags.
    CoStatTimerSpell(int caster, int target, std::string threadName, std::string file, int braceFlags);

    // The opening: true while it runs (the spell returns true), false once the set is read and S
    // is its first index.
    bool Opening(Game::GameBehaviour& game);
    // The closing: true while it runs, false once the set is erased.
    bool Closing(Game::GameBehaviour& game);
    // Counts down a wait of frames that starts with StartWait: true while it runs.
    void StartWait(int frames) { m_wait = frames; }
    bool Waiting() { return m_wait-- > 0; }

private:
    std::string m_threadName;
    std::string m_file;
    int m_braceFlags;
    int m_wait = 0;
};

} // namespace GameWork
