// The 49 battle stages: the panoramic backgrounds "/Battle/Map/B_00.mpd" ... "B_48.mpd" (a sky over
// a horizon and ground, 3072 pixels wide so that a full turn of the camera scrolls it once, with
// far hills along the horizon), the stage models "/Battle/Map/B_00.mdl" ...
// "B_48.mdl" (model ids 206-254: a floor and a few landmarks; stage 45 is shown with stage 0's and
// has none of its own), the animated background sprites "B_nn.spranm" of stages 2, 7, 26, 27, 28
// and 44 and the bubble of stage 17, and the snowflake dictionary "/Battle/Etc/BM_GR_01.txd".
#include "Canvas.h"
#include "CellBackgroundWriter.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace BattleStagesLocal {

using namespace DataGen;

constexpr int kStages = 49;
constexpr int kCell = 48;
constexpr int kColumns = 64, kRows = 32; // 3072 x 1536 pixels
constexpr int kHorizonRow = 20;          // the horizon at y = 960, where a level camera looks

std::string StageName(int stage) {
    char name[8];
    std::snprintf(name, sizeof name, "B_%02d", stage);
    return name;
}

Rgba Tint(int stage, int k, int lightness) {
    const int h = (stage * 37 + k * 71) % 360;
    const auto channel = [&](int offset) {
        const int x = (h + offset) % 360;
        const int v = x < 120 ? 120 - std::abs(x - 60) * 2 : 0;
        return static_cast<std::uint8_t>(std::min(255, lightness + v));
    };
    return {channel(0), channel(120), channel(240), 255};
}

// Cells 0-3 of the stage's picture: sky, lower sky, horizon with far hills, ground.
Bytes Background(int stage) {
    constexpr int kParts = 4;
    Canvas canvas(kParts * kCell, kCell);
    canvas.Fill(0, 0, kCell, kCell, Tint(stage, 0, 120));
    canvas.Fill(kCell, 0, kCell, kCell, Tint(stage, 0, 150));
    canvas.Fill(2 * kCell, 0, kCell, kCell, Tint(stage, 1, 90));
    canvas.Fill(2 * kCell, kCell / 2, kCell, kCell / 2, Tint(stage, 2, 60));
    // Far hills along the horizon, their shape by stage.
    canvas.Arrow(2 * kCell + (stage * 7) % 16, 6 + stage % 8, 28, kCell / 2 - 6 - stage % 8 + 1, false,
                 Tint(stage, 3, 40));
    canvas.Fill(3 * kCell, 0, kCell, kCell, Tint(stage, 2, 50));
    canvas.Frame(3 * kCell, 0, kCell, kCell, Tint(stage, 3, 30), 2);
    return CellBackground(canvas.Image(), kParts, kCell, kColumns, kRows, kScreenScale, [](int, int y) {
        return y < kHorizonRow - 4 ? 0 : y < kHorizonRow ? 1 : y == kHorizonRow ? 2 : 3;
    });
}

std::uint32_t Packed(Rgba c) {
    return c.r | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16) | 0xFF000000u;
}

// Boxes (centre, half size, colour) as one object each of 12 triangles.
class StageModel {
public:
    void Box(std::array<float, 3> centre, std::array<float, 3> half, std::uint32_t color) {
        static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        static constexpr float normals[6][3] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                                {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
        const std::uint32_t first = static_cast<std::uint32_t>(m_primitives.size());
        for (int f = 0; f < 6; ++f) {
            float p[4][3];
            for (int k = 0; k < 4; ++k) {
                const int c = faces[f][k];
                for (int axis = 0; axis < 3; ++axis) {
                    const float sign = (c >> (2 - axis)) & 1 ? 1.0f : -1.0f;
                    p[k][axis] = centre[std::size_t(axis)] + sign * half[std::size_t(axis)];
                }
            }
            for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
                m_primitives.push_back(
                    {0, 1, 0, 0, -1, 0, 0, 0, 3, static_cast<std::uint32_t>(m_vertices.size())});
                for (int k : tri)
                    m_vertices.push_back({p[k][0], p[k][1], p[k][2], normals[f][0], normals[f][1],
                                          normals[f][2], color, 0, 0});
            }
        }
        m_objects.push_back({12, first});
    }

    // The top face of a box alone (at y = top, facing up): a floor that the back-face culling hides
    // from a camera below it, so that a camera looking up at the fighters sees them through it.
    void Floor(float top, float half, std::uint32_t color) {
        const std::uint32_t first = static_cast<std::uint32_t>(m_primitives.size());
        const float p[4][3] = {
            {-half, top, -half}, {half, top, -half}, {half, top, half}, {-half, top, half}};
        for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            m_primitives.push_back(
                {0, 1, 0, 0, -1, 0, 0, 0, 3, static_cast<std::uint32_t>(m_vertices.size())});
            for (int k : tri)
                m_vertices.push_back({p[k][0], p[k][1], p[k][2], 0, -1, 0, color, 0, 0});
        }
        m_objects.push_back({2, first});
    }

    Bytes Finish() const {
        return ChunkList()
            .Add("Vertex", Counted(m_vertices))
            .Add("Primitive", Counted(m_primitives))
            .Add("Object", Counted(m_objects))
            .End();
    }

