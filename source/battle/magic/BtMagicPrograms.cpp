// The player's own programs: the attack-magic and union charges, the special wind-up, the barrier,
// the no-effect and special-miss endings and the mirror. Stand-in bodies until their owner lands
// them: each program ends in its first update.
#include "battle/magic/BtMagic.h"

namespace Battle {

namespace {

void EndAtOnce(MGC_CNTRL* control) { control->state = -1; }

} // namespace

void BtMagic::ChargeInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::ChargeUpdate(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::ChargeEnd(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) { control->active = 0; }
void BtMagic::UnionChargeInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::UnionChargeUpdate(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::MC_UnionMgcPrprtn(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) { control->active = 0; }
void BtMagic::SpecialInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::SpecialUpdate(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) { EndAtOnce(control); }
void BtMagic::SpecialScript(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::BarrierInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::BarrierUpdate(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::BarrierEnd(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) { control->active = 0; }
void BtMagic::NoEffectInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::NoEffectUpdate(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) { EndAtOnce(control); }
void BtMagic::SpecialMissInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::SpecialMissUpdate(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) { EndAtOnce(control); }
void BtMagic::MirrorInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void BtMagic::MS_Mirror(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) { EndAtOnce(control); }
void BtMagic::ShowBarrier(std::shared_ptr<QXFramework::Behaviour>, bool, int) {}

std::shared_ptr<QXFramework::S3DObject> CreateSpecialModel(const std::shared_ptr<QXFramework::Behaviour>&, int) {
    return nullptr;
}

std::shared_ptr<QXFramework::S3DObject> CreateBarrierModel(const std::shared_ptr<QXFramework::Behaviour>&, int) {
    return nullptr;
}

} // namespace Battle
