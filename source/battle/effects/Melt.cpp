// The meteor scene: its entry functions, its state machine, the meteors' flight and landing, and
// the flames around a crater, which spring up at jittered places with random sizes and pictures,
// smoke now and then and shrink away (their places, sizes, pictures and smoke draw from CRandom).
#include "battle/effects/Melt.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/Explosion.h"
#include "battle/state/ScreenFlash.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"

#include <cmath>
#include <cstdlib>

namespace Battle {

namespace MeltLocal {

// Start chooses the number and size of the meteors by these values, and Update compares m_row with
// them for its camera choices.
constexpr int kRowMeteor = 1;
constexpr int kRowMeteora = 2;
constexpr int kRowMeteodara = 3;

// The class's files and where they go in the behaviour's lists.
constexpr std::int32_t kMeteorAnime = 26;
constexpr std::int32_t kBlastAnime = 27;
constexpr std::int32_t kCraterModel = 267;
constexpr const char* kFlameSprites = "/Battle/Magic/M00_00.spranm";
// The three entries follow the order in which SetUp pushes the models: meteor, blast, crater. The
// order and the numbers have to change together.
constexpr int kMeteorEntry = 14;
constexpr int kBlastEntry = 15;
constexpr int kCraterEntry = 16;
constexpr int kFlightAnimation = 47;
constexpr int kBlastAnimation = 48;
constexpr int kFlameEntry = 3;
// The flames' pictures, chosen by a draw.
constexpr std::array<int, 8> kFlameAnimations{0, 3, 4, 5, 6, 7, 0, 3};

// Sounds.
constexpr int kSoundStart = 123;
constexpr int kSoundNear = 22;
constexpr int kSoundImpact = 124;

// How far above the ground and behind the target a meteor starts.
constexpr float kStartDistance = 10000.0f;

QXFramework::Main* MainOf(const Melt::Ptr& behaviour) { return behaviour ? behaviour->GetMain() : nullptr; }

// An object of model list entry `entry`, when the entry holds a model.
std::shared_ptr<QXFramework::S3DObject> EntryObject(const Melt::Ptr& behaviour, int entry, const Melt::Point& at,
                                                    std::shared_ptr<Kernel::CMatrix> parent) {
    // The entry is checked before use because a file that failed to build leaves a null model in
    // the list. Callers get null and play on without that picture.
    if (!behaviour) return nullptr;
    const auto& models = behaviour->GetModels();
    if (std::size_t(entry) >= models.size() || !models[std::size_t(entry)]) return nullptr;
    return CreateModelObject(behaviour, entry, at, {0, 0, 0, 1}, std::move(parent));
}

// The transform of the battle stage's model (null: the default parent).
std::shared_ptr<Kernel::CMatrix> StageMatrix(const Melt::Ptr& behaviour) {
    QXFramework::Main* main = MainOf(behaviour);
    auto stage = main ? std::dynamic_pointer_cast<BattleMap>(main->GetStage()) : nullptr;
    if (!stage || !stage->Model()) return nullptr;
    return stage->Model()->matrix;
}

// The sideways offset of a slot that the camera's slot views use: the z of its model's transform,
// negated on the even side.
float SlotSideOffset(int slot) {
    const BattleSlot& s = State().slots[std::size_t(slot)];
    // Row 3 of the matrix holds the translation, so m[3][2] is the model's z. A slot without a
    // matrix falls back to its model position.
    float x = s.modelMatrix ? s.modelMatrix->m[3][2] : SlotModelPosition(slot)[2];
    if ((slot & 1) == 0) x = -x;
    return x;
}

} // namespace MeltLocal

void SpawnBurstSprite(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const std::array<float, 4>& position,
                      float scale) {
    // The jitter is -32 to +31 on x and z and 0 to 63 upwards. It uses std::rand and not CRandom,
    // so these sprites leave the scene's CRandom sequence untouched.
    std::array<float, 4> at = position;
    at[0] += float(31 - (std::rand() & 63));
    at[1] -= float(std::rand() & 63);
    at[2] += float(31 - (std::rand() & 63));
    CreateSpriteObject(behaviour, 1, 0, at, 0x100, nullptr, scale, false);
}

// ---- Entry functions ----------------------------------------------------------------------------

void Melt::LoadResource() {
    Melt& self = GetInstance();
    self.m_files[0] = FileImage::Read(AnimeModelFile(MeltLocal::kMeteorAnime));
    self.m_files[1] = FileImage::Read(AnimeModelFile(MeltLocal::kBlastAnime));
    self.m_files[2] = FileImage::Read(ModelFile(MeltLocal::kCraterModel));
    self.m_files[3] = FileImage::Read(MeltLocal::kFlameSprites);
    // The flag tells SetUp that the images are already in m_files, so it does not read them a
    // second time.
    self.m_read = true;
}

void Melt::InitMeteor(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Start(behaviour, control, MeltLocal::kRowMeteor);
}

void Melt::InitMeteora(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Start(behaviour, control, MeltLocal::kRowMeteora);
}

void Melt::InitMeteodara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Start(behaviour, control, MeltLocal::kRowMeteodara);
}

