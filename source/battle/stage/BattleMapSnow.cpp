/*
 * Simulates the snow on the CPU and draws it from one vertex buffer of fixed size. Update turns
 * the wind and moves the clusters; unless more passes follow, Rebuild then puts the flakes through
 * the view into m_vertices, copies them to the buffer and leaves their number in m_count.
 * DrawFlakes, reached through the snow object, only reads that result, so it shows whatever the
 * last Rebuild wrote. After the constructor only positions change in the vertices.
 */
#include "battle/stage/BattleMapSnow.h"

#include "battle/stage/BattleMapSnowObject.h"
#include "framework/script/Main.h"
#include "game/mode/GameFlags.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/Graphics.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Battle {
namespace BattleMapSnowLocal {

constexpr std::int32_t kSnowPriority = 65536;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

unsigned Rand() {
    return static_cast<unsigned>(std::rand());
}

// Multiplies the point as a row vector, so the translation is row 3 of the matrix. No w is
// computed, which is enough for a view matrix but not for a projection.
std::array<float, 3> Transform(const Kernel::CMatrix& m, float x, float y, float z) {
    return {x * m(0, 0) + y * m(1, 0) + z * m(2, 0) + m(3, 0),
            x * m(0, 1) + y * m(1, 1) + z * m(2, 1) + m(3, 1),
            x * m(0, 2) + y * m(1, 2) + z * m(2, 2) + m(3, 2)};
}

void SetPosition(QX3D::Vertex& v, const std::array<float, 3>& p) {
    v.x = p[0], v.y = p[1], v.z = p[2];
}

} // namespace BattleMapSnowLocal

BattleMapSnow::BattleMapSnow(const FileImage& dictionary) : m_vertices(static_cast<std::size_t>(kVertices)) {
    if (dictionary)
        m_txd = QX2D::TXD::CreateFromFile(dictionary.bytes.data, dictionary.bytes.size, true, false, dictionary.path);
    if (m_txd && m_txd->texture) m_txd->texture->SetShaderByType(3);
    if (m_txd && !m_txd->parts.empty()) {
        const QX2D::TXD::Parts& p = m_txd->parts.front();
        const float uv[4][2] = {
            {p.uLeft, p.vTop}, {p.uLeft, p.vBottom}, {p.uRight, p.vTop}, {p.uRight, p.vBottom}};
        // A flake owns 6 slots but only its 4 corners get texture coordinates and a colour. The
        // last flake starts at 63 * 6 = 378 and its last corner is 381, the final index of the 382
        // vertices.
        for (int flake = 0; flake < kClusters * kFlakesPerCluster; ++flake)
            for (int corner = 0; corner < 4; ++corner) {
                QX3D::Vertex& v = m_vertices[static_cast<std::size_t>(flake * 6 + corner)];
                v.u = uv[corner][0], v.v = uv[corner][1];
                v.color = BattleMapSnowLocal::kWhite;
            }
    }
    if (Kernel::Graphics::GetObject()) {
        m_buffer = Kernel::Graphics::CreateBuffer(0, kVertices);
        if (void* out = m_buffer ? Kernel::Graphics::LockBufferAddress(m_buffer) : nullptr) {
            std::memcpy(out, m_vertices.data(), m_vertices.size() * sizeof(QX3D::Vertex));
            Kernel::Graphics::UnlockBufferAddress(m_buffer);
        }
    }
    m_clusters.reserve(kClusters);
    for (int i = 0; i < kClusters; ++i) {
        auto snow = std::make_shared<Snow>();
        Respawn(*snow);
        m_clusters.push_back(std::move(snow));
    }
    m_object = std::make_shared<SnowObject>(this);
}

