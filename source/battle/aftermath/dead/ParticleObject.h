// The rising glow of the angel direction: an object in Main's 3D list that owns up to 128 sprite
// particles, spawns them at a point with the C library's rand() jitter (visual only, never
// CRandom), fades them in, drops those that have risen to y -1200 and draws the rest as one batch
// outside the 3D mode.
#pragma once

#include "battle/aftermath/dead/CoBddInitDeadHuman.h"
#include "framework/object/Object2DBase.h"
#include "kernel/memory/QXAllocator.h"

#include <memory>
#include <vector>

namespace QXFramework {
class SPR3DObject;
}

namespace Battle {

class CoBddInitDeadHuman::ParticleObject : public QXFramework::Object2DBase {
public:
    using Particle = std::shared_ptr<QXFramework::SPR3DObject>;
    using ParticleList = std::vector<Particle, QX::Allocator<Particle>>;

    static constexpr std::size_t kMaxParticles = 128;
    // Particles at this height or above (y grows downwards) are dropped.
    static constexpr float kTopY = -1200.0f;
    // The sprite list entry the particles are made from.
    static constexpr std::size_t kSpriteEntry = 3;

    static std::shared_ptr<ParticleObject> Create();
    ~ParticleObject() override;

    // One emitter step at point (x, y, z): a particle every F frames while fewer than 128 exist,
    // then the fade-in and the drop of the risen ones. The sprite comes from source's sprite list.
    void Update(const QXFramework::Behaviour& source, float x, float y, float z);
    // Draws the particles in one batch; the object stays in Main.
    bool Draw() override;

    ParticleList& Particles() { return m_particles; }
    void Clear();

protected:
    ParticleObject() = default;

private:
    void Spawn(const QXFramework::Behaviour& source, float x, float y, float z);

    ParticleList m_particles;
    int m_countdown = 1;
};

} // namespace Battle
