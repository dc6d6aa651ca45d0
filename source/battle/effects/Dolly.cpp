/*
 * Plays a curse scene as a chain of states that UpdateScene moves through: 0 smoke, 1 the doll's
 * descent, 2 the curtain, 3 the rest of its turn, 4 its last motion, 5 the target's wobble, then
 * -1, in which nothing more happens. LoadResource reads the file that InitScene later builds into
 * the model. Progress lives in control->state and in the single instance, which Script releases.
 * The states also advance without a model, since place and turn then come from the instance's own
 * members.
 */
#include "battle/effects/Dolly.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"

#include <cmath>

namespace Battle {

namespace DollyLocal {

constexpr std::int32_t kDollModel = 38;
constexpr int kDollEntry = 14;
constexpr int kSpinAnime = 47, kLastAnime = 48;
constexpr int kLoop = 0, kOnceThenHide = 2;
constexpr int kSoundChant = 148, kSoundCurtain = 33, kSoundVanish = 9, kSoundWobble = 1;
constexpr std::uint64_t kChantGap = 40;
constexpr int kTintLayer = 0x70000;
constexpr int kLinePriority = 0x7FFFFFFF;
constexpr int kLineWidth = 1;
// The doll's turn (9.931640625 degrees) and fall a frame before the speed rule.
constexpr float kDollTurn = 40680.0f / 4096.0f;
constexpr float kDollFall = 7.5f;
constexpr float kDollStart = -1000.0f;
// Layout rows: the top and the bottom of the screen.
constexpr int kTop = -120, kBottom = 120;
constexpr double kPi = 3.14159265358979323846;

// The wobble of the target's width, ended by a negative mark.
constexpr std::array<float, 16> kWobble{1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 1.9f, 1.8f, 1.7f,
                                        1.6f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, -1.0f};

Dolly::Point SlotPoint(int slot) {
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1], p[2], 1.0f};
}

} // namespace DollyLocal

Dolly::Dolly() : smokeCountdown(SpeedScale(1)) {}

void Dolly::LoadResource() {
    Dolly& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.m_file = FileImage::Read(AnimeModelFile(DollyLocal::kDollModel));
}

void Dolly::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().InitScene(behaviour, control);
}

void Dolly::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().UpdateScene(behaviour, control);
}

float* Dolly::Place() {
    if (doll && doll->GetModel()) return doll->GetModel()->coordinate[0].position.data();
    return m_place.data();
}

// Returns a reference, so what UpdateScene writes here lands in the model's rotation or in m_turn,
// whichever is in use, and the wait in state 3 works with either.
float& Dolly::Turn() {
    if (doll && doll->GetModel()) return doll->GetModel()->coordinate[0].rotation[1];
    return m_turn;
}

void Dolly::InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    frameCount = 0;
    doll.reset();
    // A missing or damaged file (reported by its read or build) leaves the doll unseen; the scene
    // moves its place and turn itself.
    if (models.empty()) {
        if (auto data = BuildAnimeModelData(DollyLocal::kDollModel, m_file)) models.push_back(std::move(data));
        m_file = FileImage{};
    }
    RegisterEffectModels(behaviour, models, sprites);
    SetLighting(100, 100, 0);
    const Point t = DollyLocal::SlotPoint(control->otherSide);
    CameraOrbit orbit;
    orbit.rotation = {360.0f, 0.0f, 0.0f, 1.0f};
    orbit.lookAt = {t[0], t[1] - 600.0f, t[2], 1.0f};
    orbit.distance = 2000.0f;
    StartCameraTween(nullptr, orbit, 0, false);
}

void Dolly::DarkSmoke(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    if (--smokeCountdown >= 1) return;
    smokeCountdown = SpeedScale(1);
    const Point t = DollyLocal::SlotPoint(slot);
    // Three draws a puff, in the order x, vx, vy: x lies from 128 below to 127 above the target's,
    // vx is -8 to 7 and vy 8 to 11. Positive y is down, so the puff sinks from 1000 above.
    const float x = t[0] + 127.0f - float(CRandom::Rand() & 0xFF);
    const float vx = float(7 - (CRandom::Rand() & 15));
    const float vy = float((CRandom::Rand() & 3) + 8);
    CreateMgcSmoke(behaviour, {x, t[1] - 1000.0f, t[2] - 500.0f, 1.0f}, {vx, vy, 0.0f, 1.0f}, 3.0f, PerFrame(180), 128,
                   2, 0, 3);
}

