// The falling snow of the snowy battle stages: 16 clusters of 4 flakes that fall, drift with a
// wind that now and then picks a new direction, and start again at the top upwind when they leave
// the 6000-unit square or reach the floor. Every drawn frame the flakes are written as camera-facing
// quads in view space into one preallocated vertex buffer (texture coordinates and colours are
// written once) and drawn by the snow object in the Main's 3D list with one triangle strip. The
// scatter comes from the C library generator, never from CRandom. When the snow goes, its object
// ends at the Main's next draw: the stage cannot know whether the Main it joined still exists (the
// Main unlinks its stage before the stage is released), so it never reaches back into it.
#pragma once

#include "battle/load/FileImage.h"
#include "graphics_core/draw/ModelVertex.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel {
struct BufferHandle;
}
namespace QX2D {
class TXD;
}
namespace QXFramework {
class Main;
}

namespace Battle {

class BattleMapSnow {
public:
    // One cluster of four flakes; flake offsets from the cluster position.
    struct Snow {
        float x = 0, y = 0, z = 0;
        float driftX = 0, fallSpeed = 0, driftZ = 0;
        std::array<std::array<float, 3>, 4> flakes{};
    };
    class SnowObject;

    static constexpr int kClusters = 16;
    static constexpr int kFlakesPerCluster = 4;
    // 64 flakes of 6 vertices, less the 2 joining vertices after the last one.
    static constexpr int kVertices = kClusters * kFlakesPerCluster * 6 - 2;
    static constexpr float kFlakeSize = 12.0f;
    static constexpr float kTop = -1000.0f;
    static constexpr float kReach = 3000.0f;

    // The flakes take the first cell of the snow dictionary read beforehand (no texture when its
    // file was missing).
    explicit BattleMapSnow(const FileImage& dictionary);
    virtual ~BattleMapSnow();
    BattleMapSnow(const BattleMapSnow&) = delete;
    BattleMapSnow& operator=(const BattleMapSnow&) = delete;

    // One frame: joins the Main's 3D list the first time, turns the wind, moves the clusters and
    // (unless the frame is an extra fast-forward pass) writes the flakes seen through view.
    void Update(QXFramework::Main* main, const Kernel::CMatrix& view);
    // The draw of the snow object: the written flakes as one strip.
    void DrawFlakes() const;

    // Starts a cluster again at the top, upwind; moves it, and starts it again when it has left.
    // Returns whether it was started again.
    void Respawn(Snow& snow) const;
    bool Move(Snow& snow) const;

    const std::vector<std::shared_ptr<Snow>>& Clusters() const { return m_clusters; }
    std::array<float, 3> Wind() const { return m_wind; }
    std::array<float, 2> WindTarget() const { return {m_targetX, m_targetZ}; }
    void SetWind(float x, float z, float targetX, float targetZ);
    // The vertices of the last rebuild (as written into the buffer) and their count.
    const std::vector<QX3D::Vertex>& Vertices() const { return m_vertices; }
    int VertexCount() const { return m_count; }
    const std::shared_ptr<SnowObject>& Object() const { return m_object; }
    QXFramework::Main* DrawnInto() const { return m_main; }
    const std::shared_ptr<QX2D::TXD>& Dictionary() const { return m_txd; }

private:
    void Rebuild(const Kernel::CMatrix& view);

    std::shared_ptr<QX2D::TXD> m_txd;
    Kernel::BufferHandle* m_buffer = nullptr;
    int m_count = 0;
    std::vector<std::shared_ptr<Snow>> m_clusters;
    float m_targetX = 0, m_targetZ = 0;
    std::array<float, 3> m_wind{0, 0, 0};
    QXFramework::Main* m_main = nullptr;
    std::shared_ptr<SnowObject> m_object;
    std::vector<QX3D::Vertex> m_vertices;
};

} // namespace Battle