BattleMapSnow::~BattleMapSnow() {
    // The Main's list may still share the object after the snow is gone, so its plain pointer back
    // to the snow has to be cleared here.
    if (m_object) m_object->Detach();
    if (m_buffer && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseBufferLater(m_buffer);
}

// Sets the current wind together with its target, so the wind applies from the next move without
// building up. Update can still replace the target later.
void BattleMapSnow::SetWind(float x, float z, float targetX, float targetZ) {
    m_wind = {x, 0.0f, z};
    m_targetX = targetX, m_targetZ = targetZ;
}

// A cluster's corner lands in -2048 to -1025 on x and z, and flake offsets of 0 to 4095 spread it
// across the middle of the stage. The wind shifts the start against its own direction: a wind of
// 3.5 on x moves it by -512. Height grows downwards, so kTop is negative, and the fall speed is 2
// to 5 units a move.
void BattleMapSnow::Respawn(Snow& snow) const {
    snow.y = kTop;
    snow.x = static_cast<float>(static_cast<int>(BattleMapSnowLocal::Rand() & 1023u) - 2048) - m_wind[0] * 1024.0f / 7.0f;
    snow.z = static_cast<float>(static_cast<int>(BattleMapSnowLocal::Rand() & 1023u) - 2048) - m_wind[2] * 1024.0f / 7.0f;
    snow.driftX = 0.0f;
    snow.driftZ = 0.0f;
    snow.fallSpeed = static_cast<float>((BattleMapSnowLocal::Rand() & 3u) + 2u);
    for (auto& flake : snow.flakes) {
        flake[0] = static_cast<float>(BattleMapSnowLocal::Rand() & 4095u);
        flake[2] = static_cast<float>(BattleMapSnowLocal::Rand() & 4095u);
        flake[1] = static_cast<float>(BattleMapSnowLocal::Rand() & 63u);
    }
}

// The limits are tested on the cluster's position, not on its flakes. At fall speed 4 a cluster
// reaches y = 0 after 250 moves and starts again on the 251st, because the floor itself still
// counts as inside.
bool BattleMapSnow::Move(Snow& snow) const {
    snow.x += snow.driftX + m_wind[0];
    snow.y += snow.fallSpeed;
    snow.z += snow.driftZ + m_wind[2];
    if (snow.y > 0.0f || std::fabs(snow.x) > kReach || std::fabs(snow.z) > kReach) {
        Respawn(snow);
        return true;
    }
    return false;
}

void BattleMapSnow::Update(QXFramework::Main* main, const Kernel::CMatrix& view) {
    if (main && !m_main) {
        m_main = main;
        main->AddObject3D(m_object, -1, BattleMapSnowLocal::kSnowPriority);
    }
    // On average one update in 256 picks a new target, a whole number from -7 to 7 for each axis.
    if ((BattleMapSnowLocal::Rand() & 0xFFu) == 0) {
        m_targetX = static_cast<float>(BattleMapSnowLocal::Rand() & 7u);
        if (BattleMapSnowLocal::Rand() & 1u) m_targetX = -m_targetX;
        m_targetZ = static_cast<float>(BattleMapSnowLocal::Rand() & 7u);
        if (BattleMapSnowLocal::Rand() & 1u) m_targetZ = -m_targetZ;
    }
    // An axis gains a sixtieth of its target per update while it is weaker than the target: from 0
    // towards 6 it grows by 0.1 a frame, taking about a second at 60 frames.
    if (std::fabs(m_wind[0]) < std::fabs(m_targetX)) m_wind[0] += m_targetX / 60.0f;
    if (std::fabs(m_wind[2]) < std::fabs(m_targetZ)) m_wind[2] += m_targetZ / 60.0f;
    // Rebuild moves the clusters itself, so this path moves them and returns; doing both would
    // move them twice. The vertices and m_count stay as they were.
    if (Game::MorePassesFollow != 0) {
        for (const auto& snow : m_clusters)
            Move(*snow);
        return;
    }
    Rebuild(view);
}

void BattleMapSnow::Rebuild(const Kernel::CMatrix& view) {
    int count = 0;
    for (const auto& snow : m_clusters) {
        // A cluster that has just started again is left out for this frame and takes no slots. The
        // flakes therefore stay packed from index 0 and m_count varies: with one cluster restarted
        // it is 15 * 4 * 6 - 2 = 358.
        if (Move(*snow)) continue;
        for (const auto& offset : snow->flakes) {
            const float fx = snow->x + offset[0], fy = snow->y + offset[1], fz = snow->z + offset[2];
            QX3D::Vertex* v = &m_vertices[static_cast<std::size_t>(count)];
            // The corners are offset along x and y before the transform, in the order of the
            // texture coordinates set by the constructor: top left, bottom left, top right, bottom
            // right.
            BattleMapSnowLocal::SetPosition(v[0], BattleMapSnowLocal::Transform(view, fx, fy, fz));
            BattleMapSnowLocal::SetPosition(v[1], BattleMapSnowLocal::Transform(view, fx, fy + kFlakeSize, fz));
            BattleMapSnowLocal::SetPosition(v[2], BattleMapSnowLocal::Transform(view, fx + kFlakeSize, fy, fz));
            BattleMapSnowLocal::SetPosition(v[3], BattleMapSnowLocal::Transform(view, fx + kFlakeSize, fy + kFlakeSize, fz));
            count += 6;
        }
    }
    // The two vertices after each flake repeat its last corner and the next flake's first, so the
    // flakes join into one strip through empty triangles.
    count = count >= 2 ? count - 2 : 0;
    for (int i = 6; i + 4 < count; i += 6) {
        QX3D::Vertex* v = m_vertices.data();
        BattleMapSnowLocal::SetPosition(v[i - 2], {v[i - 3].x, v[i - 3].y, v[i - 3].z});
        BattleMapSnowLocal::SetPosition(v[i - 1], {v[i].x, v[i].y, v[i].z});
    }
    m_count = count;
    // The whole array is copied, including old positions beyond m_count; DrawFlakes passes m_count
    // so that those are not drawn.
    if (void* out = m_buffer ? Kernel::Graphics::LockBufferAddress(m_buffer) : nullptr) {
        std::memcpy(out, m_vertices.data(), m_vertices.size() * sizeof(QX3D::Vertex));
        Kernel::Graphics::UnlockBufferAddress(m_buffer);
    }
}

void BattleMapSnow::DrawFlakes() const {
    if (!Kernel::Graphics::GetObject() || !m_buffer || !m_txd || m_count <= 0) return;
    using Kernel::Graphics::SetRenderState;
    m_txd->BeginDrawPalette(128, 1);
    SetRenderState(10, 0);
    SetRenderState(5, 1, 5);
    SetRenderState(6, 0);
    // The positions are in view space already; the camera's view is put back for what follows.
    const Kernel::CMatrix view = Draw::GetMatrixRecord(1);
    // World and view are both identity here, since applying the camera's view again would
    // transform the flakes twice.
    Draw::SetWorld(0, Kernel::CMatrix::Identity());
    Draw::SetView(Kernel::CMatrix::Identity());
    Draw::DrawPrimitives(3, m_buffer, static_cast<std::uint32_t>(m_count), nullptr, 0, 0);
    Draw::SetView(view);
    SetRenderState(10, 2);
    SetRenderState(5, 1, 5);
    SetRenderState(6, 1);
}

} // namespace Battle
