/*
 * Maps the story chapter and step to the follow-up of a won boss fight, as a pure lookup without
 * state.
 */
#include "game/rules/BossDefeatTable.h"

namespace Game {

namespace BossDefeatTableLocal {

bool FirstSteps(int event) {
    return event == 1 || event == 2;
}

} // namespace BossDefeatTableLocal

BossDefeatFollowUp BossDefeatFollowUpFor(int story, int event) {
    switch (story) {
    case 0:
        return BossDefeatFollowUp::kMarkOnly;
    case 3:
        // The special scene belongs to steps 1 and 2 only: chapter 3 gives kTunnelBattle at step 2
        // and kBossBeaten at step 3.
        return BossDefeatTableLocal::FirstSteps(event) ? BossDefeatFollowUp::kTunnelBattle : BossDefeatFollowUp::kBossBeaten;
    case 4:
        return BossDefeatTableLocal::FirstSteps(event) ? BossDefeatFollowUp::kWhaleOut : BossDefeatFollowUp::kBossBeaten;
    case 7:
        return BossDefeatTableLocal::FirstSteps(event) ? BossDefeatFollowUp::kDarkOut : BossDefeatFollowUp::kBossBeaten;
    case 8:
        return BossDefeatTableLocal::FirstSteps(event) ? BossDefeatFollowUp::kSeaOut : BossDefeatFollowUp::kBossBeaten;
    case 9:
        switch (event) {
        // Chapter 9 has three such pairs of steps, ten apart, so FirstSteps alone would miss the
        // later two.
        case 1: case 2: case 11: case 12: case 21: case 22:
            return BossDefeatFollowUp::kBossEntrance;
        default:
            return BossDefeatFollowUp::kBossBeaten;
        }
    case 10:
        return BossDefeatFollowUp::kFinalChapter;
    // Chapters 1, 2, 5 and 6 end here, as does a story value outside 0 to 10.
    default:
        return BossDefeatFollowUp::kBossBeaten;
    }
}

} // namespace Game
