// The money-stealing spells (magic rows 15 Pickpocket and 16 Mug, and rows 14, 24, 28 and 29,
// which play the same scene): the camera jumps to the target, which trembles while a sound plays;
// then the camera frames both fighters and coins fly out one a frame from above the target's head,
// arc through the air and vanish where they come down at the caster. The blow (hit code 3) is
// written when the last coin is thrown; the scene ends once every coin has landed. The money
// itself moves after the scene, by the battle rules.
//
// Each coin that is made draws twice from CRandom (its z offset, then its rise); a coin thrown
// while all eight coin slots are in flight is not made and draws nothing.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Zenitake : public EffectClass<Zenitake> {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;
    static constexpr int kCoinSlots = 8;

    static void LoadResource();
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);

    // Throws one coin from above slot's fighter into the first free coin slot; nothing (and no
    // draw) when all eight are in flight.
    void SpawnCoin(const Ptr& behaviour, int slot);
    // Moves the coins in flight toward the destination; a coin that has arrived on every axis is
    // taken out of the scene.
    void MoveCoins(const Ptr& behaviour, const std::array<float, 4>& destination);

    std::array<std::shared_ptr<QXFramework::S3DObject>, kCoinSlots> coins{};
    int coinsLeft = 0;
    int wait = 0;

private:
    friend class Utility::SingletonR<Zenitake>;
    Zenitake() = default;

    // The two animated models, read by LoadResource (or by Init when no loader ran).
    std::array<FileImage, 2> m_files{};
    bool m_read = false;
};

} // namespace Battle