std::shared_ptr<QXFramework::S3DObject> Dolly::DropDoll(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                        int slot) {
    const Point t = DollyLocal::SlotPoint(slot);
    // Place, velocity and turn are set whether or not a model exists, since UpdateScene moves by
    // them when there is none; with a model, the object's own velocity and angular velocity do the
    // moving.
    m_place = {t[0], DollyLocal::kDollStart, t[2], 1.0f};
    m_velocity = {0.0f, SpeedDivide(DollyLocal::kDollFall), 0.0f, 1.0f};
    m_turn = 0.0f;
    m_turnStep = SpeedDivide(DollyLocal::kDollTurn);
    if (!models.empty()) doll = CreateModelObject(behaviour, DollyLocal::kDollEntry, m_place, {0, 0, 0, 1}, nullptr);
    if (doll && doll->GetModel()) {
        doll->GetModel()->coordinate[0].scale = {2.0f, 2.0f, 2.0f, 1.0f};
        doll->GetModel()->matrixDirty = 1;
    }
    PlayModelAnime(behaviour, doll, DollyLocal::kSpinAnime, DollyLocal::kLoop);
    if (doll) {
        doll->angularVelocity[1] = m_turnStep;
        doll->velocity[1] = m_velocity[1];
    }
    QXFramework::PlaySE(DollyLocal::kSoundChant);
    lastChantTick = SchedulerFrameCount();
    return doll;
}

void Dolly::StartCurtain() {
    for (Drip& drip : drips) {
        drip.bottom = DollyLocal::kTop * 4096;
        // Widths run from 4 to 19. The least width times 120 drips is exactly the 480 lines, so
        // each line gets a drip whatever is drawn; a smaller minimum could leave lines without
        // one, and StepCurtain would then never return true.
        drip.width = std::int32_t(CRandom::Rand() & 15) + 4;
        // From 3 to just under 7 units a frame before the speed rule; at 3, the 240 units from top
        // to bottom take 80 frames.
        drip.speed = SpeedDivideInt(std::int32_t(CRandom::Rand() & 0x3FFF) + 0x3000);
    }
    for (int k = 0; k < kLines; ++k)
        lines[std::size_t(k)] = {0, k - 240, DollyLocal::kTop, k - 240, 0, 1, 1, 1, 1, 1, 1};
    QXFramework::PlaySE(DollyLocal::kSoundCurtain);
}

bool Dolly::StepCurtain(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    for (Drip& drip : drips)
        drip.bottom += drip.speed;
    // The lines are dealt out to the drips in order; each drip's middle hangs lower than its edges.
    int done = 0;
    int line = 0;
    for (const Drip& drip : drips) {
        // Spreads half a sine wave over the drip, 2048 being half of the 4096 steps in a circle.
        // Width 4 gives a step of 512, angles of 0, 45, 90 and 135 degrees, and lines ending 0, 2,
        // 4 and 2 units below the drip's bottom.
        const int step = 2048 / drip.width;
        for (int j = 0; j < drip.width && line < kLines; ++j, ++line) {
            const double angle = 2.0 * DollyLocal::kPi * double(j * step) / 4096.0;
            int y1 = (drip.bottom >> 12) + int(std::trunc(double(drip.width) * std::sin(angle)));
            if (y1 >= DollyLocal::kBottom) {
                y1 = DollyLocal::kBottom;
                ++done;
            }
            lines[std::size_t(line)].y1 = y1;
        }
    }
    if (behaviour) behaviour->DrawLines(lines.data(), DollyLocal::kLinePriority, kLines, DollyLocal::kLineWidth);
    return done == kLines;
}

