/*
 * Keeps the scene objects of the coin toss in step with the shared coin record. The Show functions
 * create models and sprites, store them in the record and, for the models, register
 * UpdateCoinModels as a frame callback; from then on other code only changes positions, spins and
 * scales in the record. The Remove functions take the objects out of the scene and empty their
 * pointers, which the callback accepts as nothing to draw. RemoveCoinModels ends the whole
 * arrangement.
 */
#include "battle/choice/coin/CoinModels.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/choice/CoinToss.h"
#include "framework/script/Main.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"

#include <cmath>

namespace Battle {

namespace CoinModelsLocal {

constexpr int kCoinModelEntry = 14;
constexpr int kCoinSpriteEntry = 3;
constexpr int kCursorAnimation = 2;
constexpr int kFaceFlags = 0x310;
constexpr int kCursorFlags = 0x110;
constexpr float kStandUp = 90.0f;
// The face sprite lies just in front of its coin; the cursor under the pair.
constexpr float kFaceLift = -8.0f;
constexpr float kCursorDrop = 60.0f;
constexpr float kDegrees = 3.14159265f / 180.0f;

QXFramework::Main* MainOf(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return behaviour ? behaviour->GetMain() : nullptr;
}

// The pointer is emptied even without a Main, so the record lets go of the object in either case,
// and a repeated call has nothing left to do.
void Remove(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
            std::shared_ptr<QXFramework::Object>& object) {
    if (QXFramework::Main* main = MainOf(behaviour); main && object) main->RemoveObject3D(object);
    object.reset();
}

// The coin's turn about the upright axis: its own spin and the pair's turn.
float CoinTurn(const CoinToss& t, const CoinToss::Coin& coin) {
    // A spin of 30 with the pair turned by 180 gives 210. Once the coins are detached, the
    // holder's turn no longer counts and the result is 30.
    return coin.spin + (t.detached ? 0.0f : t.holderRotation[1]);
}

} // namespace CoinModelsLocal

// Without a Main nothing is created and no callback is registered.
void ShowCoinModels(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    QXFramework::Main* main = CoinModelsLocal::MainOf(behaviour);
    if (!main) return;
    CoinToss& t = Coins();
    for (std::size_t c = 0; c < t.coins.size(); ++c) {
        CoinToss::Coin& coin = t.coins[c];
        coin.spinning = true;
        const std::array<float, 3> at = CoinWorldPosition(int(c));
        auto model =
            CreateModelObject(behaviour, CoinModelsLocal::kCoinModelEntry, {at[0], at[1], at[2], 1.0f},
                              {CoinModelsLocal::kStandUp, 0.0f, 0.0f, 1.0f}, nullptr);
        // A coin whose model could not be made is left out; the callback skips the model but still
        // advances the coin's spin.
        if (!model) continue;
        model->SetLight(1, {0.0f, 100.0f, 100.0f, 1.0f}, {0.498f, 0.498f, 0.098f, 1.0f});
        model->SetLight(2, {100.0f, 100.0f, 100.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        // The new bits are added to the attributes already present, so those set at creation
        // survive.
        model->SetAttr(model->GetAttr() | QXFramework::S3DObject::kVisible |
                       QXFramework::S3DObject::kLights12);
        main->AddObject3D(model, behaviour->FindFreeModelId(), 0);
        coin.model = model;
    }
    // The callback is known by its function address, which RemoveCoinModels passes again to take
    // it off.
    if (auto* battle = dynamic_cast<BattleBehaviour*>(behaviour.get()))
        battle->AddFrameCallback(&UpdateCoinModels);
}

void ShowCoinFaces(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    CoinToss& t = Coins();
    for (std::size_t c = 0; c < t.coins.size(); ++c) {
        CoinToss::Coin& coin = t.coins[c];
        // Old sprites are removed first, so showing the faces twice leaves no duplicates in the
        // scene.
        CoinModelsLocal::Remove(behaviour, coin.faceSprite);
        const std::array<float, 3> at = CoinWorldPosition(int(c));
        coin.faceSprite = CreateSpriteObject(behaviour, CoinModelsLocal::kCoinSpriteEntry, coin.face,
                                             {at[0], at[1], at[2] + CoinModelsLocal::kFaceLift, 1.0f},
                                             CoinModelsLocal::kFaceFlags, nullptr, coin.faceScale, true);
    }
    CoinModelsLocal::Remove(behaviour, t.cursorSprite);
    // The cursor is placed from the holder and not from a coin, so it stays under the middle of
    // the pair while the coins change places.
    t.cursorSprite = CreateSpriteObject(
        behaviour, CoinModelsLocal::kCoinSpriteEntry, CoinModelsLocal::kCursorAnimation,
        {t.holderPosition[0], t.holderPosition[1] + CoinModelsLocal::kCursorDrop, t.holderPosition[2], 1.0f},
        CoinModelsLocal::kCursorFlags, nullptr, 1.0f, true);
}

void RemoveCoinCursor(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    CoinModelsLocal::Remove(behaviour, Coins().cursorSprite);
}

void RemoveCoinFaces(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    for (CoinToss::Coin& coin : Coins().coins)
        CoinModelsLocal::Remove(behaviour, coin.faceSprite);
}

// Also works if the cursor or the faces were removed earlier, since their pointers are empty then.
void RemoveCoinModels(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    RemoveCoinCursor(behaviour);
    RemoveCoinFaces(behaviour);
    for (CoinToss::Coin& coin : Coins().coins)
        CoinModelsLocal::Remove(behaviour, coin.model);
    if (auto* battle = dynamic_cast<BattleBehaviour*>(behaviour.get()))
        battle->RemoveFrameCallback(&UpdateCoinModels);
}

// Runs once a frame for as long as it is registered. Objects that are missing or of another type
// fail the cast and are passed over.
void UpdateCoinModels(std::shared_ptr<QXFramework::Behaviour>) {
    CoinToss& t = Coins();
    for (std::size_t c = 0; c < t.coins.size(); ++c) {
        CoinToss::Coin& coin = t.coins[c];
        // The remainder keeps the angle small however long the coin spins: 350 plus 30 becomes 20.
        // While spinning is false the spin is left to others, as CoSlowCoin needs when it brakes
        // the coins.
        if (coin.spinning) coin.spin = std::fmod(coin.spin + coin.spinSpeed, 360.0f);
        const std::array<float, 3> at = CoinWorldPosition(int(c));
        const float turn = CoinModelsLocal::CoinTurn(t, coin);
        if (auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(coin.model)) {
            const std::shared_ptr<QX3D::Model>& m = model->GetModel();
            if (m && m->coordinate) {
                // Standing up, the model's z axis is the upright one the coin turns about.
                m->coordinate[0].position = {at[0], at[1], at[2], 1.0f};
                m->coordinate[0].rotation = {CoinModelsLocal::kStandUp, 0.0f, turn, 1.0f};
                // With the model stood up, x runs across the coin and z upright, so scaling these
                // two swells the disc and leaves its depth along y alone.
                m->coordinate[0].scale = {coin.scale, 1.0f, coin.scale, 1.0f};
                m->matrixDirty = 1;
            }
        }
        if (auto face = std::dynamic_pointer_cast<QXFramework::SPR3DObject>(coin.faceSprite)) {
            // The face shows on the coin's front only, narrowing as the coin turns away.
            const float facing = std::cos(turn * CoinModelsLocal::kDegrees);
            face->position = {at[0], at[1], at[2] + CoinModelsLocal::kFaceLift, 1.0f};
            face->sizeFactor = facing > 0.0f ? coin.faceScale * facing : 0.0f;
        }
    }
    if (auto cursor = std::dynamic_pointer_cast<QXFramework::SPR3DObject>(t.cursorSprite))
        cursor->position = {t.holderPosition[0], t.holderPosition[1] + CoinModelsLocal::kCursorDrop,
                            t.holderPosition[2], 1.0f};
}

} // namespace Battle
