/*
 * Throws coins from the target to the caster and ends when none is left in flight. Update counts
 * down the trembling, throws once per call while coinsLeft lasts, then waits for the coin slots to
 * empty; MoveCoins runs after each of these steps. SpawnCoin fills a slot and MoveCoins empties
 * it, so a null slot means both "free" and "landed". LoadResource and Init share m_read, which
 * tells Init whether the files still have to be read.
 */
#include "battle/effects/Zenitake.h"

#include "battle/effects/EffectModelFiles.h"
#include "battle/effects/EffectSteps.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Battle {

namespace ZenitakeLocal {

constexpr int kRowPickpocket = 15;
// The read and the build both take this table, so the files and the models follow its order.
constexpr EffectModelFile kFiles[] = {{true, 40}, {true, 41}};
constexpr int kCoinEntry = 15;
constexpr int kCoinsPickpocket = 4;
constexpr int kCoinsOther = 16;

constexpr int kSoundTremble = 30;
constexpr int kSoundThrow = 85;

// The coin's turn about y: 113/4096 of a turn a frame.
constexpr float kCoinSpin = 9.931640625f;
// Added to the y velocity on each move, y growing downward: a velocity of -10 becomes -8.73 after
// one move and turns positive on the eighth.
constexpr float kCoinFall = 1.27f;
constexpr float kCoinFallLimit = 50.0f;

std::array<float, 4> SlotPosition(int slot) {
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1], p[2], 1.0f};
}

// Hides a coin and takes it out of the scene.
void TakeDown(const Zenitake::Ptr& behaviour, std::shared_ptr<QXFramework::S3DObject>& coin) {
    // The coin must not be null. It is passed by reference, so the reset at the end also frees the
    // caller's slot.
    coin->SetAttr(0);
    if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr) main->RemoveObject3D(coin);
    coin.reset();
}

} // namespace ZenitakeLocal

void Zenitake::LoadResource() {
    Zenitake& self = GetInstance();
    ReadEffectModelFiles(ZenitakeLocal::kFiles, self.m_files);
    self.m_read = true;
}

void Zenitake::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Zenitake& self = GetInstance();
    // A list that is already filled is used as it stands, with no read and no build.
    if (self.models.empty()) {
        if (!self.m_read) ReadEffectModelFiles(ZenitakeLocal::kFiles, self.m_files);
        // A missing or damaged file (reported by its read or build) leaves its entry empty: the
        // coins are then thrown and counted without a picture.
        BuildEffectModelFiles(ZenitakeLocal::kFiles, self.m_files, self.models);
        self.m_read = true;
    }
    self.sprites.clear();
    RegisterEffectModels(behaviour, self.models, self.sprites);
    SetLighting(50, 100, PerFrame(60));
    for (auto& coin : self.coins)
        coin.reset();
    const int t = control->otherSide;
    MoveCameraToSlot(t, 1, 360, 1000.0f, 0);
    self.wait = PerFrame(120);
    // The trembling lasts as long as state 0; Update ends it on leaving that state, and Script
    // does so if the scene is cut short before.
    GetSlot(t)->shaking = 1;
    QXFramework::PlaySE(ZenitakeLocal::kSoundTremble);
}

void Zenitake::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Zenitake& self = GetInstance();
    const int s = control->side;
    const int t = control->otherSide;
    switch (control->state) {
    case 0:
        // The count is tested before it is lowered, so a wait of 2 passes on the third call.
        if (self.wait-- == 0) {
            control->state = 1;
            self.coinsLeft = control->index == ZenitakeLocal::kRowPickpocket ? ZenitakeLocal::kCoinsPickpocket
                                                                             : ZenitakeLocal::kCoinsOther;
            // The view depends on the caster's slot: an even slot takes 10, an odd one 2.
            SetCameraBetweenSlots((s & 1) == 0 ? 10 : 2, 360, 2000.0f, s, t);
            QXFramework::PlaySE(ZenitakeLocal::kSoundThrow);
            GetSlot(t)->shaking = 0;
        }
        break;
    case 1:
        self.SpawnCoin(behaviour, t);
        // Throws are counted, not coins: one that finds no free slot still lowers the count. State
        // 1 therefore lasts 4 or 16 updates, whatever is in flight.
        if (--self.coinsLeft == 0) {
            control->state = 2;
            WriteHitCode(3);
        }
        break;
    case 2:
        if (std::all_of(self.coins.begin(), self.coins.end(), [](const auto& coin) { return !coin; }))
            control->state = -1;
        break;
    default:
        break;
    }
    // Coming after the switch, this already steers a coin thrown in the same call, and state 2
    // sees the last landing one update later.
    self.MoveCoins(behaviour, ZenitakeLocal::SlotPosition(s));
}

