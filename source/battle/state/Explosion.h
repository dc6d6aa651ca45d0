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
namespace QXFramework {
class Behaviour;
class Object;
} // namespace QXFramework

namespace Battle {

struct Explosion {
    // Degrees added to each piece's rotation angles per pass.
    float spin = 0.0f;
    std::vector<ExplosionPiece> pieces;
    // The object that draws the pieces in the scene (empty without a scene).
    std::weak_ptr<QXFramework::Object> drawer;
};

// What SpawnExplosion breaks up.
struct PolygonGroup {
    std::vector<std::shared_ptr<QX3D::Polygon>> polygons;
    Kernel::CMatrix matrix{};
};

// The explosions of the battle, in the order they were made.
std::vector<std::shared_ptr<Explosion>>& Explosions();

// count small triangles fly out from a point, coloured red 255, green middleByte and blue highByte at
// their tip. Drawn in the behaviour's scene (when it has one) until the last piece has gone.
std::shared_ptr<Explosion> SpawnShardBurst(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                           const std::array<float, 4>& position, int count, int middleByte,
                                           int highByte);
// Breaks a polygon group into flying pieces: each polygon is taken with the percent chance, centred
// on its own middle and sent off along its first normal at speed on top of the base velocity.
std::shared_ptr<Explosion> SpawnExplosion(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                          const PolygonGroup& group, const std::array<float, 4>& baseVelocity,
                                          int speed, int percent, float spin, float scaleBase);
// Takes every explosion's drawer out of the behaviour's scene and empties the list.
void ClearExplosions(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// The per-pass step: the pieces fall, slow down, shrink and vanish at the floor.
void UpdateExplosions();

} // namespace Battle
