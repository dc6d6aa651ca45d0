/*
 * Builds bursts of flying polygons and moves them until they land or shrink away. SpawnShardBurst
 * makes its own triangles and SpawnExplosion takes those of a group; both end in Register, which
 * puts the explosion in one global list and asks for a drawer. UpdateExplosions then steps the
 * whole list once per call. Emptied explosions stay listed until ClearExplosions or the shutdown
 * finalizer clears the list. Up is negative y, with the floor at 0.
 */
#include "battle/state/Explosion.h"

#include "battle/present/ExplosionObject.h"
#include "foundation/core/FinalizerList.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <cstdlib>

namespace Battle {

namespace ExplosionLocal {

constexpr float kShardSpin = 5.0f;
constexpr float kShardScaleBase = 0.49975586f;
constexpr float kGravity = 2.0f;
constexpr float kMaxFall = 50.0f;
// This is 20/4096 per pass: a piece that starts at scale 1.0 is still there after 204 passes and
// goes on the 205th.
constexpr float kShrink = 0.0048828125f;
constexpr int kFx = 4096;
constexpr int kSlowDown = 1228;
// A shard: one triangle, drawn as a list of three vertices.
constexpr std::uint32_t kTriangleList = 2;
constexpr std::uint32_t kShardVertices = 3;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

std::vector<std::shared_ptr<Explosion>> g_explosions;
// The explosions' polygons hold the device's buffers: they go when the game shuts down, while the
// device still lives (see the battle works).
bool g_releaseRegistered = false;

// The flag is reset with the list, so an explosion made later registers the finalizer anew.
void ReleaseExplosions() {
    g_explosions.clear();
    g_releaseRegistered = false;
}

// A random speed of 0-31 units, negated when the next draw is odd.
float ScatterSpeed() {
    const int size = std::rand() & 31;
    return static_cast<float>((std::rand() & 1) != 0 ? -size : size);
}

// The draw adds 0 to 2047/4096, so base 1.0 gives 1.0 to about 1.4998.
float RandomScale(float base) {
    return static_cast<float>(std::rand() & 0x7FF) / kFx + base;
}

// The horizontal slow-down: in 20.12, a speed below 1229 stops, a larger one loses 1228.
float SlowDown(float v) {
    // The size is braked apart from the sign, so both directions slow alike and a slow piece stops
    // instead of turning back. 1.0 is 4096 and leaves 2868, about 0.70; 0.25 is 1024 and becomes
    // 0.
    const int fx = static_cast<int>(v * kFx);
    const int size = std::abs(fx);
    const int slowed = size < kSlowDown + 1 ? 0 : size - kSlowDown;
    return static_cast<float>(fx < 0 ? -slowed : slowed) / kFx;
}

// The vertex colour word of a shard's tip: alpha and red 255, green and blue from the caller.
std::uint32_t ShardColour(int middleByte, int highByte) {
    return 0xFF0000FFu | (std::uint32_t(highByte & 0xFF) << 16) | (std::uint32_t(middleByte & 0xFF) << 8);
}

std::shared_ptr<QX3D::Polygon> MakeShard(std::uint32_t tipColour) {
    auto polygon =
        std::allocate_shared<QX3D::Polygon>(QX::Allocator<QX3D::Polygon>(), kTriangleList, kShardVertices);
    const QX3D::Vertex vertices[kShardVertices] = {
        {0.0f, -8.0f, 0.0f, 0.0f, 0.0f, -1.0f, tipColour, 0.0f, 0.0f},
        {8.0f, 6.928f, 0.0f, 0.0f, 0.0f, -1.0f, kWhite, 0.0f, 0.0f},
        {-8.0f, 6.928f, 0.0f, 0.0f, 0.0f, -1.0f, kWhite, 0.0f, 0.0f},
    };
    polygon->SetVertices(vertices, kShardVertices);
    return polygon;
}

// Row vector times matrix: row 3 holds the translation, so w 1 moves a point while w 0 only turns
// and scales a direction.
std::array<float, 3> Transform(const Kernel::CMatrix& m, const std::array<float, 3>& v, float w) {
    std::array<float, 3> out{};
    for (int c = 0; c < 3; ++c)
        out[std::size_t(c)] = v[0] * m(0, c) + v[1] * m(1, c) + v[2] * m(2, c) + w * m(3, c);
    return out;
}

// Re-centres the polygon's vertices on their middle; gives the middle and the first vertex's normal.
bool Recentre(QX3D::Polygon& polygon, std::array<float, 3>& middle, std::array<float, 3>& normal) {
    // The vertices are changed in the buffer itself, so every holder of this polygon sees them
    // re-centred. When the lock gives no address, the outputs stay as the caller set them.
    auto* v = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(polygon.buffer));
    if (v == nullptr) return false;
    const std::uint32_t n = std::min(polygon.count, polygon.capacity);
    middle = {0.0f, 0.0f, 0.0f};
    normal = {0.0f, 0.0f, 0.0f};
    if (n != 0) {
        normal = {v[0].nx, v[0].ny, v[0].nz};
        for (std::uint32_t i = 0; i < n; ++i) {
            middle[0] += v[i].x;
            middle[1] += v[i].y;
            middle[2] += v[i].z;
        }
        for (float& c : middle)
            c /= float(n);
        // Taking the middle out lets the piece turn and shrink about its own centre: corners at x
        // 2, 4 and 6 become -2, 0 and 2.
        for (std::uint32_t i = 0; i < n; ++i) {
            v[i].x -= middle[0];
            v[i].y -= middle[1];
            v[i].z -= middle[2];
        }
    }
    Kernel::Graphics::UnlockBufferAddress(polygon.buffer);
    return true;
}

void Register(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
              const std::shared_ptr<Explosion>& explosion) {
    if (!g_releaseRegistered) {
        RegisterFinalizer(&ReleaseExplosions);
        g_releaseRegistered = true;
    }
    g_explosions.push_back(explosion);
    if (auto drawer = ExplosionObject::Show(behaviour, explosion)) explosion->drawer = drawer;
}

} // namespace ExplosionLocal

