/*
 * Sets the traps first, then plays the pose and the message. Both waits store the next state in
 * m_resume beforehand, so a resumed call never runs kBegin twice. The trap count lives in m_count
 * because kPosed may need it some frames after kBegin worked it out.
 */
#include "gamework/magic/CoBibi_01.h"

#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "game/map/BoardMap.h"
#include "game/rules/BoardAreas.h"
#include "gamework/rules/MysteryRules.h"
#include "gamework/rules/TrapCandidates.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GameWork {

namespace CoBibi_01Local {

constexpr TextID kTrapsSpawned = 2354;

} // namespace CoBibi_01Local

bool CoBibi_01::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game || !HasCaster()) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            // A negative free count becomes 0 and a large one is capped: 3 free records give 3, 20
            // give 8.
            m_count = std::clamp(m_free, 0, MysteryRules::kMaxTraps);
            const std::vector<TrapSquare> candidates =
                TrapCandidates(Game::LoadedBoardCells(game->GetMain()), Game::AreaIndex);
            // Without a square to put one on, no trap appears (Mystery does not draw this outcome then).
            if (candidates.empty()) m_count = 0;
            // The count is final here; the message later shows this same number, 0 included.
            MysteryRules::SetTraps(m_count, candidates);
            QXFramework::PlaySE(17);
            m_resume = kPosed;
            if (Game::PlayerObject(*game, m_caster, 20, Game::CoPlayerObject::kPlayOnceWait | Game::CoPlayerObject::kPriority2))
                return true;
            continue;
        }
        case kPosed:
            m_resume = kEnd;
            if (game->MessageWait(CoBibi_01Local::kTrapsSpawned, 0, {QXFramework::String_Arg(std::to_string(m_count))}))
                return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
