/*
 * Closes a union charge in two phases: the charge hum is stopped once, then each resume polls the
 * screen flash until the whole teardown can run in a single call.
 */
#include "battle/magic/CoMcUnionMgcPrprtn.h"

#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/SoundPlayer.h"

namespace Battle {

namespace CoMcUnionMgcPrprtnLocal {

enum Resume : int { kWaitFlash = 1 };

constexpr int kChargeHum = 141;
constexpr int kFlashLayer = 4;

} // namespace CoMcUnionMgcPrprtnLocal

bool CoMcUnionMgcPrprtn::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        QXFramework::StopSE(CoMcUnionMgcPrprtnLocal::kChargeHum, std::uint32_t(SpeedScale(15)));
        m_resume = CoMcUnionMgcPrprtnLocal::kWaitFlash;
    }
    if (IsScreenFlashBusy(self)) return true;

    BtMagic& player = BtMagic::Instance();
    const int side = m_control->side;
    // Until this point the record stays active, so CoBmWaitMagic keeps waiting through the flash
    // unless the state is -1.
    m_control->active = 0;
    ScreenFlash(self, {0, 0, 0}, CoMcUnionMgcPrprtnLocal::kFlashLayer, SpeedScale(15));
    StartSlotOutlineFromModel(side, 1);
    // Setting bit 1 turns the charger's slot into the partner's: 0 gives 2 and 1 gives 3.
    StartSlotOutlineFromModel(side | 2, 1);
    ClearEffectSlots(self, player.CasterAbsorb());
    ClearEffectSlots(self, player.PartnerAbsorb());
    player.ReleaseAllEffects(self, false);
    ShowPartnerModels(m_control->otherSide, false);
    m_resume = kFinished;
    return false;
}

} // namespace Battle
