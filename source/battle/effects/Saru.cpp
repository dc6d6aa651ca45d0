/*
 * Runs a short escape scene of six sinking puffs as a small state machine on control->state:
 * states 0 to 5 spawn one puff apiece, state 6 waits for a puff to reach y 0, and -1 marks the
 * end. The model file travels through the singleton from LoadResource to Init, which builds it;
 * Script clears up and releases the singleton. Puff data sits in parallel arrays indexed by puff
 * number, so positions are tracked with or without model objects.
 */
#include "battle/effects/Saru.h"

#include "battle/effects/CoSCSaru.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "graphics/3d/AnimeModelData.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/ability/SlipAwayRules.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace SaruLocal {

constexpr int kPuffModel = 64;
constexpr int kPuffType = 14;
constexpr int kPuffAnime = 47;
constexpr float kSinkY = 5.0f;
constexpr float kDriftZ = -5.0f;

} // namespace SaruLocal

void Saru::LoadResource(int) {
    Saru& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.modelFile = FileImage::Read(AnimeModelFile(SaruLocal::kPuffModel));
}

void Saru::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Saru& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    if (self.modelFile) self.models.push_back(BuildAnimeModelData(SaruLocal::kPuffModel, self.modelFile));
    // The bytes are dropped once built, so another Init needs LoadResource to run again first.
    self.modelFile = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    MoveCameraToSlot(control->side, 2, 360, 1000.0f, 0);
    QXFramework::PlaySE(80);
}

void Saru::SpawnPuff(const BehaviourPtr& behaviour, int slot, int n) {
    Saru& self = GetInstance();
    const SlipAwayPuff puff = DrawSlipAwayPuff(SlotModelPosition(slot));
    const std::size_t k = std::size_t(n);
    // Stored before the object is made, so a puff whose object comes back null still has a start
    // to sink from.
    self.places[k] = puff.position;
    self.speedX[k] = puff.speedX;
    self.inScene[k] = true;
    self.puffs[k] = CreateModelObject(behaviour, SaruLocal::kPuffType, puff.position, {0, 0, 0, 1}, nullptr);
    PlayModelAnime(behaviour, self.puffs[k], SaruLocal::kPuffAnime, 0);
    if (self.puffs[k]) self.puffs[k]->velocity = {puff.speedX, SaruLocal::kSinkY, SaruLocal::kDriftZ, 1.0f};
}

void Saru::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Saru& self = GetInstance();
    // The puffs without a model object sink here at the speed the objects move at.
    for (std::size_t k = 0; k < kPuffs; ++k) {
        if (!self.inScene[k]) continue;
        if (self.puffs[k] && self.puffs[k]->GetModel()) {
            // The object moves itself; its position is copied back so the floor test below reads
            // places in both cases.
            const auto& at = self.puffs[k]->GetModel()->coordinate[0].position;
            self.places[k] = {at[0], at[1], at[2], 1.0f};
        } else {
            self.places[k][0] += self.speedX[k];
            self.places[k][1] += SaruLocal::kSinkY;
            self.places[k][2] += SaruLocal::kDriftZ;
        }
    }
    // The return leaves the floor test to the frame after the sixth spawn.
    if (control->state >= 0 && control->state < kPuffs) {
        const int n = control->state;
        control->state = n + 1;
        SpawnPuff(behaviour, control->side, n);
        return;
    }
    if (control->state != kPuffs) return;
    for (std::size_t k = 0; k < kPuffs; ++k) {
        // Height is negative above the floor: a puff at -3 is still in the air, and one step of 5
        // puts it at 2, landed.
        if (!self.inScene[k] || self.places[k][1] < 0.0f) continue;
        // Two puffs may land in one frame; the first turns state to -1, so the hit code goes out
        // once.
        if (control->state != -1) WriteHitCode(4);
        control->state = -1;
        if (self.puffs[k]) RemoveSceneObject(behaviour, self.puffs[k]);
        self.puffs[k].reset();
        self.inScene[k] = false;
    }
}

void Saru::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Saru& self = GetInstance();
    // The puffs still in the air leave with the scene.
    for (auto& puff : self.puffs) {
        if (puff) RemoveSceneObject(behaviour, puff);
        puff.reset();
    }
    if (behaviour && control) behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCSaru>(control));
    Release();
}

} // namespace Battle
