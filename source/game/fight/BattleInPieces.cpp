/*
 * Turns flat models into pieces that fly by rewriting vertices on the CPU. AddModel collects the
 * polygons, Prepare then measures the pieces once, and each run calls Launch followed by one Step
 * per frame until Step returns 0. ForEachPiece numbers the pieces in the same order for Prepare
 * and Step, and that number is the index into m_centres and m_primitives, so the groups must not
 * change after Prepare.
 */
#include "game/fight/BattleInPieces.h"

#include "game/mode/GameFlags.h"
#include "graphics/3d/ModelData.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/Graphics.h"

#include <cstdlib>

namespace Game {

namespace BattleInPiecesLocal {

constexpr std::int32_t kTriangleList = 2;
constexpr std::int32_t kTriangleStrip = 3;

// Vertices per piece and the stride from one piece to the next in a polygon's buffer.
std::uint32_t PieceVertices(const QX3D::Polygon& polygon) { return polygon.drawKind == kTriangleList ? 3 : 4; }
// A strip keeps two joining vertices between its four-cornered pieces, so they start at 0, 6, 12
// and so on; the last piece needs no joiners, and a strip of two pieces has 10 vertices.
std::uint32_t PieceStride(const QX3D::Polygon& polygon) {
    return polygon.drawKind == kTriangleList ? 3 : polygon.drawKind == kTriangleStrip ? 6 : 4;
}

} // namespace BattleInPiecesLocal

std::shared_ptr<BattleInPieces> BattleInPieces::Make() { return QXFramework::CreateObject<BattleInPieces>(); }

// The polygons receive the bare handle and this class does not release it.
void BattleInPieces::AddModel(QX3D::ModelData& model, Kernel::TextureHandle* texture) {
    for (Group& group : model.MakePolygons(true)) {
        for (const auto& polygon : group.second)
            polygon->texture = texture;
        m_groups.push_back(std::move(group));
    }
}

template <class F> void BattleInPieces::ForEachPiece(F&& f, bool rejoin) {
    std::size_t piece = 0;
    for (Group& group : m_groups) {
        for (const auto& polygon : group.second) {
            auto* v = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(polygon->buffer));
            if (v == nullptr) continue;
            const std::uint32_t n = BattleInPiecesLocal::PieceVertices(*polygon), stride = BattleInPiecesLocal::PieceStride(*polygon);
            for (std::uint32_t first = 0; first + n <= polygon->count; first += stride)
                f(piece++, v + first, n);
            if (rejoin && polygon->drawKind == BattleInPiecesLocal::kTriangleStrip) {
                // The joiners repeat the last corner of one piece and the first of the next, which
                // makes the triangles between them empty. With 16 vertices k runs over 0 and 1,
                // setting 4, 5, 10 and 11; the bound keeps 6k + 6 inside the buffer. They must
                // follow after the pieces have moved, or visible triangles would stretch between
                // them.
                for (std::uint32_t k = 0; 6 * k + 6 < polygon->count; ++k) {
                    v[6 * k + 4] = v[6 * k + 3];
                    v[6 * k + 5] = v[6 * k + 6];
                }
            }
            Kernel::Graphics::UnlockBufferAddress(polygon->buffer);
        }
    }
}

// The scaling is written into the buffer itself, so a second call would scale x again.
void BattleInPieces::Prepare(float scale) {
    m_centres.clear();
    m_primitives.clear();
    ForEachPiece(
        [&](std::size_t, QX3D::Vertex* v, std::uint32_t n) {
            float cx = 0, cy = 0;
            for (std::uint32_t k = 0; k < n; ++k) {
                v[k].x *= scale;
                cx += v[k].x;
                cy += v[k].y;
            }
            cx /= static_cast<float>(n);
            cy /= static_cast<float>(n);
            m_centres.push_back({cx, cy});
            // Corners are stored around the centre so that the node's rotation turns the piece in
            // place; the w of 1 lets its position take effect.
            Primitive primitive;
            for (std::uint32_t k = 0; k < n; ++k)
                primitive.vertices.push_back({v[k].x - cx, v[k].y - cy, v[k].z, 1.0f});
            m_primitives.push_back(std::move(primitive));
        },
        false);
}

void BattleInPieces::Launch() {
    for (std::size_t i = 0; i < m_primitives.size(); ++i) {
        Primitive& p = m_primitives[i];
        p.node.position = {m_centres[i].x, m_centres[i].y, kStartZ, 1.0f};
        p.node.rotation = {0, 0, 0, 1.0f};
        p.node.scale = {1, 1, 1, 1.0f};
        // The mask keeps a single bit, so rand contributes either 0 or 8 and nothing between.
        for (std::size_t axis = 0; axis < 3; ++axis)
            p.spin[axis] = static_cast<float>((std::rand() & 8) + 1);
        p.spin[3] = 1.0f;
        p.velocity = {0, 0, -static_cast<float>(10 + std::rand() % 30), 1.0f};
    }
}

int BattleInPieces::Step() {
    int inFront = 0;
    ForEachPiece(
        [&](std::size_t i, QX3D::Vertex* v, std::uint32_t n) {
            // Before Prepare there are no primitives: the vertices stay untouched and the step
            // returns 0.
            if (i >= m_primitives.size()) return;
            Primitive& p = m_primitives[i];
            for (std::size_t axis = 0; axis < 3; ++axis) {
                p.node.rotation[axis] += p.spin[axis];
                p.node.position[axis] += p.velocity[axis];
            }
            // At speed 10 a piece reaches exactly 0 after 100 steps, still counts as in front and
            // is parked on the next. A parked piece keeps its velocity, falls below 0 again on
            // each step and is put back here, so it stays out of the count.
            if (p.node.position[2] < 0.0f)
                p.node.position[2] = kParkedZ;
            else
                ++inFront;
            const Kernel::CMatrix m = p.node.MakeMatrix();
            // Computed from the stored corners rather than from the last buffer contents, so
            // rounding errors do not build up. The corner is a row vector, and c[3] = 1 adds row 3
            // of the matrix unchanged.
            for (std::uint32_t k = 0; k < n && k < p.vertices.size(); ++k) {
                const Vector& c = p.vertices[k];
                v[k].x = c[0] * m.m[0][0] + c[1] * m.m[1][0] + c[2] * m.m[2][0] + c[3] * m.m[3][0];
                v[k].y = c[0] * m.m[0][1] + c[1] * m.m[1][1] + c[2] * m.m[2][1] + c[3] * m.m[3][1];
                v[k].z = c[0] * m.m[0][2] + c[1] * m.m[1][2] + c[2] * m.m[2][2] + c[3] * m.m[3][2];
            }
        },
        true);
    return inFront;
}

bool BattleInPieces::Draw() {
    if (MorePassesFollow) return true;
    // Step has already put the motion into the vertices, hence the identity matrix here.
    for (const Group& group : m_groups)
        for (const auto& polygon : group.second)
            polygon->Draw(Kernel::CMatrix::Identity(), group.first);
    return true;
}

} // namespace Game
