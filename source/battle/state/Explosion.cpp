#include "battle/state/Explosion.h"

#include <algorithm>
#include <cstdlib>

namespace Battle {

namespace ExplosionLocal {

constexpr float kShardSpin = 5.0f;
constexpr float kShardScaleBase = 0.49975586f;
constexpr float kGravity = 2.0f;
constexpr float kMaxFall = 50.0f;
constexpr float kShrink = 0.0048828125f;
constexpr int kFx = 4096;
constexpr int kSlowDown = 1228;

std::vector<std::shared_ptr<Explosion>> g_explosions;

// A random speed of 0-31 units, negated when the next draw is odd.
float ScatterSpeed() {
    const int size = std::rand() & 31;
    return static_cast<float>((std::rand() & 1) != 0 ? -size : size);
}

float RandomScale(float base) {
    return static_cast<float>(std::rand() & 0x7FF) / kFx + base;
}

// The horizontal slow-down: in 20.12, a speed below 1229 stops, a larger one loses 1228.
float SlowDown(float v) {
    const int fx = static_cast<int>(v * kFx);
    const int size = std::abs(fx);
    const int slowed = size < kSlowDown + 1 ? 0 : size - kSlowDown;
    return static_cast<float>(fx < 0 ? -slowed : slowed) / kFx;
}

} // namespace ExplosionLocal

std::vector<std::shared_ptr<Explosion>>& Explosions() {
    return ExplosionLocal::g_explosions;
}

std::shared_ptr<Explosion> SpawnShardBurst(const std::array<float, 4>& position, int count, int, int) {
    auto explosion = std::make_shared<Explosion>();
    explosion->spin = ExplosionLocal::kShardSpin;
    explosion->pieces.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        ExplosionPiece piece;
        piece.velocity[0] = ExplosionLocal::ScatterSpeed();
        piece.velocity[1] = ExplosionLocal::ScatterSpeed();
        piece.velocity[2] = ExplosionLocal::ScatterSpeed();
        piece.transform.position = position;
        piece.transform.position[3] = 1.0f;
        const float s = ExplosionLocal::RandomScale(ExplosionLocal::kShardScaleBase);
        piece.transform.scale = {s, s, s, 1.0f};
        explosion->pieces.push_back(std::move(piece));
    }
    ExplosionLocal::g_explosions.push_back(explosion);
    return explosion;
}

std::shared_ptr<Explosion> SpawnExplosion(const PolygonGroup& group, const std::array<float, 4>& baseVelocity,
                                          int, int percent, float spin, float scaleBase) {
    auto explosion = std::make_shared<Explosion>();
    explosion->spin = spin;
    const std::size_t limit = group.polygons.size() * static_cast<std::size_t>(std::max(percent, 0)) / 100;
    for (const auto& polygon : group.polygons) {
        if (percent * 255 / 100 < (std::rand() & 0xFF)) continue;
        ExplosionPiece piece;
        piece.sourceMatrix = group.matrix;
        piece.polygon = polygon;
        const float s = ExplosionLocal::RandomScale(scaleBase);
        piece.transform.scale = {s, s, s, 1.0f};
        // The null presentation reads no vertex data: the piece starts at the group's origin and
        // flies with the base velocity (the polygon's normal times speed adds nothing).
        for (int axis = 0; axis < 3; ++axis) {
            piece.transform.position[static_cast<std::size_t>(axis)] = group.matrix(3, axis);
            piece.velocity[static_cast<std::size_t>(axis)] = baseVelocity[static_cast<std::size_t>(axis)];
        }
        explosion->pieces.push_back(std::move(piece));
        if (limit != 0 && explosion->pieces.size() >= limit) break;
    }
    ExplosionLocal::g_explosions.push_back(explosion);
    return explosion;
}

void UpdateExplosions() {
    for (const auto& explosion : ExplosionLocal::g_explosions) {
        auto& pieces = explosion->pieces;
        for (std::size_t i = pieces.size(); i-- > 0;) {
            ExplosionPiece& piece = pieces[i];
            auto& v = piece.velocity;
            v[1] = std::min(v[1] + ExplosionLocal::kGravity, ExplosionLocal::kMaxFall);
            v[0] = ExplosionLocal::SlowDown(v[0]);
            v[2] = ExplosionLocal::SlowDown(v[2]);
            auto& t = piece.transform;
            for (std::size_t axis = 0; axis < 3; ++axis) {
                t.position[axis] += v[axis];
                t.scale[axis] -= ExplosionLocal::kShrink;
            }
            if (t.position[1] >= 0.0f || t.scale[0] < 0.0f) {
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            for (std::size_t axis = 0; axis < 3; ++axis)
                t.rotation[axis] += explosion->spin;
        }
    }
}

} // namespace Battle
