// What the board does after a fight in which the story boss (fighter 58) was defeated, by the story
// chapter (TURN story) and its step (TURN event).
#pragma once

namespace Game {

enum class BossDefeatFollowUp : int {
    // Mark the acting player on the turn indicator; the clean-up follows.
    kMarkOnly,
    // Chapter 3: the underground entrance scene and straight into another battle entry.
    kTunnelBattle,
    // Chapters 4, 7 and 8: board event 6, then the chapter's closing scene; the turn's fade follows.
    kWhaleOut,
    kDarkOut,
    kSeaOut,
    // Chapter 9: the boss's entrance 1; the turn's fade follows.
    kBossEntrance,
    // Chapter 10: the closing scene of the world above (steps above 9, possibly with the final
    // free-for-all) or of the demon world.
    kFinalChapter,
    // Any other case: as a beaten village boss (board event 6, the devil's count); the clean-up follows.
    kBossBeaten,
};

BossDefeatFollowUp BossDefeatFollowUpFor(int story, int event);

} // namespace Game
