/*
 * Rolls whether a spell hits its target and leaves the answer in Magic::failed: 0 for a hit, 1 for
 * a dodge. A hit is settled within the first call, while a dodge goes on through the pose, the
 * standing up, the message and a last pose before it reports. The chance comes in through
 * Game::SuccessChance, which the caller must set beforehand.
 */
#include "gamework/magic/CoChkProb.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/MagicRolls.h"

namespace GameWork {

namespace CoChkProbLocal {

constexpr TextID kDodgedText = 2569;
constexpr int kSleepEntry = 1;
constexpr int kDodgePose = 21;
constexpr int kNormalPose = 1;

// Does nothing for a fighter without a player record, so casters and targets of any sort may be
// passed.
void MarkPlayer(int fighter, unsigned bit) {
    if (auto* player = Game::GetFighterParams(fighter).first) player->flg |= bit;
}

} // namespace CoChkProbLocal

bool CoChkProb::Finish(int failed) {
    Magic::GetInstance().failed = failed;
    m_resume = kFinished;
    return false;
}

bool CoChkProb::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            // Targets numbered from kFirstRock up have no dodge: they are hit without a roll, and
            // only the caster is marked.
            if (m_target >= Magic::kFirstRock) {
                CoChkProbLocal::MarkPlayer(m_caster, Magic::kFlagActed);
                return Finish(0);
            }
            Param* target = Game::GetFighterParams(m_target).second;
            if (!target) return Finish(0);
            const int current = World().currentPlayer;
            // With nobody as current player, an index of -1, the value is 0 and no player record
            // is read.
            const unsigned com = current >= 0 && current < GetPlayerCount() ? GetPlayerParam(current).com : 0u;
            const int bonus = MagicRolls::SuccessBonus(m_caster, Game::SuccessChance, com);
            // The target wakes up, hit or miss.
            target->status[CoChkProbLocal::kSleepEntry] = 0;
            // Only a hit marks the two fighters; after a dodge neither flag is set here.
            if (MagicRolls::RollHits(bonus, Game::SuccessChance)) {
                CoChkProbLocal::MarkPlayer(m_caster, Magic::kFlagActed);
                CoChkProbLocal::MarkPlayer(m_target, Magic::kFlagTargeted);
                return Finish(0);
            }
            // Kept in a member because the message comes two states later, when this local pointer
            // no longer exists.
            m_name = target->name;
            m_resume = kDodged;
            if (Game::PlayerObject(*game, m_target, CoChkProbLocal::kDodgePose, 3)) return true;
            continue;
        }
        case kDodged:
            m_resume = kStood;
            if (Game::PlayerObject(*game, m_target, CoChkProbLocal::kNormalPose, 2)) return true;
            continue;
        case kStood:
            m_resume = kTold;
            if (game->MessageWait(CoChkProbLocal::kDodgedText, 0, {QXFramework::String_Arg(m_name)})) return true;
            continue;
        case kTold:
            m_resume = kEnd;
            if (Game::PlayerObject(*game, m_target, CoChkProbLocal::kNormalPose, 0)) return true;
            continue;
        case kEnd:
        default:
            // Reports the dodge only after the whole scene, so a caller that waits for this run
            // reads the final value.
            return Finish(1);
        }
    }
}

} // namespace GameWork