void Melt::Start(const Ptr& behaviour, MGC_CNTRL* control, int row) {
    Melt& self = GetInstance();
    const int t = control->otherSide;
    self.m_row = row;
    self.m_target = t;
    // SetUp has to come before the launches: it registers the models they create and marks the
    // meteor records idle, which would cancel a meteor launched earlier.
    self.SetUp(behaviour);
    switch (row) {
    case MeltLocal::kRowMeteor: {
        // Played as a weapon's special the blow is the weapon's.
        const int code = State().effectCode != 0 ? 2 : 3;
        self.LaunchMeteor(behaviour, 0, t, code, 0.5f, {0, 0, 0, 1}, 0);
        break;
    }
    case MeltLocal::kRowMeteora:
        // The starting heights are staggered by 2000, so the three land one after another. With a
        // target at the origin and 180 a step, their paths take about 80, 88 and 96 steps. Hit
        // code 3 goes with the last one.
        self.LaunchMeteor(behaviour, 0, t, 0, 0.7f, {210, 0, 150, 1}, 0);
        self.LaunchMeteor(behaviour, 1, t, 0, 0.7f, {100, -2000, -50, 1}, 0);
        self.LaunchMeteor(behaviour, 2, t, 3, 0.7f, {-100, -4000, 100, 1}, 0);
        break;
    default:
        self.LaunchMeteor(behaviour, 0, t, 3, 1.5f, {0, 0, 0, 1}, 1);
        break;
    }
    const Meteor& first = self.meteors[0];
    const float offset[4] = {0, 0, 0, 1};
    // A meteor flying towards positive x, as it does for an odd target slot, gets view 10, and one
    // flying the other way view 2, so the opening shot is chosen by side.
    SetCamera(self.MeteorPosition(first), offset, first.velocity[0] >= 0.0f ? 10 : 2, 45, 2000.0f);
}

