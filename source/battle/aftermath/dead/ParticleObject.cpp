/*
 * Runs a small particle pool in two separate steps. Update spawns at most one particle per call,
 * raises the alpha of those still fading in and erases the ones that have reached the top; Draw
 * only marks each particle's place in the batch and draws it. Both work on m_particles, whose
 * order decides the batch marks. Update depends on the caller for the emitter point and for the
 * behaviour whose sprite list supplies the image.
 */
#include "battle/aftermath/dead/ParticleObject.h"

#include "battle/rules/state/BattleSpeed.h"
#include "framework/script/DrawLayer.h"
#include "framework/script/Main.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/SPR3DObject.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Battle {
namespace ParticleObjectLocal {

constexpr std::uint32_t kClearWhite = 0x00FFFFFFu;
constexpr float kScale = 0.5f;
constexpr int kBatchAlone = 1, kBatchFirst = 2, kBatchMiddle = 3, kBatchLast = 4;

// Visual jitter only: the C library's generator, so online machines may differ here.
int JitterByte() {
    // Gives 0 to 255.
    return std::rand() & 0xFF;
}

} // namespace ParticleObjectLocal

std::shared_ptr<CoBddInitDeadHuman::ParticleObject> CoBddInitDeadHuman::ParticleObject::Create() {
    return QXFramework::CreateObject<ParticleObject>();
}

CoBddInitDeadHuman::ParticleObject::~ParticleObject() {
    Clear();
}

void CoBddInitDeadHuman::ParticleObject::Clear() {
    // One by one, the newest first, before the object itself goes.
    while (!m_particles.empty())
        m_particles.pop_back();
}

void CoBddInitDeadHuman::ParticleObject::Spawn(const QXFramework::Behaviour& source, float x, float y,
                                               float z) {
    const auto& sprites = source.GetSpriteAnimes();
    // Without the sprite nothing is spawned, and Update tries again at its next interval.
    if (kSpriteEntry >= sprites.size() || !sprites[kSpriteEntry]) return;
    Particle particle = QXFramework::SPR3DObject::Create(sprites[kSpriteEntry]);
    const int r1 = ParticleObjectLocal::JitterByte();
    const int r2 = ParticleObjectLocal::JitterByte();
    const int r3 = ParticleObjectLocal::JitterByte();
    // x and z spread from -128 to +127 around the point. y only goes up, by 0 to 255, because y
    // grows downwards.
    particle->position = {x + 127.0f - float(r2), y - float(r1), z + 127.0f - float(r3), 1.0f};
    particle->SetScale(ParticleObjectLocal::kScale, ParticleObjectLocal::kScale);
    // Sequence 0 looping: a particle lives until it has risen out of sight.
    particle->Start(0, 0, false);
    const int r4 = std::rand();
    // The upward speed is 10 to 25 before SpeedDivide, so particles born together drift apart.
    particle->velocity = {0.0f, SpeedDivide(float(-10 - (r4 & 15))), 0.0f, 1.0f};
    // The alpha byte is 0: a particle starts invisible and Update fades it in.
    particle->SetColor(ParticleObjectLocal::kClearWhite);
    m_particles.push_back(std::move(particle));
}

void CoBddInitDeadHuman::ParticleObject::Update(const QXFramework::Behaviour& source, float x, float y,
                                                float z) {
    // The countdown starts at 1, so the first call spawns at once. With the pool full it is still
    // reset, and the next try comes one interval later.
    if (--m_countdown <= 0) {
        m_countdown = SpeedScale(1);
        if (m_particles.size() < kMaxParticles) Spawn(source, x, y, z);
    }
    // Full alpha after one second of frames, whatever the frame divisor.
    const int step = 255 / std::max(1, 60 / FrameDivisor());
    for (std::size_t i = 0; i < m_particles.size();) {
        QXFramework::SPR3DObject& p = *m_particles[i];
        const std::uint32_t colour = p.GetColor();
        const int alpha = int(colour >> 24);
        if (alpha < 255)
            p.SetColor((std::uint32_t(std::min(255, alpha + step)) << 24) | (colour & 0xFFFFFFu));
        if (p.position[1] <= kTopY) {
            // The next particle moves into index i, so i is not advanced here.
            m_particles.erase(m_particles.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

bool CoBddInitDeadHuman::ParticleObject::Draw() {
    // Returns true with nothing to draw as well, so the object stays in Main between particles.
    if (m_particles.empty()) return true;
    QXFramework::DrawLayer& layer = QXFramework::GetDrawLayer();
    const bool was3D = layer.Is3D();
    // The 3D mode is left only if it was on, and is entered again below with Main's current
    // camera.
    if (was3D) layer.End3D();
    const std::size_t n = m_particles.size();
    for (std::size_t i = 0; i < n; ++i) {
        QXFramework::SPR3DObject& p = *m_particles[i];
        // One particle is marked 1, two are marked 2, 4 and three are marked 2, 3, 4, so a batch
        // has one beginning and one end.
        p.drawMode = n == 1 ? ParticleObjectLocal::kBatchAlone : i == 0 ? ParticleObjectLocal::kBatchFirst : i + 1 == n ? ParticleObjectLocal::kBatchLast : ParticleObjectLocal::kBatchMiddle;
        p.Draw();
    }
    if (was3D) {
        QXFramework::Main* main = GetMain();
        layer.Begin3D(main ? main->GetCurrentCamera() : nullptr);
    }
    return true;
}

} // namespace Battle