void Dolly::UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    const int t = control->otherSide;
    if (control->state == 1 || control->state == 2) {
        const std::uint64_t now = SchedulerFrameCount();
        // The gap has to be exceeded: a chant started at tick 100 repeats at 141.
        if (now > lastChantTick + DollyLocal::kChantGap) {
            QXFramework::SoundPlayerInstance().PlaySE(DollyLocal::kSoundChant, false, 1.0f, false);
            lastChantTick = now;
        }
    }
    // Without a model the scene moves the doll's place and turn itself.
    if (!doll || !doll->GetModel()) {
        for (std::size_t i = 0; i < 3; ++i)
            m_place[i] += m_velocity[i];
        m_turn += m_turnStep;
    }
    switch (control->state) {
    case 0: {
        DarkSmoke(behaviour, t);
        const int n = frameCount++;
        if (n < PerFrame(60)) break;
        control->state = 1;
        DropDoll(behaviour, t);
        break;
    }
    case 1: {
        DarkSmoke(behaviour, t);
        const Point target = DollyLocal::SlotPoint(t);
        // The stop lies above the head because y grows downwards. With the target at 0 and a
        // height of 250 it is -400, which a fall of 7.5 a step from -1000 reaches after 80 steps.
        const Point stop{target[0], target[1] - float(GetSlotModelHeight(t) + 150), target[2], 1.0f};
        const float* at = Place();
        Point& velocity = doll ? doll->velocity : m_velocity;
        int stopped = 0;
        for (const std::size_t axis : {std::size_t(0), std::size_t(2), std::size_t(1)}) {
            float& v = velocity[axis];
            // Each axis stops on its own once at or past its goal, whichever way it moves. x and z
            // start at rest, so they count as stopped at once and the fall decides.
            if ((v > 0.0f && at[axis] >= stop[axis]) || (v < 0.0f && at[axis] <= stop[axis])) v = 0.0f;
            if (v == 0.0f) ++stopped;
        }
        // For a doll without a model the loop stops the object's velocity, while m_place moves by
        // m_velocity; without this copy the place would go on sinking.
        m_velocity = velocity;
        if (stopped != 3) break;
        control->state = 2;
        StartCurtain();
        CameraOrbit orbit;
        orbit.rotation = {0, 0, 0, 1};
        orbit.lookAt = {target[0], target[1] - 300.0f, target[2], 1.0f};
        orbit.distance = 2000.0f;
        StartCameraTween(nullptr, orbit, PerFrame(120), false);
        break;
    }
    case 2:
        if (!StepCurtain(behaviour)) break;
        control->state = 3;
        // The curtain's lines are drawn for one frame at a time and no longer after this state, so
        // the tint has to take over the black in the same call.
        SetScreenFlash(behaviour, {0, 0, 0}, {-255, -255, -255}, DollyLocal::kTintLayer, 1);
        // Whole turns are dropped so that state 3 waits just for the current one: 800 degrees
        // becomes 80, and 280 are left.
        Turn() = std::fmod(Turn(), 360.0f);
        break;
    case 3:
        if (Turn() < 360.0f) break;
        control->state = 4;
        Turn() = 0.0f;
        m_turnStep = 0.0f;
        if (doll) {
            doll->angularVelocity[1] = 0.0f;
            doll->GetModel()->matrixDirty = 1;
        }
        PlayModelAnime(behaviour, doll, DollyLocal::kLastAnime, DollyLocal::kOnceThenHide);
        QXFramework::PlaySE(DollyLocal::kSoundVanish);
        break;
    case 4:
        // The doll hides itself once its last motion has played.
        if (doll && doll->GetAttr() != 0) break;
        control->state = 5;
        wobbleStep = 0;
        QXFramework::PlaySE(DollyLocal::kSoundWobble);
        break;
    case 5: {
        const std::size_t k = std::size_t(wobbleStep);
        if (const auto object = SlotModelObject(t); object && object->GetModel()) {
            auto& scale = object->GetModel()->coordinate[0].scale;
            scale[0] = scale[2] = DollyLocal::kWobble[k];
            object->GetModel()->matrixDirty = 1;
        }
        wobbleStep = std::int32_t(k) + 1;
        // One entry is used a call, whatever the speed rule. The test looks ahead: at k = 14 the
        // width is back to 1.0 and the next entry is -1, so the wobble ends after 15 calls and the
        // mark is never used as a scale.
        if (DollyLocal::kWobble[k + 1] >= 0.0f) break;
        control->state = -1;
        SetScreenFlash(behaviour, {-255, -255, -255}, {0, 0, 0}, DollyLocal::kTintLayer, PerFrame(60));
        WriteHitCode(3);
        break;
    }
    default:
        break;
    }
}

void Dolly::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    Dolly& self = GetInstance();
    // The doll has hidden itself, but it goes from the scene with it.
    RemoveSceneObject(behaviour, self.doll);
    self.doll.reset();
    // Has to come last, since self refers to the instance being let go.
    Release();
}

} // namespace Battle