void Melt::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Melt& self = GetInstance();
    // Meteors step before flames, so flames lit by a landing are counted in anyFire during the
    // same update.
    self.StepMeteors(behaviour);
    const bool anyFire = self.StepFires(behaviour);
    const int t = self.m_target;
    const Meteor& m = self.meteors[0];
    switch (control->state) {
    case 0:
        // Heights are negative above the ground. A single meteor falls about 127 a step from
        // -10000, so it passes -5000 on about the 40th step and -1500, the next mark, on about the
        // 67th.
        if (self.MeteorPosition(m)[1] > -5000.0f) {
            const float lookOffset[4] = {MeltLocal::SlotSideOffset(t), -float(GetSlotModelHeight(t)), 0, 1};
            const float eyeOffset[4] = {0, 0, 0, 1};
            // With three meteors the camera follows the last one, which is still in the air after
            // the first two have landed.
            const Meteor& rider = self.meteors[self.m_row == MeltLocal::kRowMeteora ? 2 : 0];
            // The camera keeps pointers to these positions and not copies. The meteor's point must
            // therefore outlive the follow view; m_watched and ReleaseCamera see to that.
            SetCameraFollow(SlotModelPosition(t), lookOffset, self.MeteorPosition(rider), eyeOffset);
            control->state = 1;
            SetStageDrawMode(behaviour, 3);
            ScreenFlash(behaviour, {0, -153, -153}, 0x70000, PerFrame(60));
            QXFramework::PlaySE(MeltLocal::kSoundNear);
        }
        break;
    case 1:
        if (self.MeteorPosition(m)[1] > -1500.0f) {
            MoveCameraToSlot(t, 5, 330, 2000.0f, 0);
            // The Meteodara row adds a slower move from distance 2000 to 3000, which makes room
            // for its larger blast.
            if (self.m_row == MeltLocal::kRowMeteodara) MoveCameraToSlot(t, 5, 330, 3000.0f, PerFrame(120));
            control->state = 2;
        }
        break;
    case 2:
        if (!m.active) control->state = 3;
        break;
    case 3:
        // The blast is waited for until it has gone from sight (its animation or its fade hides it).
        if (!anyFire && (!self.blast || (self.blast->GetAttr() & QXFramework::S3DObject::kVisible) == 0))
            control->state = -1;
        break;
    default:
        break;
    }
}

void Melt::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    // The instance is fetched as a pointer that may be null, so closing a scene that has none
    // skips the clean-up.
    if (Melt* self = GetInstancePointer()) self->Cleanup(behaviour);
    Release();
}

// ---- Steps --------------------------------------------------------------------------------------

const float* Melt::MeteorPosition(const Meteor& meteor) const {
    // The result points into the model or into the record, so it changes as the meteor moves. Once
    // the object has been dropped, the record's own position is returned.
    if (meteor.meteor && meteor.meteor->GetModel()) return meteor.meteor->GetModel()->GetPosition().data();
    return meteor.position.data();
}

void Melt::SetUp(const Ptr& behaviour) {
    // Building is done once per instance, while registration and the reset of the records below
    // happen on each start. A second start therefore reuses the models although the images have
    // been emptied.
    if (!m_built) {
        // Without a loader run (a row started directly) the files are read here.
        if (!m_read) {
            m_files[0] = FileImage::Read(AnimeModelFile(MeltLocal::kMeteorAnime));
            m_files[1] = FileImage::Read(AnimeModelFile(MeltLocal::kBlastAnime));
            m_files[2] = FileImage::Read(ModelFile(MeltLocal::kCraterModel));
            m_files[3] = FileImage::Read(MeltLocal::kFlameSprites);
            m_read = true;
        }
        // Built in load order; a file that is missing or damaged leaves its entry empty (its read
        // or its build reported it) and the scene plays without that picture.
        models.clear();
        sprites.clear();
        models.push_back(BuildAnimeModelData(MeltLocal::kMeteorAnime, m_files[0]));
        models.push_back(BuildAnimeModelData(MeltLocal::kBlastAnime, m_files[1]));
        models.push_back(BuildModelData(MeltLocal::kCraterModel, m_files[2]));
        sprites.push_back(BuildSpriteAnime(m_files[3]));
        for (FileImage& file : m_files)
            file = FileImage{};
        m_built = true;
    }
    RegisterEffectModels(behaviour, models, sprites);
    for (Fire& fire : fires)
        fire.active = false;
    for (Meteor& meteor : meteors)
        meteor.active = false;
    SetStageDrawMode(behaviour, 0);
    QXFramework::PlaySE(MeltLocal::kSoundStart);
}

