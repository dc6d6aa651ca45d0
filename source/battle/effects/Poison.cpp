/*
 * Runs the poison scene on a fixed pool of drop records in the shared instance. Init builds the
 * sprites from the bytes LoadResource read, sets the camera travelling to the target and resets
 * the timers. Update moves the drops first, then spawns new ones until the camera stands still,
 * which is its only sign that the scene is over. Script restores the picture if the scene was cut
 * short, starts the closing coroutine and takes down the drops that are left.
 */
#include "battle/effects/Poison.h"

#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/status/BST.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "random/CRandom.h"

#include <cmath>

namespace Battle {

namespace PoisonLocal {

constexpr const char* kSpriteFile = "/Battle/Ability/SP12_00.spranm";
constexpr int kSpriteEntry = 3;
constexpr int kDropAnime = 0, kBurstAnime = 1;
constexpr int kRadius = 80;
// Negative y is upwards, so drops and bursts both rise.
constexpr float kRise = -10.0f;
constexpr int kSound = 98;

// The target point: the place of the slot's shadow (its second model object), or of its model.
Poison::Point TargetPoint(int slot) {
    const BattleSlot& s = State().slots[std::size_t(slot)];
    // The shadow's place is used only if the object is a 3D one and has a model; otherwise the
    // slot's model position below stands in.
    if (const auto shadow = std::dynamic_pointer_cast<QXFramework::S3DObject>(s.shadow); shadow && shadow->GetModel()) {
        const auto& p = shadow->GetModel()->coordinate[0].position;
        return {p[0], p[1], p[2], 1.0f};
    }
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1], p[2], 1.0f};
}

// An angle of a draw's low twelve bits, as a part of the whole turn, in radians.
double AngleOf(std::uint32_t draw) {
    // A draw whose low bits are 0x400 gives 1024 / 4096, a quarter turn, or pi / 2.
    return double(draw & 0xfff) / 4096.0 * 2.0 * 3.14159265358979323846;
}

} // namespace PoisonLocal

void Poison::LoadResource(int) {
    Poison& self = GetInstance();
    self.m_sprites = FileImage::Read(PoisonLocal::kSpriteFile);
}

int Poison::ActiveDrops() const {
    int n = 0;
    for (const Drop& drop : drops)
        n += drop.active != 0 ? 1 : 0;
    return n;
}

void Poison::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Poison& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // A missing or damaged file (reported by its read or build) leaves the drops unseen; their
    // records, draws and sounds go on.
    self.sprites.push_back(BuildSpriteAnime(self.m_sprites));
    // The bytes are used up here and Init rebuilds the sprites every time, so each Init needs a
    // LoadResource before it.
    self.m_sprites = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    for (Drop& drop : self.drops) {
        drop.active = 0;
        drop.phase = 0;
    }
    // With both timers at zero the first Update spawns a drop at once, and that drop plays the
    // sound.
    self.spawnTimer = 0;
    self.soundTimer = 0;
    const int o = control->otherSide;
    // The first move takes no time and puts the camera at the user; the second travels from there
    // to the target. Update waits for that travel to end.
    MoveCameraToSlot(control->side, 1, 360, 2000.0f, 0);
    MoveCameraToSlot(o, 1, 360, 1000.0f, PerFrame(180));
    const std::int32_t e = (o & 1) ? 10 : -10;
    BattleBehaviour::AddOlWork(SlotModelObject(o), {e, -100, 0, 0, 0, 0}, {e, -100, 0, 255, 0, 255},
                               PerFrame(60) | 0x8000);
    DarkenScreen(behaviour);
}

