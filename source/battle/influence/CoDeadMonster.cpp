/*
 * Bursts a defeated monster's model part by part, after any last words. The opening pass lands the
 * monster, darkens the screen and sets the camera; BeginBurst then collects the polygon groups
 * that BurstNextPart uses up one at a time. m_part is the index into those groups and also into
 * the model's objects, so the two must keep the same order. When no group is left the tint is
 * cleared and a short wait ends the step.
 */
#include "battle/influence/CoDeadMonster.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/Explosion.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace CoDeadMonsterLocal {

constexpr unsigned int kLordsServant = 180;
constexpr unsigned int kTwoPartSpeaker = 174;
constexpr unsigned int kDecreeingMonster = 178;
constexpr int kBurstSound = 143;
// The part flag that keeps a burst part of the model from being drawn again.
constexpr std::uint32_t kBurstPart = 0x80000000u;
constexpr int kPartWait = 2;

enum Step : int { kSecondWords = 1, kBurst = 2, kParts = 3, kFinalWait = 4 };

std::shared_ptr<QXFramework::S3DObject> Model(int slot) {
    return SlotModelObject(slot);
}

// The burst sprites are larger for the ranks of the bigger monsters.
float SpriteScale(int slot) {
    const int fighter = GetSlot(slot)->fighter;
    // Must come before the enemy lookup, whose index is counted from kFirstEnemy and would not fit
    // other fighters.
    if (!Game::IsEnemyFighter(fighter)) return 1.5f;
    const int rank = GameWork::GetEnemy(fighter - Game::kFirstEnemy).rank;
    return rank == 1 || rank == 2 || rank == 3 || rank == 4 || rank == 6 ? 2.0f : 1.5f;
}

// The monster comes down to the floor where it stands.
void Land(int slot) {
    BattleSlot& s = *GetSlot(slot);
    const float* at = SlotModelPosition(slot);
    s.moving = 1;
    s.baseHeight = 0;
    // Keeps x and z and lowers only the height to 0, so the monster drops straight down.
    s.target = {at[0], 0.0f, at[2]};
}

void HideShadow(int slot) {
    const auto& shadow = GetSlot(slot)->shadow;
    if (!shadow) return;
    // Not every shadow is an S3DObject; one that is also has its visible attribute cleared.
    if (auto object = std::dynamic_pointer_cast<QXFramework::S3DObject>(shadow))
        object->SetAttr(object->GetAttr() & ~QXFramework::S3DObject::kVisible);
    shadow->SetVisible(0);
}

} // namespace CoDeadMonsterLocal

void CoDeadMonster::BeginBurst() {
    QXFramework::PlaySE(CoDeadMonsterLocal::kBurstSound);
    CoDeadMonsterLocal::HideShadow(m_slot);
    auto object = CoDeadMonsterLocal::Model(m_slot);
    // Without a model the groups are not filled here, and an empty list takes the step straight to
    // its final wait.
    if (object && object->GetModel()) m_groups = object->GetModel()->MakePolygons();
    m_part = 0;
}

