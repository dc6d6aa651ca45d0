/*
 * Drives a fire breath scene from the user's mouth to the target. Init builds the graphics from
 * the files LoadResource read, and Update recomputes the mouth each frame before stepping
 * control->state: 0 puffs smoke until the camera rests, 1 grows the mouth flame, 2 sends flames
 * over the target while the burn timer runs, 3 waits for them to disappear. The instance holds the
 * timers, the growth and the mouth position that these steps share. Script starts a closing
 * coroutine and normally leaves the instance alive for it.
 */
#include "battle/effects/Breath.h"

#include "battle/effects/CoSCBreath.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/Param.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/BossModel.h"
#include "graphics/3d/Coordinate.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "random/CRandom.h"

namespace Battle {

namespace BreathLocal {

constexpr int kFlameModel = 19;
constexpr const char* kSmokeFile = "/Battle/Magic/EM01_00.spranm";
constexpr const char* kFlameFile = "/Battle/Magic/EM01_01.spranm";
constexpr int kFlameType = 14;
constexpr int kFlameAnime = 47;
constexpr int kSmokeEntry = 3;
constexpr int kFlameEntry = 4;
constexpr int kSpriteFlags = 0x110;
// Paired by index with kFlameZ as offsets from the target: flame 4 starts at +900 in x and -400 in
// z.
constexpr std::array<float, 6> kFlameX{1000, 900, 1100, 1000, 900, 800};
constexpr std::array<float, 6> kFlameZ{200, 100, -100, -200, -400, 0};
// Bosses that breathe with their own motions (their group 2 replaces battle animations 12 up).
constexpr int kBreathingBossA = 49, kBreathingBossB = 67;
constexpr int kBossBreathGroup = 2;
constexpr int kFirstRemapped = 12;

// The stage model's transform, which the flames move on (null without a stage model).
std::shared_ptr<Kernel::CMatrix> StageTransform(const Breath::BehaviourPtr& behaviour) {
    // The stage that main currently holds is preferred. The one in Resources() covers a null
    // behaviour, a missing main and a current stage that is not a BattleMap.
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    std::shared_ptr<BattleMap> stage = main ? std::dynamic_pointer_cast<BattleMap>(main->GetStage()) : nullptr;
    if (!stage) stage = Resources().stage;
    if (!stage || !stage->Model()) return nullptr;
    return stage->Model()->matrix;
}

bool IsShown(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return object && (object->GetAttr() & QXFramework::S3DObject::kVisible) != 0;
}

std::shared_ptr<QX3D::BossModel> SlotBoss(int slot) {
    const std::shared_ptr<QXFramework::S3DObject> object = SlotModelObject(slot);
    return object ? std::dynamic_pointer_cast<QX3D::BossModel>(object->GetModel()) : nullptr;
}

} // namespace BreathLocal

void Breath::LoadResource(int) {
    Breath& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.modelFile = FileImage::Read(AnimeModelFile(BreathLocal::kFlameModel));
    // Init tells the sprite files apart by their position in this list, so smoke must stay first
    // and flame second.
    self.spriteFiles.clear();
    self.spriteFiles.push_back(FileImage::Read(BreathLocal::kSmokeFile));
    self.spriteFiles.push_back(FileImage::Read(BreathLocal::kFlameFile));
}

bool Breath::RemapsBossAnimations(int slot) {
    // SlotBoss gives null for a slot without a model object and for a model of another class, so
    // ordinary monsters and players answer false here.
    const std::shared_ptr<QX3D::BossModel> boss = BreathLocal::SlotBoss(slot);
    if (!boss || !boss->data) return false;
    const int number = boss->data->id;
    return number == BreathLocal::kBreathingBossA || number == BreathLocal::kBreathingBossB;
}

void Breath::ComputeMouth(int slot) {
    const std::shared_ptr<QXFramework::S3DObject> object = SlotModelObject(slot);
    const std::shared_ptr<QX3D::Model> model = object ? object->GetModel() : nullptr;
    const GameWork::Param* param = GetSlot(slot)->param;
    const BattleSlot& s = *GetSlot(slot);
    auto anime = std::dynamic_pointer_cast<QX3D::AnimeModel>(model);
    // A monster's own model breathes from the node its row names; a player model (or a monster in a
    // player's form) has no such node and breathes from its head.
    const bool monsterModel = s.playerModel == 0 && param && param->type < unsigned(kMonsterRows);
    // The remainder keeps the node within 0 to 63, so a row value of 70 means node 6. The index is
    // still checked against the model's real node count below, and a node that does not exist
    // falls back to the head position.
    const std::size_t node = monsterModel ? std::size_t(ENE_DATA[param->type].breath % 64) : 0;
    if (monsterModel && anime && anime->nodes && node < anime->nodes->size()) {
        // The nodes are composed before the matrix is read, so the joint follows the pose of this
        // frame. Multiplying by the model's matrix then takes it from model space to the world.
        anime->Data().ComposeNodes(*anime->nodes);
        mouthFrame = QX3D::Multiply((*anime->nodes)[node].matrix, model->GetMatrix());
        joint = {mouthFrame.m[3][0], mouthFrame.m[3][1], mouthFrame.m[3][2], 1.0f};
    } else {
        const float* at = SlotModelPosition(slot);
        // Height is subtracted because y decreases upwards: a model standing at y 0 with height
        // 400 has its head at -400.
        joint = {at[0], at[1] - float(GetSlotModelHeight(slot)), at[2], 1.0f};
        mouthFrame = Kernel::CMatrix::Identity();
        mouthFrame.m[3][0] = joint[0];
        mouthFrame.m[3][1] = joint[1];
        mouthFrame.m[3][2] = joint[2];
    }
    // The offset is applied in world axes and leaves z alone. With the default (-70, 60), a joint
    // at (500, -300, 0) puts the flame point at (430, -240, 0).
    flamePoint = {joint[0] + mouthOffset[0], joint[1] + mouthOffset[1], joint[2], 1.0f};
}

void Breath::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Breath& self = GetInstance();
    // The files were read by the loader thread; the graphics objects are made here.
    self.models.clear();
    self.sprites.clear();
    if (self.modelFile) self.models.push_back(BuildAnimeModelData(BreathLocal::kFlameModel, self.modelFile));
    // A sprite file that could not be read still adds a null entry, so the other sprite keeps its
    // position in the list.
    for (const FileImage& file : self.spriteFiles)
        self.sprites.push_back(file ? BuildSpriteAnime(file) : nullptr);
    // The images are dropped once built, so another Init needs LoadResource to have run again.
    self.modelFile = FileImage{};
    self.spriteFiles.clear();
    RegisterEffectModels(behaviour, self.models, self.sprites);
    const int s = control->side;
    // The boss's own breath motions, on the game thread while nothing reads the table elsewhere.
    if (RemapsBossAnimations(s)) {
        const std::shared_ptr<QX3D::BossModel> boss = BreathLocal::SlotBoss(s);
        // Entries are replaced one for one: with three motions in the group, battle animations 12,
        // 13 and 14 become its motions 0, 1 and 2.
        const int n = boss->counts[BreathLocal::kBossBreathGroup];
        for (int i = 0; i < n; ++i)
            SetAnimeEntry(BreathLocal::kFirstRemapped + i, BreathLocal::kBossBreathGroup, i);
    }
    DarkenScreen(behaviour);
    self.puffTimer = 0;
    self.puffs = 0;
    // This has to come before the sprite and the camera calls, which use the flame point and the
    // joint it works out.
    self.ComputeMouth(s);
    self.mouthSprite = CreateSpriteObject(behaviour, BreathLocal::kFlameEntry, 0, self.flamePoint,
                                          BreathLocal::kSpriteFlags, nullptr, 1.0f, false);
    static const float kNoOffset[4] = {0, 0, 0, 1};
    MoveCamera(self.joint.data(), kNoOffset, 0, 360, 1000.0f, 0);
    // The side is chosen from the joint's x: above 0 gives 3, while 0 and below give 9. Update
    // stays in state 0 until this move has ended.
    MoveCamera(self.joint.data(), kNoOffset, self.joint[0] > 0.0f ? 3 : 9, 360, 650.0f, PerFrame(120));
}

