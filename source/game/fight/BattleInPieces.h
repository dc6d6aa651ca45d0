// The flying pieces of the battle-entry transition: the polygons of the two half-picture models,
// each cut into pieces of 3 or 4 vertices that fly towards the viewer while spinning. Built once per
// run; each transition only resets their motion, and each step rewrites their vertices in the
// polygons' own buffers.
#pragma once

#include "framework/object/Object.h"
#include "graphics/3d/Coordinate.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace Kernel {
struct TextureHandle;
}
namespace QX3D {
class ModelData;
class Polygon;
} // namespace QX3D

namespace Game {

class BattleInPieces : public QXFramework::Object {
public:
    using Vector = std::array<float, 4>;
    using Group = std::pair<Kernel::CMatrix, std::vector<std::shared_ptr<QX3D::Polygon>>>;

    struct Primitive {
        // The corners relative to the centre (x - cx, y - cy, z, 1).
        std::vector<Vector> vertices;
        Vector velocity{0, 0, 0, 1};
        Vector spin{0, 0, 0, 1};
        QX3D::Coordinate node;
    };
    struct Centre {
        float x, y;
    };

    // The z from which the pieces start and where a piece that passed the camera is parked.
    static constexpr float kStartZ = 1000.0f;
    static constexpr float kParkedZ = -1000.0f;

    static std::shared_ptr<BattleInPieces> Make();

    // Appends the polygons of a model (one per batch), drawn with the texture.
    void AddModel(QX3D::ModelData& model, Kernel::TextureHandle* texture);
    // Scales every piece's x by scale in its buffer and records its centre and corners.
    void Prepare(float scale);
    // Back at the start: every piece at its centre at kStartZ, unturned, with a fresh spin of 1 or 9
    // degrees per step about each axis and a speed of 10 to 39 towards the viewer, drawn from the C
    // library's rand().
    void Launch();
    // One step: every piece turns and moves, a piece that passed z 0 is parked; the vertices are
    // rewritten. Returns the number of pieces still in front of the camera.
    int Step();

    bool Draw() override;

    const std::vector<Group>& Groups() const { return m_groups; }
    const std::vector<Centre>& Centres() const { return m_centres; }
    std::vector<Primitive>& Primitives() { return m_primitives; }

protected:
    BattleInPieces() = default;

private:
    // Where a piece's vertices are: polygon and first vertex.
    struct Place {
        QX3D::Polygon* polygon;
        std::uint32_t first;
    };
    // Calls f(piece index, place, vertex count) for every piece, polygon by polygon, with the
    // polygon's buffer locked; after a strip polygon's pieces, its joining vertices are rewritten.
    template <class F> void ForEachPiece(F&& f, bool rejoin);

    std::vector<Group> m_groups;
    std::vector<Centre> m_centres;
    std::vector<Primitive> m_primitives;
};

} // namespace Game