std::shared_ptr<QXFramework::S3DObject> Melt::LaunchMeteor(const Ptr& behaviour, int k, int t, int hitCode,
                                                           float scale, const Point& offset, int big) {
    // The record is filled before the object is created, so a meteor without a model still flies,
    // lands and writes its hit code.
    Meteor& r = meteors[std::size_t(k)];
    const float* p = SlotModelPosition(t);
    const bool odd = (t & 1) != 0;
    r.active = true;
    r.hitCode = hitCode;
    r.big = big;
    r.smokeCounter = 0;
    r.scale = scale;
    // The x offset is mirrored for even slots, so a formation looks the same from either side; z
    // is used as it is.
    r.destination = {odd ? p[0] + offset[0] : p[0] - offset[0], p[1], p[2] + offset[2], 1.0f};
    // From the far side of the target, high up.
    r.position = {odd ? p[0] - MeltLocal::kStartDistance : p[0] + MeltLocal::kStartDistance, p[1] - MeltLocal::kStartDistance + offset[1], p[2], 1.0f};

    const float speed = SpeedDivide(180.0f);
    const Point d{r.destination[0] - r.position[0], r.destination[1] - r.position[1],
                  r.destination[2] - r.position[2], 1.0f};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The direction is scaled to unit length and then to the speed. From (-10000, -10000, 0) to
    // the origin the length is about 14142, so a speed of 180 gives about (127, 127, 0). The zero
    // test avoids a division by 0.
    r.velocity = length == 0.0f ? Point{0, 0, 0, 1}
                                : Point{d[0] / length * speed, d[1] / length * speed, d[2] / length * speed, 1.0f};

    r.meteor = MeltLocal::EntryObject(behaviour, MeltLocal::kMeteorEntry, r.position, nullptr);
    r.light = nullptr;
    if (!r.meteor) return nullptr;
    QX3D::Model& model = *r.meteor->GetModel();
    model.SetScale(scale, scale, scale);
    PlayModelAnime(behaviour, r.meteor, MeltLocal::kFlightAnimation, 0);
    LaunchObjectToward(r.meteor, r.destination, speed);
    // This follows the launch call, so the x rotation is 0 whatever that call left there.
    model.coordinate[0].rotation[0] = 0.0f;
    model.matrixDirty = 1;
    // The velocity is read back from the object, so the record agrees with what actually moves it.
    r.velocity = r.meteor->velocity;
    // A steady red point light travels with the meteor and lights the fighters.
    r.light = AddSfWork(model.matrix, {255, 0, 0}, {255, 0, 0}, 0);
    SetSlotPointLight(true);
    // The order {1, 0} names two objects, so it is set only when the model has at least two.
    if (model.data && model.data->objects.size() > 1) {
        // The shell (object 0) draws after the rock and with the fades' draw mode on.
        model.data->SetDrawOrder({1, 0});
        model.data->ForEachPrimitive([](QX3D::ModelData::Primitive& primitive, std::size_t object) {
            if (object == 0) primitive.drawMode = 1;
        });
    }
    // This second reference keeps the model alive after Land has dropped its own, because the
    // camera may still point at its position.
    m_watched.push_back(r.meteor);
    return r.meteor;
}

void Melt::StepMeteors(const Ptr& behaviour) {
    for (Meteor& r : meteors) {
        if (!r.active) continue;
        if (r.meteor) {
            // The object's velocity is copied on each step, as the smoke and the flying fragments
            // use the record's value.
            r.velocity = r.meteor->velocity;
        } else {
            for (std::size_t i = 0; i < 3; ++i)
                r.position[i] += r.velocity[i];
        }
        const float* at = MeteorPosition(r);
        // The counter is compared before its increase. With SpeedScale(1) equal to 1, the counts
        // run 0, 1, 0, 1, so a puff comes on every second step.
        const int c = r.smokeCounter++;
        if (c >= SpeedScale(1)) {
            r.smokeCounter = 0;
            // The puff is placed one step back along the path, so it trails the meteor and does
            // not cover it.
            CreateMgcSmokeDefault(behaviour, {at[0] - r.velocity[0], at[1] - r.velocity[1], at[2] - r.velocity[2], 1.0f},
                                  {0, 0, 0, 1}, r.scale * 7.0f, SpeedScale(20), 128, 3);
        }
        // The ground is y = 0 and y grows downwards, so 0 or more means the meteor has arrived.
        // Land clears the active flag, so each launch lands once.
        if (at[1] >= 0.0f) Land(behaviour, r);
    }
}