bool CoDeadMonster::BurstNextPart(const QXFramework::Behaviour::Ptr& self) {
    if (m_part >= m_groups.size()) return false;
    // Advanced before anything else, so each group is used once even if the model has gone
    // meanwhile.
    const std::size_t part = m_part++;
    auto object = CoDeadMonsterLocal::Model(m_slot);
    const std::shared_ptr<QX3D::Model> model = object ? object->GetModel() : nullptr;
    // The model may have fewer objects than there are groups; the part still explodes, there is
    // just nothing to hide.
    if (model && model->data && part < model->data->objects.size())
        model->data->objects[part].hide |= CoDeadMonsterLocal::kBurstPart;
    if (auto* player = dynamic_cast<QX3D::PlayerModel*>(model.get())) {
        const int index = static_cast<int>(part);
        // If the part that bursts is the held weapon or the default part, the player model must
        // let go of it as well.
        if (player->heldWeapon >= 0 && player->GetWeaponSlot(player->heldWeapon) == index)
            player->ClearHeldModel();
        if (player->part >= 0 && player->GetDefaultSlot() == index) player->part = -1;
    }
    auto& [matrix, polygons] = m_groups[part];
    PolygonGroup group;
    group.matrix = matrix;
    // Moved out, not copied: m_groups keeps an emptied entry that must not be burst again.
    group.polygons = std::move(polygons);
    SpawnExplosion(self, group, {0.0f, 0.0f, 0.0f, 1.0f}, 31, 10, 5.0f, 1.0f);
    // Row 3 of the matrix is the part's translation, so the sprite appears where the part was.
    const Vector4 at{matrix(3, 0), matrix(3, 1), matrix(3, 2), 1.0f};
    CreateSpriteObject(self, 0, 1, at, 0x1100, nullptr, CoDeadMonsterLocal::SpriteScale(m_slot), false);
    m_wait = CoDeadMonsterLocal::kPartWait;
    return true;
}

bool CoDeadMonster::AllPartsBurst() const {
    // True only during the final wait; it turns false again once the step has finished.
    return m_resume == CoDeadMonsterLocal::kFinalWait;
}

bool CoDeadMonster::operator()(QXFramework::Behaviour::Ptr self) {
    Game::GameBehaviour& game = Influence::AsGame(self);
    const unsigned int type = GetSlot(m_slot)->param->type;
    const GameWork::TURN& turn = GameWork::World().turn;
    switch (m_resume) {
    case kStart: {
        CoDeadMonsterLocal::Land(m_slot);
        BtMagic::Instance();
        DarkenScreen(self);
        const int frames = 120 / FrameDivisor();
        MoveCameraToSlot(m_slot, 2, 350, 2000.0f, 0);
        MoveCameraToSlot(m_slot, 1, 360, 1000.0f, frames);
        // Set before the messages, so a monster with last words resumes at the burst. One without
        // them falls through and bursts in this same pass.
        m_resume = CoDeadMonsterLocal::kBurst;
        if (type == CoDeadMonsterLocal::kLordsServant && turn.story == 9 && turn.event >= 30)
            return game.MessageWait(4673, 0);
        if (type == CoDeadMonsterLocal::kTwoPartSpeaker) {
            // Overrides the burst as next step, so that the second message comes first;
            // kSecondWords then leads back to kBurst.
            m_resume = CoDeadMonsterLocal::kSecondWords;
            QXFramework::PlayVoiceByKey(2862, 587, 19);
            return game.MessageWait(3303, 1);
        }
        if (type == CoDeadMonsterLocal::kDecreeingMonster) {
            QXFramework::PlayVoiceByKey(3807, 297, 23);
            return game.MessageWait(2816, 0);
        }
        [[fallthrough]];
    }
    case CoDeadMonsterLocal::kBurst:
        BeginBurst();
        m_resume = CoDeadMonsterLocal::kParts;
        [[fallthrough]];
    case CoDeadMonsterLocal::kParts:
        // With a wait of 2, one pass returns here and the next goes on, so a part bursts on every
        // second pass.
        if (m_wait > 0 && --m_wait > 0) return true;
        if (BurstNextPart(self)) return true;
        ClearScreenTint(self);
        // Reuses the counter of the parts: a divisor of 2 gives 30, and the step ends on the 30th
        // pass after this one.
        m_wait = 60 / FrameDivisor();
        m_resume = CoDeadMonsterLocal::kFinalWait;
        return true;
    case CoDeadMonsterLocal::kSecondWords:
        m_resume = CoDeadMonsterLocal::kBurst;
        QXFramework::PlayVoiceByKey(3549, 495, 19);
        return game.MessageWait(3304, 2);
    case CoDeadMonsterLocal::kFinalWait:
        if (--m_wait > 0) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