void Breath::PuffMouth(const BehaviourPtr& behaviour, const Point& point, float scale) {
    Breath& self = GetInstance();
    // The timer is tested before it is decremented, so a reload of 4 lets four calls pass and
    // puffs on the fifth. Init sets it to 0, which makes the first call puff at once.
    if (self.puffTimer-- != 0) return;
    self.puffTimer = SpeedScale(4);
    // The draws go to x, y and z in this order, and a call that does not puff takes none. Changing
    // either shifts the random sequence for whatever draws next.
    const std::uint32_t first = CRandom::Rand();
    const std::uint32_t second = CRandom::Rand();
    const std::uint32_t third = CRandom::Rand();
    // The masks give x from 0 to 3, y from -1 to -4 and z from 3 down to -4. As y is negative in
    // each case, the smoke rises.
    const Point velocity{float(first & 3u), float(-1 - int(second & 3u)), float(3 - int(third & 7u)), 1.0f};
    ++self.puffs;
    CreateMgcSmoke(behaviour, point, velocity, scale, PerFrame(120), 128, 1, BreathLocal::kSmokeEntry, 0);
    QXFramework::PlaySE(41);
}

void Breath::StartFlames(const BehaviourPtr& behaviour, const Point& target) {
    Breath& self = GetInstance();
    const std::shared_ptr<Kernel::CMatrix> stage = BreathLocal::StageTransform(behaviour);
    for (std::size_t i = 0; i < self.flames.size(); ++i) {
        const Point at{target[0] + BreathLocal::kFlameX[i], target[1], target[2] + BreathLocal::kFlameZ[i], 1.0f};
        auto flame = CreateModelObject(behaviour, BreathLocal::kFlameType, at, {0, 0, 0, 1}, stage);
        // The entry is overwritten even when creation failed, so the array holds no flame from an
        // earlier start and the later loops can rely on the null test.
        self.flames[i] = flame;
        if (!flame) continue;
        PlayModelAnime(behaviour, flame, BreathLocal::kFlameAnime, 2);
        flame->SetAttr(flame->GetAttr() | 0x400u);
        flame->SetAttr(flame->GetAttr() | QXFramework::S3DObject::kAmbient);
        flame->colour = {1, 1, 1, 1};
        // Flames start on the higher x side and travel towards lower x. For a target at x -500,
        // flame 0 starts at 500 and has 1000 to cover, ten steps of 100.
        flame->velocity = {-100.0f, 0, 0, 1};
        SetDepthBits(flame, 0);
    }
    QXFramework::PlaySE(90);
}