void Melt::Land(const Ptr& behaviour, Meteor& r) {
    // The position is copied while the model is still there; the flames, the crater and later
    // calls of MeteorPosition rely on the copy after the object has gone.
    r.position = {MeteorPosition(r)[0], MeteorPosition(r)[1], MeteorPosition(r)[2], 1.0f};
    ScreenFade(behaviour, 255, 128, 128, PerFrame(60));
    if (r.meteor) {
        // The rock (object 1) shatters.
        auto groups = r.meteor->GetModel()->MakePolygons();
        // The shatter needs the second object; a model with a single one skips it, and the rest of
        // the landing goes on as usual.
        if (groups.size() > 1) {
            PolygonGroup group;
            group.matrix = groups[1].first;
            group.polygons = std::move(groups[1].second);
            SpawnExplosion(behaviour, group,
                           {r.velocity[0] / 10.0f, r.velocity[1] / 10.0f, r.velocity[2] / 10.0f, 1.0f}, 62,
                           100, 5.0f, 1.0f);
        }
    }
    SpawnBurstSprite(behaviour, r.position, 7.0f);
    QXFramework::SoundPlayerInstance().PlaySE(MeltLocal::kSoundImpact, false, 1.0f, false);
    if (r.big) {
        BigExplosion(behaviour, r);
    } else {
        // A 4 x 4 grid of possible flames 150 x scale apart around the impact; one draw a cell.
        const float s = r.scale;
        // The cells lie at 225, 75, -75 and -225 times the scale; at 0.7 that is 157.5, 52.5,
        // -52.5 and -157.5. One cell in four burns on average, so about 4 of 16. A cell that burns
        // makes four more draws in SpawnFire before the next cell is tested.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if ((CRandom::Rand() & 3) == 0)
                    SpawnFire(behaviour, {r.position[0] + s * float(225 - 150 * j), r.position[1],
                                          r.position[2] + s * float(225 - 150 * i), 1.0f});
    }

    // The crater stays with the player until it frees its slots.
    if (auto crater = MeltLocal::EntryObject(behaviour, MeltLocal::kCraterEntry, r.position, nullptr)) {
        crater->GetModel()->SetScale(r.scale, r.scale, r.scale);
        if (QXFramework::Main* main = MeltLocal::MainOf(behaviour)) main->AddObject3D(crater, FirstFreeObjectId(behaviour), 0x70002);
        SetBlendOverride(crater, 2);
        SetDepthBits(crater, 0);
        // When the effect list takes the crater, it stays there after the scene. When it does not,
        // nothing else would remove it, so it is taken out at once.
        if (!BtMagic::Instance().AddEffect(kEffectTarget, crater, nullptr)) RemoveSceneObject(behaviour, crater);
    }

    r.active = false;
    // The light was made on the model's matrix, so it goes before the object does.
    if (r.light) RemoveSfWork(r.light);
    r.light = nullptr;
    if (r.meteor) RemoveSceneObject(behaviour, r.meteor);
    r.meteor = nullptr;
    // The code is written as the last step, after the record has been cleared. The first two
    // Meteora meteors pass 0 here.
    WriteHitCode(r.hitCode);
}

