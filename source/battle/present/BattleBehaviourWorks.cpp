// The BattleBehaviour statics through which the rules and effects start and end the timed works.
#include "battle/flow/BattleBehaviour.h"

namespace Battle {

// Gives rules and effects one class through which to start and end timed works; each method passes
// its arguments on unchanged and keeps no state. The namespace functions do the work and hand back
// the record that the caller later passes to the matching remove method. The Battle:: qualifier is
// essential: without it the name would resolve to the member itself, and the call would recurse
// without end.
BattleBehaviour::TS_WORK* BattleBehaviour::AddTsWork(const std::shared_ptr<QXFramework::S3DObject>& object, int left,
                                                     int top, int width, int height, int speed, int flags) {
    return Battle::AddTsWork(object, left, top, width, height, speed, flags);
}

void BattleBehaviour::RemoveTsWork(TS_WORK* work) {
    Battle::RemoveTsWork(work);
}

BattleBehaviour::PC_WORK* BattleBehaviour::AddPcWork(const std::shared_ptr<QX3D::Model>& model, int palette,
                                                     int count, int period) {
    return Battle::AddPcWork(model, palette, count, period);
}

void BattleBehaviour::RemovePcWork(PC_WORK* work) {
    Battle::RemovePcWork(work);
}

BattleBehaviour::OL_WORK* BattleBehaviour::AddOlWork(const std::shared_ptr<QXFramework::S3DObject>& object,
                                                     const std::array<std::int32_t, 6>& from,
                                                     const std::array<std::int32_t, 6>& to, int frames) {
    return Battle::AddOlWork(object, from, to, frames);
}

// A null ambient or light is passed on as it is; this layer puts no default in its place.
BattleBehaviour::TA_WORK* BattleBehaviour::AddTaWork(const std::shared_ptr<QXFramework::S3DObject>& object,
                                                     int frames, const Int3* ambient, const BattleLight* light,
                                                     int flags) {
    return Battle::AddTaWork(object, frames, ambient, light, flags);
}

BattleBehaviour::SF_WORK* BattleBehaviour::AddSfWork(const std::shared_ptr<Kernel::CMatrix>& transform,
                                                     const Int3& fromColour, const Int3& toColour, int frames) {
    return Battle::AddSfWork(transform, fromColour, toColour, frames);
}

void BattleBehaviour::RemoveSfWork(SF_WORK* work) {
    Battle::RemoveSfWork(work);
}

} // namespace Battle