void Breath::PuffFlames(const BehaviourPtr& behaviour) {
    for (const auto& flame : GetInstance().flames) {
        if (!BreathLocal::IsShown(flame) || !flame->GetModel()) continue;
        // The smoke is placed at the model's current position, not at the starting point, so it
        // trails along with the moving flame.
        const auto& p = flame->GetModel()->coordinate[0].position;
        CreateMgcSmokeDefault(behaviour, {p[0], p[1], p[2], 1.0f}, {0, -1, 0, 1}, 3.0f, PerFrameReal(30), 128, 3);
    }
}

void Breath::RemoveFlames(const BehaviourPtr& behaviour) {
    for (auto& flame : GetInstance().flames) {
        if (flame) RemoveSceneObject(behaviour, flame);
        // The pointers are cleared as well, so a second call finds nothing left to remove.
        flame.reset();
    }
}

void Breath::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Breath& self = GetInstance();
    const int s = control->side, o = control->otherSide;
    if (control->state < 0) return;
    // The user's animation can move the mouth node, so the point is refreshed before any state
    // uses it. p below refers to the instance's own field and sees the new value.
    self.ComputeMouth(s);
    const Point& p = self.flamePoint;
    switch (control->state) {
    case 0: {
        if (self.mouthSprite) self.mouthSprite->position = p;
        float size[2] = {0, 0};
        GetSlotModelSize(s, size);
        // The smoke is scaled by the mean of the model's two sizes: 1 and 2 give 1.5. It comes
        // before the camera test so that puffs continue while the camera is still moving.
        PuffMouth(behaviour, p, (size[0] + size[1]) * 0.5f);
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 1;
        PlaySlotAnimeStep(behaviour, s, 6);
        // The sprite is replaced, not changed, because the flame that grows uses a different
        // animation number and sits 100 further towards lower x.
        if (self.mouthSprite) RemoveSceneObject(behaviour, self.mouthSprite);
        self.mouthSprite = CreateSpriteObject(behaviour, BreathLocal::kFlameEntry, 1, {p[0] - 100.0f, p[1], p[2], 1.0f},
                                              BreathLocal::kSpriteFlags, nullptr, 1.0f, false);
        self.growth = 1.0f;
        MoveCameraToSlot(s, 0, 360, 650.0f, PerFrame(60));
        ScreenFlash(behaviour, {-127, -191, -255}, 0x70000, PerFrame(60));
        QXFramework::PlaySE(0);
        break;
    }
    case 1: {
        // The growth is counted in the instance, so a scene whose sprite could not be made still
        // grows its flame to the end.
        self.growth += float(8192 / PerFrame(60)) / 4096.0f;
        if (self.mouthSprite) {
            self.mouthSprite->position = {p[0] - 100.0f, p[1], p[2], 1.0f};
            self.mouthSprite->sizeFactor = self.growth;
        }
        if (self.growth < 2.0f) break;
        control->state = 2;
        if (self.mouthSprite) {
            self.mouthSprite->SetVisible(0);
            RemoveSceneObject(behaviour, self.mouthSprite);
            self.mouthSprite.reset();
        }
        // The puff timer is shared with PuffMouth and may hold any leftover count. Clearing it
        // makes the flames smoke on the first frame of state 2.
        self.puffTimer = 0;
        self.burnTimer = SpeedScale(10);
        MoveCameraToSlot(o, 1, 350, 2000.0f, 0);
        const float* t = SlotModelPosition(o);
        StartFlames(behaviour, {t[0], t[1], t[2], 1.0f});
        break;
    }
    case 2:
        if (self.puffTimer-- == 0) {
            self.puffTimer = SpeedScale(2);
            PuffFlames(behaviour);
        }
        // With a reload of 10 this fires on the eleventh update of state 2. The state changes in
        // the same step, so the hit code is written once.
        if (self.burnTimer-- == 0) {
            control->state = 3;
            WriteHitCode(7);
            // Static storage keeps the address passed below valid after this call returns.
            static const Int3 kWhite{4096, 4096, 4096};
            for (const auto& flame : self.flames)
                if (flame) AddTaWork(flame, 4, &kWhite, nullptr, 3);
        }
        break;
    case 3:
        // Flame 0 stands for the whole group, since the flames were given the same work on the
        // same frame. If it was never created, the scene ends here at once.
        if (!BreathLocal::IsShown(self.flames[0])) {
            control->state = -1;
            ClearScreenTint(behaviour);
        }
        break;
    default:
        break;
    }
}

void Breath::Script(BehaviourPtr behaviour, MGC_CNTRL* control) { SC_Breath(behaviour, control); }

void Breath::SC_Breath(BehaviourPtr behaviour, MGC_CNTRL* control) {
    // Without a stack to run the closing coroutine on, nothing else would release the instance.
    if (!behaviour || !control) {
        Release();
        return;
    }
    // Nothing is released on this path, so the flames and the joint that the camera was pointed at
    // outlive this call.
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCBreath>(control));
}

} // namespace Battle