void Melt::BigExplosion(const Ptr& behaviour, Meteor& r) {
    // The point is copied before y is set to 0. A meteor moves over 100 units a step and can end
    // below the ground; the blast and the smoke ring use that true height, while the crater,
    // placed later by Land, uses 0.
    const Point p = r.position;
    // The crater lies on the ground.
    r.position[1] = 0.0f;
    if (r.meteor) {
        r.meteor->GetModel()->coordinate[0].position[1] = 0.0f;
        r.meteor->GetModel()->matrixDirty = 1;
    }

    blast = MeltLocal::EntryObject(behaviour, MeltLocal::kBlastEntry, p, MeltLocal::StageMatrix(behaviour));
    if (blast) {
        PlayModelAnime(behaviour, blast, MeltLocal::kBlastAnimation, 2);
        SetModelPrimitivesMode(blast, true);
        BattleLight light;
        light.direction = {0, 100, 0};
        light.colour = {255, 255, 255};
        auto record = std::make_shared<MGC_FD_CLR>();
        record->fade = AddTaWork(blast, SpeedScale(45), nullptr, &light, 3);
        // When the effect list has a free slot, it keeps the blast along with the record of its
        // fade, and RemoveWhenHidden is handed over as its step. Otherwise the flag makes Cleanup
        // remove the blast.
        if (BtMagic::EffectSlot* slot = BtMagic::Instance().AddEffect(kEffectFadeColour, blast, &RemoveWhenHidden))
            slot->record = record;
        else
            m_blastUnheld = true;
        SetDepthBits(blast, 1);
        if (QXFramework::Main* main = MeltLocal::MainOf(behaviour)) main->SetObjectPriority3D(blast, 0x30000);
    }

    MgcSmokeRing ring;
    // The ring takes fixed-point values in which 4096 stands for 1, so 12.5 becomes 51200. Its
    // scale of 4 is 16384, which still fits in 16 bits.
    ring.x = std::int32_t(p[0] * 4096.0f);
    ring.y = std::int32_t(p[1] * 4096.0f);
    ring.z = std::int32_t(p[2] * 4096.0f);
    ring.radialSpeed = 45;
    ring.normalSpeed = -1;
    ring.lifetime = std::int16_t(PerFrame(60));
    ring.scale = std::int16_t(4 * 4096);
    ring.angleStep = 10;
    ring.radius = 100;
    ring.spriteEntry = 0;
    ring.spriteAnimation = 0;
    ring.alpha = 128;
    ring.mode = 3;
    ring.plane = 0;
    EmitMgcSmoke(behaviour, ring);
    QXFramework::PlaySE(MeltLocal::kSoundNear);
}

void Melt::Cleanup(const Ptr& behaviour) {
    // This undoes the switch made by LaunchMeteor, which otherwise would leave the fighters lit
    // after the scene.
    SetSlotPointLight(false);
    QXFramework::Main* main = MeltLocal::MainOf(behaviour);
    for (Fire& fire : fires) {
        if (!fire.active) continue;
        if (main && fire.sprite) main->RemoveObject3D(fire.sprite);
        fire.sprite = nullptr;
        fire.active = false;
    }
    // Meteors still in flight when the scene is cut short leave with their lights.
    for (Meteor& r : meteors) {
        if (!r.active) continue;
        if (r.light) RemoveSfWork(r.light);
        r.light = nullptr;
        if (r.meteor) RemoveSceneObject(behaviour, r.meteor);
        r.meteor = nullptr;
        r.active = false;
    }
    // A blast the player could not keep goes with the scene.
    if (blast && m_blastUnheld) RemoveSceneObject(behaviour, blast);
    // The camera is released last. m_watched still holds the meteors' models at this point, so
    // their addresses can be compared although the records have let them go.
    ReleaseCamera();
}