void Poison::SpawnDrop(const BehaviourPtr& behaviour, const Point& point) {
    Poison& self = GetInstance();
    Drop* drop = nullptr;
    for (Drop& d : self.drops)
        if (d.active == 0) {
            drop = &d;
            break;
        }
    // Leaving before the draws keeps the generator and the sound timer untouched while the pool is
    // full.
    if (!drop) return;
    drop->active = 1;
    drop->phase = 0;
    // Drawn in separate statements so that the first value always goes to x and the second to z.
    const std::uint32_t first = CRandom::Rand();
    const std::uint32_t second = CRandom::Rand();
    const double a1 = PoisonLocal::AngleOf(first), a2 = PoisonLocal::AngleOf(second);
    // The sine becomes a whole number of 4096ths before it is scaled: a sine of 0.5 gives 2048 *
    // 80 / 4096 = 40. As x and z use independent angles, the drops scatter over a square reaching
    // 80 to each side, not along a circle.
    const float x = point[0] + float(std::int32_t(std::trunc(std::sin(a1) * 4096.0)) * PoisonLocal::kRadius / 4096);
    const float z = point[2] + float(std::int32_t(std::trunc(std::cos(a2) * 4096.0)) * PoisonLocal::kRadius / 4096);
    drop->sprite = CreateSpriteObject(behaviour, PoisonLocal::kSpriteEntry, PoisonLocal::kDropAnime,
                                      {x, point[1], z, 1.0f}, 0x500, nullptr, 1.0f, false);
    if (drop->sprite) drop->sprite->velocity[1] = PoisonLocal::kRise;
    // Counts drops, not frames. With a scaled value of 3 the sound comes with the first drop, the
    // fifth, the ninth and so on.
    const int c = self.soundTimer--;
    if (c == 0) {
        self.soundTimer = SpeedScale(3);
        QXFramework::PlaySE(PoisonLocal::kSound);
    }
}

void Poison::StepDrops(const BehaviourPtr& behaviour) {
    Poison& self = GetInstance();
    // At 60 frames the step is 128 / 60 = 2, so a burst starting at alpha 255 is gone after 128
    // calls. The lower bound of 1 prevents a division by zero.
    const int step = 128 / std::max(PerFrame(60), 1);
    for (Drop& drop : self.drops) {
        if (drop.active == 0) continue;
        if (drop.phase == 0) {
            // Without its picture a drop bursts at once.
            if (drop.sprite && drop.sprite->GetVisible() != 3) continue;
            drop.phase = 1;
            // The place is read before the old sprite is taken down, so the burst appears where
            // the drop ended.
            const Point at = drop.sprite ? drop.sprite->position : Point{0, 0, 0, 1};
            TakeDownSprite(behaviour, drop.sprite);
            drop.sprite = CreateSpriteObject(behaviour, PoisonLocal::kSpriteEntry, PoisonLocal::kBurstAnime, at, 0x110,
                                             nullptr, 1.0f, false);
            if (drop.sprite) {
                drop.sprite->velocity[1] = PoisonLocal::kRise;
                // Full alpha is the starting point of the fade, which reads its progress back from
                // the sprite's colour.
                drop.sprite->SetColor(0xffffffffu);
            }
            continue;
        }
        // A burst without a sprite starts from 0 and so frees its record on this call.
        int alpha = (drop.sprite ? int(drop.sprite->GetColor() >> 24) : 0) - step;
        if (alpha <= 0) {
            drop.active = 0;
            TakeDownSprite(behaviour, drop.sprite);
            alpha = 0;
        }
        if (drop.sprite) drop.sprite->SetColor((std::uint32_t(alpha) << 24) | 0xffffffu);
    }
}

void Poison::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Poison& self = GetInstance();
    // Stands before the state test so that drops already in the air go on even when spawning has
    // stopped.
    StepDrops(behaviour);
    if (control->state != 0) return;
    const int c = self.spawnTimer--;
    if (c == 0) {
        self.spawnTimer = SpeedScale(2);
        SpawnDrop(behaviour, PoisonLocal::TargetPoint(control->otherSide));
    }
    if (GetBattleCamera().mode != kCameraStill) return;
    // Leaving state 0 makes the closing fade and the hit code happen once, and tells Script that
    // the scene ran to its end.
    control->state = -1;
    ScreenFade(behaviour, 255, 0, 255, PerFrame(60));
    WriteHitCode(7);
    StartSlotOutlineFromModel(control->otherSide, PerFrame(60));
}

void Poison::SC_Poison(const BehaviourPtr& behaviour, MGC_CNTRL* control) {
    Poison& self = GetInstance();
    CoSCTame::Start(behaviour, control->otherSide, BST_POISON);
    // Drops may still be rising or fading when the scene closes, so their sprites are removed here
    // and their records freed.
    for (Drop& drop : self.drops) {
        if (drop.active == 0) continue;
        drop.active = 0;
        TakeDownSprite(behaviour, drop.sprite);
    }
}

void Poison::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    // Cut short, the scene also puts the target's outline and the screen back.
    if (control->state == 0) {
        StartSlotOutlineFromModel(control->otherSide, 1);
        ClearScreenTint(behaviour);
    }
    SC_Poison(behaviour, control);
    Release();
}

} // namespace Battle
