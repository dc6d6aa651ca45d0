// The player status check at the start of a player's turn, before the command menu opens: every
// timer the player carries from turn to turn runs on (the puppet's control, the alliance, the
// villagers' strike, the abduction, the devil's role, the hitman, the contract, death, the death
// curse, the cursed idol and the 32 status words), with a line for each state that ends; poison,
// disease and hostile areas hurt, and the dead come back to life. The command menu reads the
// verdict in Game::PlayerStatusResult: -1 the turn is lost, 0 the player acts, 3 footsore (one
// square), 24 paralysed. A lost turn leaves the counters of the steps before it advanced.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/rules/TurnCounters.h"

#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoPlayerCheckStatus : public QXFramework::Behaviour::Co {
public:
    // The verdicts.
    static constexpr int kTurnLost = -1;
    static constexpr int kActs = 0;
    static constexpr int kFootsore = 3;
    static constexpr int kParalysed = 24;

    CoPlayerCheckStatus(GameWork::Param* fighter, GameWork::PlayerParam* player);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kAlliance,
        kAllianceFade,
        kStrike,
        kUfo,
        kUfoScene,
        kUfoBack,
        kDevil,
        kHitman,
        kContract,
        kDeath,
        kRevivalPose,
        kRevivalShown,
        kLastPlace,
        kLastPlaceHelp,
        kRevivalLine,
        kHornOverlay,
        kHornScene,
        kPerks,
        kCurse,
        kCurseLine,
        kCurseFlash,
        kCursePose,
        kCurseWait,
        kCurseDone,
        kIdol,
        kIdolCurse,
        kAreas,
        kAreaShown,
        kDisease,
        kDiseaseShown,
        kDiseaseDamage,
        kDiseaseDone,
        kPoison,
        kPoisonShown,
        kMarked,
        kMarkedMark,
        kMarkedLine,
        kMarkedGrudges,
        kGrudgeCast,
        kPlain,
        kPlainLine,
        kPlainAfter,
        kDrunk,
        kDrunkLine,
        kSleep,
        kSleepWake,
        kSleepLine,
        kSurrender,
        kSurrenderVoice,
        kSurrenderBack,
        kSurrenderMark,
        kSurrenderPose,
        kSurrenderPose2,
        kSurrenderLine,
        kParalysis,
        kParalysisLine,
        kParalysisVoice,
        kFootsoreCheck,
        kFootsoreMark,
        kFootsoreLine,
        kFootsoreVoice,
        kLastGrudge,
        kLost,
        kDone,
    };

    // The messages of this check, waited for; the player's name is the default argument.
    bool Say(GameBehaviour& game, TextID id, std::vector<QXFramework::String_Arg> args);
    bool SayNamed(GameBehaviour& game, TextID id);
    // A computer player's line of kind; kind 32 only while no battle is due.
    bool CpuLine(GameBehaviour& game, int kind);
    // The piece of the player in a pose: flags 1 plays it once and waits.
    bool Pose(GameBehaviour& game, int animation, int flags);
    // Queues the grudge marks to test after a status ended or ran on.
    void QueueGrudges(int slot);
    bool Finish(int result);

    GameWork::Param* m_param;
    GameWork::PlayerParam* m_player;
    int m_index = 0;
    int m_frames = 0;
    int m_damageResult = 0;
    int m_battle = 0;
    // The entry of the ending-status table in hand, and where the grudge tests go on after.
    std::size_t m_entry = 0;
    int m_afterGrudges = kDone;
    std::vector<GrudgeMark> m_grudges;
    TextID m_areaText = 0;
    bool m_escaped = false;
};

} // namespace Game