void Melt::ReleaseCamera() {
    BattleCamera& camera = GetBattleCamera();
    // The camera's pointers are compared by address with the points the scene owns: the records'
    // positions and those of the watched models. Pointers to other places, such as a fighter, do
    // not match.
    const auto inside = [&](const float* point) {
        if (!point) return false;
        for (const Meteor& r : meteors)
            if (point == r.position.data()) return true;
        for (const auto& object : m_watched)
            if (object && object->GetModel() && point == object->GetModel()->GetPosition().data()) return true;
        return false;
    };
    // One matching point clears both, since a follow view needs the pair. A camera that has
    // already moved on to other points is left alone.
    if (inside(camera.followA) || inside(camera.followB)) {
        // The camera stays where it is instead of reading a point that goes with the scene.
        camera.followA = nullptr;
        camera.followB = nullptr;
        if (camera.mode == kCameraFollowOne || camera.mode == kCameraFollowTwo || camera.mode == kCameraBetween)
            camera.mode = kCameraStill;
    }
    // Only now may the models go; clearing the list earlier would free points the camera could
    // still hold.
    m_watched.clear();
}

// ---- Flames ----------------------------------------------------------------------------------------
void Melt::SpawnFire(const Ptr& behaviour, Point q) {
    Fire* fire = nullptr;
    for (Fire& f : fires)
        if (!f.active) {
            fire = &f;
            break;
        }
    // With all records busy the flame is dropped before its four draws, so the random sequence
    // then moves on by the cell's single draw.
    if (!fire) return;
    // The jitter is -31 to +32 on x and z, small against the grid's spacing, so neighbouring
    // flames look irregular but stay apart.
    q[0] += float(32 - int(CRandom::Rand() & 63));
    q[2] += float(32 - int(CRandom::Rand() & 63));
    // The sum runs from 4096 to 8191, which gives a scale from 1.0 to just under 2.0. The scale is
    // also the flame's lifetime, as StepFires shrinks it to 0.
    const float scale = float((CRandom::Rand() & 0xFFF) + 0x1000) / 4096.0f;
    // The table has eight places for the mask of 7. Pictures 0 and 3 stand in it twice, so each
    // comes up in 2 of 8 draws and the others in 1 of 8.
    const int animation = MeltLocal::kFlameAnimations[CRandom::Rand() & 7];
    fire->sprite = CreateSpriteObject(behaviour, MeltLocal::kFlameEntry, animation, q, 0x110, MeltLocal::StageMatrix(behaviour), scale, false);
    // The record burns even when no sprite was made, so the scene's length and its later draws do
    // not depend on the picture.
    fire->active = true;
    fire->smokeCounter = 0;
    fire->scale = scale;
    fire->position = q;
    if (fire->sprite) fire->sprite->drawMode = 1;
}

bool Melt::StepFires(const Ptr& behaviour) {
    bool any = false;
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    for (Fire& fire : fires) {
        if (!fire.active) continue;
        // This is set before the shrinking, so a flame that dies in this update still counts and
        // the scene ends one update later at the earliest.
        any = true;
        // If SpeedDivide(0.05f) gives 0.05, a flame of scale 1.0 lasts about 20 updates and one
        // near 2.0 about 40.
        fire.scale -= SpeedDivide(0.05f);
        if (fire.scale <= 0.0f) {
            fire.active = false;
            if (main && fire.sprite) main->RemoveObject3D(fire.sprite);
            fire.sprite = nullptr;
            continue;
        }
        if (fire.sprite) fire.sprite->sizeFactor = fire.scale;
        const int c = fire.smokeCounter++;
        // The draw is made only after the count has passed the limit, so young flames take none.
        // With a limit of 10 the first draw comes on the twelfth update, and each one has a chance
        // of 1 in 8; a puff starts the wait again.
        if (c > SpeedScale(10) && (CRandom::Rand() & 7) == 0) {
            fire.smokeCounter = 0;
            CreateMgcSmokeDefault(behaviour, fire.position, {0, -10, 0, 1}, 1.0f, PerFrameReal(30), 128, 3);
        }
    }
    return any;
}

} // namespace Battle
