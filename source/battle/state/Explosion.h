// An explosion of small polygons (sparks, or a model broken into its polygons), and the global list
// that keeps them. The scatter is visual: it uses the C library's rand(), never the game's
// generator.
#pragma once

#include "battle/state/ExplosionPiece.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <memory>
#include <vector>

namespace QX3D {
class Polygon;
}

namespace Battle {

struct Explosion {
    // Degrees added to each piece's rotation angles per pass.
    float spin = 0.0f;
    std::vector<ExplosionPiece> pieces;
};

// What SpawnExplosion breaks up.
struct PolygonGroup {
    std::vector<std::shared_ptr<QX3D::Polygon>> polygons;
    Kernel::CMatrix matrix{};
};

// The explosions of the battle, in the order they were made.
std::vector<std::shared_ptr<Explosion>>& Explosions();

// count small triangles fly out from a point.
std::shared_ptr<Explosion> SpawnShardBurst(const std::array<float, 4>& position, int count, int middleByte,
                                           int highByte);
// Breaks a polygon group into flying pieces: each polygon is taken with the percent chance.
std::shared_ptr<Explosion> SpawnExplosion(const PolygonGroup& group, const std::array<float, 4>& baseVelocity,
                                          int speed, int percent, float spin, float scaleBase);
// The per-pass step: the pieces fall, slow down, shrink and vanish at the floor.
void UpdateExplosions();

} // namespace Battle
