// Seal Bounce, Seal Bounce+ (defence rows 10 and 11) and Stun Bounce (row 14): the screen is tinted
// and the defender's outline glows light blue while 48 motes fade in around its chest and gather
// into it; when all have arrived they burst outwards and fade while the camera swings to the
// attacker, and a seal model plays on the attacker (rows 10 and 11: once, with an orange fade; row
// 14: a chain of five more animations ending in a white flash and a pause). The seal fades out
// (hit code 4). The effect changes no record: the battle rules cut the damage and give the seals
// or the stop around the scene.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Kernel {
struct CMatrix;
}
namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

class Fuuji : public EffectClass<Fuuji> {
public:
    using Point = std::array<float, 4>;
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    struct Mote {
        Point startVelocity{0, 0, 0, 1};
        std::shared_ptr<QXFramework::SPR3DObject> sprite;
    };

    static constexpr int kMotes = 48;
    // The first of the seal's animations and the last of row 14's chain.
    static constexpr int kFirstSealAnime = 47;
    static constexpr int kLastStunAnime = 52;

    static void LoadResourceSeal();
    static void LoadResourceStun();
    static void InitSeal(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void UpdateSeal(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void ScriptSeal(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void InitStun(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void UpdateStun(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void ScriptStun(BehaviourPtr behaviour, MGC_CNTRL* control);

    // The 48 motes around slot's chest, the light-blue outline and the gathering sound.
    static void SetupMotes(const BehaviourPtr& behaviour, int slot);
    // One gathering step; true (once every mote has arrived, their burst speeds set) when done.
    static bool GatherMotes(const BehaviourPtr& behaviour);
    // One fading step of the scattering motes; a mote that has faded out leaves the scene.
    static void FadeMotes(const BehaviourPtr& behaviour);
    // Takes every mote still in the scene down.
    static void ClearMotes(const BehaviourPtr& behaviour);

    // The motes still in the scene.
    int LiveMotes() const;

    std::array<Mote, kMotes> motes{};
    std::shared_ptr<Kernel::CMatrix> moteFrame;
    std::shared_ptr<QXFramework::S3DObject> seal;
    // The seal's animation now playing (row 14's chain counts on from it).
    std::int32_t sealAnime = kFirstSealAnime;
    std::int32_t holdCountdown = 0;
    FileImage sealFile;
    FileImage moteFile;
    std::int32_t sealModel = 0;

private:
    friend class Utility::SingletonR<Fuuji>;
    Fuuji() = default;

    void Install(const BehaviourPtr& behaviour);
    void Init(const BehaviourPtr& behaviour, MGC_CNTRL* control, bool stun);
    void PanToAttacker(const BehaviourPtr& behaviour, MGC_CNTRL* control, bool stun);
    void PlaceSeal(const BehaviourPtr& behaviour, MGC_CNTRL* control, bool stun);
    void EndWhenSealGone(const BehaviourPtr& behaviour, MGC_CNTRL* control);
    void Update(const BehaviourPtr& behaviour, MGC_CNTRL* control, bool stun);
    void Script(const BehaviourPtr& behaviour, MGC_CNTRL* control);
};

} // namespace Battle
