/*
 * Sets up the whole restoration in its first call and leaves the waiting to the revival sequence
 * it starts; the second call only finishes. The face, camera, animation and sound are therefore
 * all under way before the revival begins.
 */
#include "battle/influence/CoRstrtnDirection.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/sequences/CoBattleRevive.h"
#include "framework/script/SoundPlayer.h"

namespace Battle {

namespace CoRstrtnDirectionLocal {

constexpr int kRisingPattern = 4;
constexpr int kRiseBase = 36;
constexpr int kRiseAnime = 37;
constexpr int kOnceAndHold = 6;
constexpr int kRiseSound = 144;

} // namespace CoRstrtnDirectionLocal

bool CoRstrtnDirection::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    SetSlotModelPattern(m_slot, CoRstrtnDirectionLocal::kRisingPattern);
    MoveCameraToSlot(m_slot, 5, 350, 2000.0f, 0);
    // Follows the far view at 2000, whose last argument is 0, and closes in to 1000. The last
    // argument here is 60 at a frame divisor of 2.
    MoveCameraToSlot(m_slot, 3, 330, 1000.0f, 120 / FrameDivisor());
    BattleSlot& s = *GetSlot(m_slot);
    s.baseAnimation = CoRstrtnDirectionLocal::kRiseBase;
    s.animationStep = 1;
    // A slot without a model skips only the animation; the sound and the revival still run.
    if (auto model = SlotModelObject(m_slot))
        PlayModelAnime(self, model, CoRstrtnDirectionLocal::kRiseAnime, CoRstrtnDirectionLocal::kOnceAndHold);
    QXFramework::PlaySE(CoRstrtnDirectionLocal::kRiseSound);
    Influence::AsGame(self).StartCo(Game::GameBehaviour::MakeCo<CoBattleRevive>(m_slot, m_restoreCode));
    m_resume = 1;
    return true;
}

} // namespace Battle