void Zenitake::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (Zenitake* self = GetInstancePointer()) {
        // A scene cut short leaves no coin in flight and no trembling target behind.
        for (auto& coin : self->coins)
            if (coin) ZenitakeLocal::TakeDown(behaviour, coin);
        // Past state 0 the trembling has already been stopped by Update.
        if (control && control->state == 0) GetSlot(control->otherSide)->shaking = 0;
    }
    Release();
}

void Zenitake::SpawnCoin(const Ptr& behaviour, int slot) {
    auto free = std::find_if(coins.begin(), coins.end(), [](const auto& coin) { return !coin; });
    if (free == coins.end()) return;
    const std::array<float, 4> at = ZenitakeLocal::SlotPosition(slot);
    // The z offset is drawn first, then the rise.
    const int z = 15 - int(CRandom::Rand() & 31);
    const std::array<float, 4> start{at[0], at[1] - 100.0f, at[2] + float(z), 1.0f};
    // The rise runs from -80 to -65, which is upward.
    const int rise = int(CRandom::Rand() & 15) - 80;
    std::shared_ptr<QXFramework::S3DObject> coin;
    if (behaviour)
        coin = std::dynamic_pointer_cast<QXFramework::S3DObject>(
            behaviour->CreateModelObjectFree(ZenitakeLocal::kCoinEntry, 0, start, {0, 0, 0, 1}));
    if (coin) {
        // The coin flies toward the other side of the middle: a target at x 200 throws it with a
        // negative x velocity. There is no z velocity, so the z offset stays as drawn.
        coin->velocity = {SpeedDivide(at[0] >= 0.0f ? -75.0f : 75.0f), SpeedDivide(float(rise)), 0.0f, 1.0f};
        coin->angularVelocity = {0.0f, SpeedDivide(ZenitakeLocal::kCoinSpin), 0.0f, 1.0f};
        *free = coin;
    }
    // The puff comes even if no coin could be made.
    CreateMgcSmokeDefault(behaviour, start, {0, -1, 0, 1}, 1.0f, PerFrame(60), 128, 3);
}

// Only velocities are changed here, not positions. An axis has arrived when the coin has reached
// or passed the destination in its direction of travel.
void Zenitake::MoveCoins(const Ptr& behaviour, const std::array<float, 4>& destination) {
    for (auto& coin : coins) {
        if (!coin) continue;
        auto& c = coin->velocity;
        const auto& q = coin->GetModel()->GetPosition();
        c[1] = std::min(c[1] + ZenitakeLocal::kCoinFall, ZenitakeLocal::kCoinFallLimit);
        // Arrival sets the velocity to 0, and 0 counts as arrived from then on. With a destination
        // of -300, a coin moving at -75 arrives at the first x of -300 or less.
        const bool xArrived = c[0] == 0.0f || (c[0] > 0.0f && q[0] >= destination[0]) ||
                              (c[0] < 0.0f && q[0] <= destination[0]);
        if (xArrived) c[0] = 0.0f;
        const bool zArrived = c[2] == 0.0f || (c[2] > 0.0f && q[2] >= destination[2]) ||
                              (c[2] < 0.0f && q[2] <= destination[2]);
        if (zArrived) c[2] = 0.0f;
        // A rising coin cannot land, even below the destination. The fall is added again before
        // each test, so a coin that waits for x is stopped anew on each move.
        const bool yArrived = c[1] >= 0.0f && q[1] >= destination[1];
        if (yArrived) c[1] = 0.0f;
        if (xArrived && yArrived && zArrived) ZenitakeLocal::TakeDown(behaviour, coin);
    }
}

} // namespace Battle
