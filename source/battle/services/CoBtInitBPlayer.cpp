/*
 * Waits until the slot's model has been read, then sets the combatant up in a single call:
 * placement, stance, shadow, draw style, translucency and, if asked, the fade with its camera
 * move. Nothing is touched while the read is pending, so the setup runs once. The height must be
 * known before the model is placed, and the translucency before the fade chooses its mode.
 */
#include "battle/services/CoBtInitBPlayer.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotMonsterTests.h"
#include "battle/rules/state/SlotPlacement.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/SlotPresentation.h"
#include "foundation/records/Param.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace CoBtInitBPlayerLocal {

constexpr int kFadeSeconds = 60;
constexpr int kFadeTranslucent = 0x30000;
constexpr int kFadePlain = 0x10000;
constexpr int kSideDirection = 11;
constexpr int kSideElevation = 350;
constexpr int kFrontDirection = 1;
constexpr int kFrontElevation = 360;
constexpr float kCameraDistance = 650.0f;

} // namespace CoBtInitBPlayerLocal

// The slot record is looked up here and its pointer kept, so it has to stay valid through the
// loader wait.
CoBtInitBPlayer::CoBtInitBPlayer(int slot, bool fadeIn, bool waitLoad)
    : m_slot(slot), m_fadeIn(fadeIn), m_waitLoad(waitLoad), m_battleSlot(GetSlot(slot)) {}

bool CoBtInitBPlayer::operator()(QXFramework::Behaviour::Ptr self) {
    // The loader wait always happens, whatever waitLoad says.
    if (!BattleBehaviour::IsReadDone(SlotReadId(m_slot))) return true;

    BattleSlot& s = *m_battleSlot;
    // The height is in units of 1/4096, so a stored 2048 places the model at 0.5 below.
    s.baseHeight = SlotBaseHeight(m_slot);
    const SlotPlace& place = SlotPlacement[std::size_t(m_slot)];
    // Odd slots are turned by 90 degrees and even slots by -90, so the two groups face opposite
    // ways.
    SetSlotModelObject(self, m_slot, {float(place.x), float(s.baseHeight) / 4096.0f, float(place.z), 1.0f},
                       {0.0f, (m_slot & 1) ? 90.0f : -90.0f, 0.0f, 1.0f}, 0, true);
    SetSlotStance(self, m_slot);
    s.present = 1;
    CreateSlotShadow(self, m_slot);
    const bool monsterModel = s.playerModel != 1;
    if (monsterModel && s.param) SetMonsterDrawStyle(int(s.param->type));
    if (const auto object = SlotModelObject(m_slot); object && object->GetModel())
        object->GetModel()->ClearStateByte();

    // Only a disapear value above 1 counts as invisible; 1 still gives the normal look.
    const bool invisible = s.param && s.param->bt_stat.disapear > 1;
    if (invisible) {
        s.translucent = 1;
        // Half blending is for the invisible fighter alone; a monster marked translucent in its
        // table row gets just the flag.
        SetSlotBlendHalf(m_slot);
    } else if (monsterModel && s.param && s.param->type < unsigned(kMonsterRows) &&
               ENE_DATA[s.param->type].translucent != 0) {
        s.translucent = 1;
    }
    if (m_fadeIn) {
        // Whole-number division: a frame divisor of 2 turns 60 into 30 frames. The camera swing
        // below uses the same count, so both take equally long.
        const int frames = CoBtInitBPlayerLocal::kFadeSeconds / FrameDivisor();
        FadeSlotModel(m_slot, frames,
                      invisible ? CoBtInitBPlayerLocal::kFadeTranslucent : CoBtInitBPlayerLocal::kFadePlain);
        // The camera jumps to the newcomer's side and swings round to face it while it fades in.
        MoveCameraToSlot(m_slot, CoBtInitBPlayerLocal::kSideDirection, CoBtInitBPlayerLocal::kSideElevation,
                         CoBtInitBPlayerLocal::kCameraDistance, 0);
        MoveCameraToSlot(m_slot, CoBtInitBPlayerLocal::kFrontDirection, CoBtInitBPlayerLocal::kFrontElevation,
                         CoBtInitBPlayerLocal::kCameraDistance, frames);
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