std::vector<std::shared_ptr<Explosion>>& Explosions() {
    return ExplosionLocal::g_explosions;
}

std::shared_ptr<Explosion> SpawnShardBurst(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                           const std::array<float, 4>& position, int count, int middleByte,
                                           int highByte) {
    auto explosion = std::make_shared<Explosion>();
    explosion->spin = ExplosionLocal::kShardSpin;
    // A negative count would become a huge size in the cast. It makes no pieces, yet the empty
    // explosion is still listed.
    explosion->pieces.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const std::uint32_t colour = ExplosionLocal::ShardColour(middleByte, highByte);
    for (int i = 0; i < count; ++i) {
        ExplosionPiece piece;
        piece.sourceMatrix = Kernel::CMatrix::Identity();
        piece.polygon = ExplosionLocal::MakeShard(colour);
        piece.velocity[0] = ExplosionLocal::ScatterSpeed();
        piece.velocity[1] = ExplosionLocal::ScatterSpeed();
        piece.velocity[2] = ExplosionLocal::ScatterSpeed();
        piece.transform.position = position;
        piece.transform.position[3] = 1.0f;
        const float s = ExplosionLocal::RandomScale(ExplosionLocal::kShardScaleBase);
        piece.transform.scale = {s, s, s, 1.0f};
        explosion->pieces.push_back(std::move(piece));
    }
    ExplosionLocal::Register(behaviour, explosion);
    return explosion;
}

std::shared_ptr<Explosion> SpawnExplosion(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                          const PolygonGroup& group, const std::array<float, 4>& baseVelocity,
                                          int speed, int percent, float spin, float scaleBase) {
    auto explosion = std::make_shared<Explosion>();
    explosion->spin = spin;
    // Caps the random choice: 10 polygons at 50 percent give at most 5 pieces. A result of 0, as
    // for one polygon at 50 percent, means no cap, so that polygon keeps its chance.
    const std::size_t limit = group.polygons.size() * static_cast<std::size_t>(std::max(percent, 0)) / 100;
    for (const auto& polygon : group.polygons) {
        // At 100 percent the bound is 255, which no draw exceeds, so each polygon passes; at 50 it
        // is 127, which lets 128 of 256 draws through.
        if (percent * 255 / 100 < (std::rand() & 0xFF)) continue;
        ExplosionPiece piece;
        piece.sourceMatrix = group.matrix;
        piece.polygon = polygon;
        const float s = ExplosionLocal::RandomScale(scaleBase);
        piece.transform.scale = {s, s, s, 1.0f};
        std::array<float, 3> middle{}, normal{};
        // With no polygon or no buffer address, middle and normal stay zero: the piece starts at
        // the matrix's translation with the base velocity alone.
        if (polygon) ExplosionLocal::Recentre(*polygon, middle, normal);
        // The middle removed from the vertices returns as the position, so the piece starts where
        // the polygon stood. The normal is not rescaled, so a scaling matrix also changes the
        // speed.
        const std::array<float, 3> at = ExplosionLocal::Transform(group.matrix, middle, 1.0f);
        const std::array<float, 3> away = ExplosionLocal::Transform(group.matrix, normal, 0.0f);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            piece.transform.position[axis] = at[axis];
            piece.velocity[axis] = baseVelocity[axis] + float(speed) * away[axis];
        }
        explosion->pieces.push_back(std::move(piece));
        if (limit != 0 && explosion->pieces.size() >= limit) break;
    }
    ExplosionLocal::Register(behaviour, explosion);
    return explosion;
}

void ClearExplosions(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (main)
        for (const auto& explosion : ExplosionLocal::g_explosions)
            if (auto drawer = explosion ? explosion->drawer.lock() : nullptr) main->RemoveObject3D(drawer);
    ExplosionLocal::g_explosions.clear();
}

void UpdateExplosions() {
    for (const auto& explosion : ExplosionLocal::g_explosions) {
        auto& pieces = explosion->pieces;
        // Runs backwards, so erasing a piece does not shift one that is still to be stepped.
        for (std::size_t i = pieces.size(); i-- > 0;) {
            ExplosionPiece& piece = pieces[i];
            auto& v = piece.velocity;
            // Gravity is added before the move: a piece thrown up at -31 moves by -29, -27 and so
            // on to -1, rising 225 units in 15 passes.
            v[1] = std::min(v[1] + ExplosionLocal::kGravity, ExplosionLocal::kMaxFall);
            v[0] = ExplosionLocal::SlowDown(v[0]);
            v[2] = ExplosionLocal::SlowDown(v[2]);
            auto& t = piece.transform;
            for (std::size_t axis = 0; axis < 3; ++axis) {
                t.position[axis] += v[axis];
                t.scale[axis] -= ExplosionLocal::kShrink;
            }
            // The three scales start equal and shrink alike, so testing one is enough. A piece at
            // y 0 with vertical speed 5 moves to 7 and goes in its first pass.
            if (t.position[1] >= 0.0f || t.scale[0] < 0.0f) {
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            for (std::size_t axis = 0; axis < 3; ++axis)
                t.rotation[axis] += explosion->spin;
        }
        // The last piece gone, the drawer leaves the scene (the explosion stays in the list).
        if (pieces.empty())
            if (auto drawer = explosion->drawer.lock())
                if (QXFramework::Main* main = drawer->GetMain()) main->RemoveObject3D(drawer);
    }
}

} // namespace Battle