private:
    struct ObjectRecord {
        std::uint32_t count, first;
    };
    template <class T> static Bytes Counted(const std::vector<T>& list) {
        Bytes out;
        Append(out, static_cast<std::uint32_t>(list.size()));
        for (const T& t : list)
            Append(out, t);
        return out;
    }
    std::vector<Vertex> m_vertices;
    std::vector<Primitive> m_primitives;
    std::vector<ObjectRecord> m_objects;
};

// The floor (its top at y = 0, where the fighters stand; y grows downwards) and a ring of landmarks
// far behind the fighters, their number, sizes and colours by stage. Every battle camera stands
// within kClearRadius of the stage's middle (the farthest stands 5000 units out, the opening's),
// and the fighters stand and move within it too: a landmark wholly outside that circle never comes
// between a camera and a fighter. The floor is one face, so a camera below it (a shot from under
// the fighters) looks through it.
constexpr float kClearRadius = 6000.0f;
constexpr float kRingRadius = 8000.0f;
constexpr float kFloorHalf = 12000.0f;
constexpr float kWidestLandmark = 300.0f;
static_assert(kRingRadius - kWidestLandmark * 1.5f > kClearRadius);

Bytes Model(int stage) {
    StageModel m;
    m.Floor(0, kFloorHalf, Packed(Tint(stage, 3, 125)));
    const int landmarks = 3 + stage % 4;
    for (int k = 0; k < landmarks; ++k) {
        const float a =
            static_cast<float>(k) * 6.2831855f / static_cast<float>(landmarks) + static_cast<float>(stage);
        const float height = 150.0f + static_cast<float>((stage * 13 + k * 29) % 160) * 3.0f;
        const float width = kWidestLandmark - static_cast<float>((stage + k * 7) % 5) * 45.0f;
        m.Box({kRingRadius * std::cos(a), -height, kRingRadius * std::sin(a)}, {width, height, width},
              Packed(Tint(stage, 4 + k, 80)));
    }
    return m.Finish();
}

// Sequence 0 plays once (four frames), sequence 1 loops (two frames), each frame a disc of its own
// size: the background sprite of a stage, or the bubble that appears and then rises.
Bytes StageSprite(int stage) {
    constexpr int kSize = 32;
    constexpr int kFrames = 4;
    Canvas canvas(kFrames * kSize, kSize);
    const Rgba colour = stage == 17 ? Rgba{200, 230, 255, 200} : Tint(stage, 5, 110);
    for (int f = 0; f < kFrames; ++f)
        canvas.Disc(2 * (f * kSize + kSize / 2), kSize, 8 + f * 6, colour);
    SpriteAnimeFile file;
    file.image = canvas.Image();
    for (int f = 0; f < kFrames; ++f) {
        const float x = static_cast<float>(f * kSize);
        file.parts.push_back(
            {x, 0, kSize, kSize, x / (kFrames * kSize), 0, (x + kSize) / (kFrames * kSize), 1});
        file.sprites.push_back({static_cast<std::uint32_t>(f), 0, -1, kSize / 2, kSize / 2});
        file.groups.push_back({static_cast<std::uint32_t>(f)});
    }
    for (std::uint32_t f = 0; f < kFrames; ++f)
        file.frames.push_back({f, 3, 0});
    file.frames.push_back({3, 8, 1});
    file.frames.push_back({2, 8, 1});
    return file.Write();
}

// One 8 x 8 white snowflake, soft at the edges.
Bytes Snowflake() {
    Canvas canvas(8, 8);
    canvas.Disc(8, 8, 7, {255, 255, 255, 160});
    canvas.Disc(8, 8, 4, {255, 255, 255, 255});
    return TextureDictionary(canvas.Image(), {{0, 0, 8, 8, 0, 0, 1, 1}});
}

} // namespace BattleStagesLocal

MASU_DATAGEN(BattleStages) {
    for (int stage = 0; stage < BattleStagesLocal::kStages; ++stage) {
        const std::string path = "/Battle/Map/" + BattleStagesLocal::StageName(stage);
        ctx.Write(path + ".mpd", BattleStagesLocal::Background(stage));
        if (stage != 45) ctx.Write(path + ".mdl", BattleStagesLocal::Model(stage));
    }
    for (int stage : {2, 7, 17, 26, 27, 28, 44})
        ctx.Write("/Battle/Map/" + BattleStagesLocal::StageName(stage) + ".spranm",
                  BattleStagesLocal::StageSprite(stage));
    ctx.Write("/Battle/Etc/BM_GR_01.txd", BattleStagesLocal::Snowflake());
}
