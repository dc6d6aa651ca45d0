/*
 * Turns camera codes of a direction script into calls of the battle camera. ScriptCamera handles
 * the codes 36 to 76: the ranges around a single fighter come from tables, while the shots of a
 * pair are chosen in a switch and mirrored by the side of the script's own fighter.
 * ScriptCameraShot reads shots 77 to 79 from the script's words and mirrors them by the target's
 * position instead. Both leave the camera alone once the finishing replay has taken it over.
 */
#include "battle/direction/ScriptCamera.h"

#include "battle/direction/SlotModelAccess.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DirectionState.h"
#include "kernel/graphics/CMatrix.h"

#include <array>

namespace Battle {

namespace ScriptCameraLocal {

// The first replay stage whose camera belongs to the replay.
constexpr int kReplayCameraStage = 3;

struct SlotShot {
    int direction;
    int elevation;
    float distance;
};

// Codes 36-49 around the defender, 60-71 around the striker's target, 72-74 around the script's
// own fighter.
constexpr std::array<SlotShot, 14> kDefenderShots = {{{1, 360, 1000},
                                                      {1, 350, 1000},
                                                      {1, 330, 2000},
                                                      {2, 350, 1000},
                                                      {2, 330, 1000},
                                                      {3, 350, 1000},
                                                      {3, 330, 1000},
                                                      {3, 270, 1000},
                                                      {4, 350, 1000},
                                                      {4, 330, 1000},
                                                      {5, 360, 2000},
                                                      {5, 350, 1000},
                                                      {5, 330, 1000},
                                                      {6, 360, 1000}}};
constexpr std::array<SlotShot, 12> kTargetShots = {{{1, 330, 1000},
                                                    {1, 350, 2000},
                                                    {1, 360, 1000},
                                                    {1, 45, 2000},
                                                    {3, 360, 1000},
                                                    {1, 350, 2000},
                                                    {2, 45, 2000},
                                                    {5, 360, 1000},
                                                    {5, 330, 2000},
                                                    {6, 350, 1000},
                                                    {6, 350, 2000},
                                                    {6, 280, 1000}}};
constexpr std::array<SlotShot, 3> kOwnShots = {{{1, 360, 1000}, {3, 360, 2000}, {6, 330, 1000}}};

// Scripts still steer the camera in stages 1 and 2. It stays held in stage 6 as well, until
// finishStage drops below 3.
bool CameraHeld() { return Direction.finishStage >= kReplayCameraStage; }

void Between(int direction, int elevation, float distance, int a, int b) {
    SetCameraBetweenSlots(direction, elevation, distance, a, b);
}

} // namespace ScriptCameraLocal

void ScriptCamera(int self, int other, int defender, int code, int frames) {
    if (ScriptCameraLocal::CameraHeld()) return;
    // With the defender in slot 1 and the striker in slot 0, both scripts get 0 here: the
    // defender's script takes other, the striker's takes itself.
    const int g = self == defender ? other : self;
    const bool odd = (self & 1) != 0;
    // Directions are mirrored as 12 minus the value: 2 pairs with 10, 1 with 11 and 3 with 9. Code
    // 50 thus uses direction 2 for a script of slot 0 and 10 for one of slot 1.
    const int m = odd ? 10 : 2;
    const int o = odd ? 11 : 1;
    const int l = odd ? 2 : 10;
    if (code >= 36 && code <= 49) {
        // The index counts from the first code of the range: code 38 reads entry 2, which is
        // direction 1, elevation 330 and distance 2000. A change to a range needs a table of
        // matching length.
        const ScriptCameraLocal::SlotShot& s = ScriptCameraLocal::kDefenderShots[std::size_t(code - 36)];
        MoveCameraToSlot(defender, s.direction, s.elevation, s.distance, frames);
        return;
    }
    if (code >= 60 && code <= 71) {
        const ScriptCameraLocal::SlotShot& s = ScriptCameraLocal::kTargetShots[std::size_t(code - 60)];
        MoveCameraToSlot(g, s.direction, s.elevation, s.distance, frames);
        return;
    }
    if (code >= 72 && code <= 74) {
        const ScriptCameraLocal::SlotShot& s = ScriptCameraLocal::kOwnShots[std::size_t(code - 72)];
        MoveCameraToSlot(self, s.direction, s.elevation, s.distance, frames);
        return;
    }
    // The pair shots do not use frames, and an unlisted code leaves the camera as it is.
    switch (code) {
    case 50: ScriptCameraLocal::Between(m, 360, 2000, self, other); break;
    case 51: ScriptCameraLocal::Between(o, 360, 2000, self, other); break;
    case 52: ScriptCameraLocal::Between(o, 350, 1000, self, other); break;
    case 53: ScriptCameraLocal::Between(m, 330, 2000, self, other); break;
    case 54: ScriptCameraLocal::Between(odd ? 3 : 9, 270, 2000, self, other); break;
    case 55: ScriptCameraLocal::Between(l, 360, 1000, self, other); break;
    case 56: ScriptCameraLocal::Between(l, 330, 2000, self, other); break;
    case 57: ScriptCameraLocal::Between(odd ? 1 : 11, 360, 1000, self, other); break;
    case 58: ScriptCameraLocal::Between(0, 360, 3000, self, other); break;
    case 59: ScriptCameraLocal::Between(0, 360, 2000, self, other); break;
    case 75: CameraSlotToSlot(self, other); break;
    case 76: CameraSlotToSlot(other, self); break;
    default: break;
    }
}

const ScriptWord* ScriptCameraShot(const ScriptWord* p) {
    if (!ScriptCameraLocal::CameraHeld()) {
        const int shot = int(p[1]);
        const int slot = int(p[2]);
        if (slot >= 0 && slot < kBattleSlots) {
            const float* target = SlotModelPosition(slot);
            // An x of exactly 0 counts as right. Shot 77 then uses direction 2, and 10 for a
            // target on the left.
            const bool right = target[0] >= 0.0f;
            static const float kNoOffset[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            switch (shot) {
            case 77: SetCamera(target, kNoOffset, right ? 2 : 10, 360, 1000.0f); break;
            case 78: SetCamera(target, kNoOffset, right ? 1 : 11, 350, 2000.0f); break;
            case 79: SetCamera(target, kNoOffset, right ? 2 : 10, 45, 2000.0f); break;
            default: break;
            }
        }
    }
    // The code, shot and slot words are stepped over even when the camera is held or the slot is
    // out of range, so the script keeps going.
    return p + 3;
}

void CameraSlotToSlot(int a, int b) {
    if (a < 0 || a >= kBattleSlots || b < 0 || b >= kBattleSlots) return;
    // The side offset of the looked-at fighter: outward for the right side, inward for the left.
    const BattleSlot& s = *GetSlot(a);
    // The z position becomes the sideways x offset, with its sign turned for even slots. At z 40
    // and height 300, slot 0 gives the offset -40, -300 and slot 1 gives 40, -300.
    float side = s.modelMatrix ? s.modelMatrix->m[3][2] : SlotModelPosition(a)[2];
    if ((a & 1) == 0) side = -side;
    const std::array<float, 4> lookOffset{side, -float(SlotHeightSize(a)), 0.0f, 1.0f};
    SetCameraFollowSlot(SlotModelPosition(a), lookOffset.data(), b);
}

} // namespace Battle
